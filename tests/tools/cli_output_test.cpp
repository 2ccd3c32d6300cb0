// Every command's output on generated trees and playlists, against the outputs recorded in
// tests/tools/golden/ (TUNEWRIGHT_RECORD_GOLDEN=1 writes them afresh from the built tool).
// The search and the podcasts report entries in the host's listing order, which differs between
// file systems, so the recordings of the walks hold the lines sorted; the order is checked
// against a plain readdir walk (by name, for the scans).
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/text.h"
#include "tests/tools/cli_run.h"

namespace {

// A fixed pseudo-random sequence, the same on every platform.
struct Sequence {
    std::uint32_t state;
    std::uint32_t Next(std::uint32_t bound) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % bound;
    }
};

// Short texts are kept whole; longer ones by size and an FNV-1a digest, to keep the recordings
// small.
std::string Recorded(std::string_view label, std::string_view bytes) {
    std::string text(label);
    text += ' ' + std::to_string(bytes.size());
    if (bytes.size() <= 2048) {
        text += '\n';
        text += bytes;
    } else {
        std::uint64_t hash = 14695981039346656037u;
        for (unsigned char c : bytes) {
            hash = (hash ^ c) * 1099511628211u;
        }
        char hex[20];
        std::snprintf(hex, sizeof hex, " %016llx", static_cast<unsigned long long>(hash));
        text += hex;
    }
    return text + '\n';
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != text.npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) {
        text += line + '\n';
    }
    return text;
}

// Top-level folders: the system folders the walks leave out, names that only begin like them,
// letter cases and names beyond ASCII.
const char* const TopFolders[] = {
    "Music",         "My Documents",     "Windows",      "Temp",        "Templates",
    "Program Files", "Application Data", "ConnMgr",      "Conn Mgr",    "Conn Mgr2",
    "WindowsBackup", "Podcasts",         "Storage Card", "Caf\xC3\xA9", "\xE6\x97\xA5\xE6\x9C\xAC",
    "program files",
};
const char* const FolderNames[] = {"Sub",
                                   "Old.m3u",
                                   "Program Files",
                                   "Temp",
                                   "Application Data",
                                   "Windows",
                                   "Show",
                                   "\xC3\x9C"
                                   "ber"};
const char* const FileNames[] = {
    "track.mp3",   "Song.WMA",   "clip.wmv",        "mix.asx",          "Party.M3U", "list.pls",
    "mix.asx.bak", "notes.txt",  "talk.mpeg",       "ep.mp4",           "show.m4v",  "ep.mov",
    "ep.avi",      "x.mp3.part", "Caf\xC3\xA9.mp3", "\xE6\x97\xA5.wma", "asx",       "a.ASX",
    "b.Pls",       "mp3",        "cover.jpg",       "talk.mpeg4",
};

class CliOutputTest : public CliTest {
  protected:
    // Folders three levels below the top ones, each with a few files whose last-write times
    // repeat, so the podcast order has ties to keep.
    void MakeTree() {
        Sequence random{7};
        for (const char* top : TopFolders) {
            MakeFolder(root / top, random, 0);
        }
        for (int i = 0; i < 4; ++i) {
            MakeFile(root / FileNames[random.Next(std::size(FileNames))], random, i);
        }
    }

    void MakeFolder(const fs::path& folder, Sequence& random, int depth) {
        fs::create_directories(folder);
        int files = static_cast<int>(random.Next(7));
        for (int i = 0; i < files; ++i) {
            MakeFile(folder / FileNames[random.Next(std::size(FileNames))], random, i);
        }
        if (depth < 3) {
            int folders = static_cast<int>(random.Next(5));
            for (int i = 0; i < folders; ++i) {
                std::string name = FolderNames[random.Next(std::size(FolderNames))];
                MakeFolder(folder / (name + " " + std::to_string(i)), random, depth + 1);
                if (random.Next(3) == 0) {
                    MakeFolder(folder / name, random, depth + 1);
                }
            }
        }
    }

    void MakeFile(fs::path path, Sequence& random, int index) {
        if (fs::exists(path)) {
            path.replace_filename(std::to_string(index) + path.filename().string());
        }
        WriteHostFile(path, "x");
        // Around two days, in steps of 50 minutes: ties, several days, AM and PM.
        time_t seconds = 1'700'000'000 + static_cast<time_t>(random.Next(60)) * 3000;
        timespec times[2] = {{seconds, 0}, {seconds, 0}};
        utimensat(AT_FDCWD, path.c_str(), times, 0);
    }

    // Every file under folder in depth-first pre-order of the host's listing, or of each
    // folder's names as file managers sort them, as device paths.
    void ListingOrder(const fs::path& folder, const std::string& devicePath, bool byName,
                      std::vector<std::string>& paths) {
        DIR* dir = opendir(folder.c_str());
        ASSERT_NE(dir, nullptr);
        std::vector<std::string> names;
        while (dirent* entry = readdir(dir)) {
            std::string name = entry->d_name;
            if (name != "." && name != "..") {
                names.push_back(name);
            }
        }
        closedir(dir);
        if (byName) {
            std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
                return NaturalLess(FromUtf8(a), FromUtf8(b));
            });
        }
        for (const std::string& name : names) {
            if (fs::is_directory(folder / name)) {
                ListingOrder(folder / name, devicePath + name + "\\", byName, paths);
            } else {
                paths.push_back(devicePath + name);
            }
        }
    }

    std::vector<std::string> ListingOrder(bool byName = false) {
        std::vector<std::string> paths;
        ListingOrder(root, "\\", byName, paths);
        return paths;
    }

    // Compares text with the recording named name, or records it.
    void ExpectRecorded(const std::string& name, const std::string& text) {
        fs::path file = fs::path(TUNEWRIGHT_SOURCE_DIR) / "tests/tools/golden" / (name + ".txt");
        if (std::getenv("TUNEWRIGHT_RECORD_GOLDEN")) {
            fs::create_directories(file.parent_path());
            WriteHostFile(file, text);
            return;
        }
        ASSERT_TRUE(fs::exists(file)) << file;
        EXPECT_EQ(text, ReadHostFile(file)) << name;
    }

    // A command's status, output and error, and the bytes of the file it writes.
    void ExpectCommand(const std::string& name, const std::vector<std::string>& args,
                       const std::string& input = "", const fs::path& written = {}) {
        CliRun run = Run(args, input);
        std::string text = "status " + std::to_string(run.status) + '\n' +
                           Recorded("out", run.out) + Recorded("err", run.err);
        if (!written.empty()) {
            text += Recorded("file", ReadHostFile(written));
        }
        ExpectRecorded(name, text);
    }

    // A walk's lines: the sorted set against the recording, the order against the listing's.
    void ExpectWalk(const std::string& name, const std::vector<std::string>& args,
                    const std::vector<std::string>& listing, bool timed = false) {
        CliRun run = Run(args);
        std::vector<std::string> lines = SplitLines(run.out);
        std::vector<std::string> paths;
        for (const auto& line : lines) {
            paths.push_back(timed ? line.substr(line.find('\t') + 1) : line);
        }
        std::map<std::string, std::size_t> found;
        for (const auto& path : listing) {
            found.emplace(path, found.size());
        }
        std::vector<std::string> expected(paths);
        if (timed) {
            // Newest first; among equal times the file found later comes first.
            std::map<std::string, std::string> timeOf;
            for (std::size_t i = 0; i < lines.size(); ++i) {
                timeOf[paths[i]] = lines[i].substr(0, lines[i].find('\t'));
            }
            std::stable_sort(expected.begin(), expected.end(), [&](const auto& a, const auto& b) {
                auto ta = fs::last_write_time(HostOf(a)), tb = fs::last_write_time(HostOf(b));
                return ta != tb ? ta > tb : found[a] > found[b];
            });
        } else {
            std::sort(expected.begin(), expected.end(),
                      [&](const auto& a, const auto& b) { return found[a] < found[b]; });
        }
        EXPECT_EQ(paths, expected) << name << ": not in the expected order";
        std::sort(lines.begin(), lines.end());
        ExpectRecorded(name, "status " + std::to_string(run.status) + '\n' + Joined(lines) +
                                 Recorded("err", run.err));
    }

    fs::path HostOf(std::string devicePath) const {
        std::replace(devicePath.begin(), devicePath.end(), '\\', '/');
        return root / devicePath.substr(1);
    }
};

TEST_F(CliOutputTest, WalksPrintWhatTheyPrintedBefore) {
    MakeTree();
    const auto listing = ListingOrder();
    const auto byName = ListingOrder(true);
    ExpectWalk("search", {"search"}, listing);
    ExpectWalk("scan-root", {"scan", "\\"}, byName);
    ExpectWalk("scan-root-recurse", {"scan", "\\", "--recurse"}, byName);
    ExpectWalk("scan-music-recurse", {"scan", "\\music", "--recurse"}, byName);
    ExpectWalk("scan-program-files", {"scan", "\\Program Files\\", "--recurse"}, byName);
    ExpectWalk("scan-temp-sub", {"scan", "\\Music\\Temp\\", "--recurse"}, byName);
    ExpectCommand("scan-missing", {"scan", "\\No Such Folder", "--recurse"});

    ::setenv("TZ", "UTC", 1);
    for (const char* locale : {"C", "en_US.UTF-8", "de_DE.UTF-8"}) {
        ::setenv("LC_ALL", locale, 1);
        std::string suffix = std::string("-") + locale;
        ExpectWalk("podcasts-root" + suffix, {"podcasts", "\\"}, listing, true);
        ExpectWalk("podcasts-music" + suffix, {"podcasts", "\\Music\\"}, listing, true);
    }
    ::setenv("TZ", "Europe/Berlin", 1);
    ExpectWalk("podcasts-berlin", {"podcasts", "\\"}, listing, true);
    ::unsetenv("LC_ALL");
    ::unsetenv("TZ");
    ExpectCommand("podcasts-missing", {"podcasts", "\\Nothing\\"});
}

// Entries of every kind the writers treat differently: folders, names beyond ASCII (some beyond
// Windows-1252), streams, and lines ending in CR LF or LF.
std::string GeneratedLines(int count) {
    const char* const kinds[] = {
        "\\Music\\Sub %d\\track %04d.mp3",
        "\\Storage Card\\Caf\xC3\xA9 %d\\\xC3\xA9t\xC3\xA9 %d.wma",
        "\\\xE6\x97\xA5\xE6\x9C\xAC\\%d \xE6\xAD\x8C %d.mp3",
        "http://radio.example.com:8000/stream%d/%d",
        "mms://media.example.com/live%d-%d",
        "\\My Documents\\My Music\\%d.%d.wmv",
    };
    Sequence random{11};
    std::string text;
    for (int i = 0; i < count; ++i) {
        char line[200];
        std::snprintf(line, sizeof line, kinds[random.Next(std::size(kinds))],
                      static_cast<int>(random.Next(1000)), i);
        text += line;
        text += random.Next(4) == 0 ? "\r\n" : "\n";
    }
    return text;
}

TEST_F(CliOutputTest, PlaylistCommandsPrintAndWriteWhatTheyDidBefore) {
    for (int count : {3, 3000, 40000}) {  // the last on several threads
        std::string lines = GeneratedLines(count);
        // The last line without its line end.
        lines.pop_back();
        if (lines.ends_with('\r')) {
            lines.pop_back();
        }
        std::string size = std::to_string(count);
        for (std::string type : {"asx", "m3u", "pls", "ASX"}) {
            std::string path = "\\Lists\\w" + size + "." + type;
            std::string name = size + "-" + type;
            ExpectCommand("write-" + name, {"write", path}, lines,
                          root / "Lists" / ("w" + size + "." + type));
            ExpectCommand("cat-" + name, {"cat", path});
        }
        const char* const conversions[][2] = {
            {"asx", "m3u"}, {"m3u", "pls"}, {"pls", "asx"}, {"asx", "pls"}};
        for (const auto& [from, to] : conversions) {
            std::string target = "c" + size + "-" + from + "." + to;
            ExpectCommand("convert-" + size + "-" + from + "-" + to,
                          {"convert", "\\Lists\\w" + size + "." + from, "\\Lists\\" + target}, "",
                          root / "Lists" / target);
        }
        ExpectCommand("am-write-" + size, {"am-write", "\\Lists\\AM " + size}, lines,
                      root / "Lists" / ("AM " + size));
        ExpectCommand("am-cat-" + size, {"am-cat", "\\Lists\\AM " + size});
    }
}

TEST_F(CliOutputTest, HandWrittenPlaylistsPrintWhatTheyPrintedBefore) {
    fs::create_directories(root / "Music" / "Deep");
    WriteHostFile(root / "Music" / "Deep" / "rel.asx",
                  "<ASX version = \"3.0\">\r\n<Entry><Ref href = \"..\\a.mp3\" /></Entry>\r\n"
                  "<entry><ref href=\"..\\..\\Lists\\b.wma\"/></entry>\r\n"
                  "<ENTRY><REF HREF = \"\\Storage Card\\c.mp3\" /></ENTRY>\r\n"
                  "<Entry><Ref href = \"http://host/d\" /></Entry>\r\n</ASX>\r\n");
    WriteHostFile(root / "Lists" / "ext.m3u",
                  "#EXTM3U\r\n#EXTINF:123,Title\r\n\\Music\\a.mp3\r\n\\Music\\b c.wma\r\n"
                  "http://host/stream\r\n");
    WriteHostFile(root / "Lists" / "list.pls",
                  "[playlist]\r\nNumberOfEntries=3\r\nFile1=\\Music\\a.mp3\r\nTitle1=a\r\n"
                  "Length1=-1\r\nFile2=\\Music\\\xE9t\xE9.mp3\r\nFile3=mms://host/x\r\n"
                  "Version=2\r\n");
    ExpectCommand("cat-relative-asx", {"cat", "\\Music\\Deep\\rel.asx"});
    ExpectCommand("cat-extended-m3u", {"cat", "\\Lists\\ext.m3u"});
    ExpectCommand("cat-pls", {"cat", "\\Lists\\list.pls"});
    ExpectCommand("convert-relative-asx", {"convert", "\\Music\\Deep\\rel.asx", "\\Lists\\r.asx"},
                  "", root / "Lists" / "r.asx");
}

}  // namespace
