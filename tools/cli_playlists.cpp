// cat, write, convert, am-cat and am-write: the playlist formats from the command line.
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/audio_manager_list.h"
#include "core/parallel.h"
#include "core/playlist_file.h"
#include "core/playlist_formats.h"
#include "core/text.h"
#include "headless/find_moved.h"
#include "platform/device_file_system.h"
#include "tools/cli.h"
#include "tools/cli_lines.h"
#include "tools/cli_playlist_argument.h"
#include "tools/keep_to_the_end.h"

namespace {

// The whole input, read in large blocks: at once when it is a file, whose size is known.
std::string ReadAll(std::istream& in) {
    std::string bytes;
    std::streambuf& input = *in.rdbuf();
    const auto here = input.pubseekoff(0, std::ios::cur, std::ios::in);
    const auto end = input.pubseekoff(0, std::ios::end, std::ios::in);
    if (here != -1 && end != -1 && input.pubseekpos(here, std::ios::in) == here) {
        bytes.resize(static_cast<std::size_t>(end - here) + 1);
    }
    std::size_t length = 0;
    for (;;) {
        if (length == bytes.size()) {
            bytes.resize(std::max<std::size_t>(2 * length, 1 << 20));
        }
        std::streamsize got =
            input.sgetn(bytes.data() + length, static_cast<std::streamsize>(bytes.size() - length));
        if (got <= 0) {
            break;
        }
        length += static_cast<std::size_t>(got);
    }
    bytes.resize(length);
    return bytes;
}

// One entry per line, lines ended as the readers end them (LF, CR LF or a lone CR), so every
// entry written reads back as it was given; a last line without a line end counts, an empty
// input is no entry. nullopt when the input holds a NUL byte, which no entry can: the formats
// would cut it there.
std::optional<std::vector<PlaylistEntry>> ReadEntries(std::istream& in) {
    std::string bytes = ReadAll(in);
    if (bytes.find('\0') != std::string::npos) {
        return std::nullopt;
    }
    // Each line is decoded on its own, on several threads, so the input never exists as one
    // wide text.
    return DecodedLines(
        bytes, [](std::string_view line) { return std::optional<std::string_view>(line); },
        [](std::string_view line) { return PlaylistEntry(FromUtf8(line)); });
}

int Fail(CliContext& context, const std::string& path, std::string_view why) {
    context.err << "tunewright-cli: " << path << ": " << why << '\n';
    return 1;
}

// "cannot be written: " and the system's reason for a failed write.
std::string CannotBeWritten(int error) {
    return "cannot be written: " + std::string(std::strerror(error != 0 ? error : EIO));
}

// Why the entries cannot be written at all, said before the save that would fail on them.
std::optional<int> Unwritable(CliContext& context, const std::string& path,
                              const std::vector<PlaylistEntry>& entries) {
    if (AllStorable(entries)) {
        return std::nullopt;
    }
    return Fail(context, path,
                "cannot be written: an entry holds a control character or is longer than " +
                    std::to_string(LongestEntry) + " characters");
}

// The lines of standard input, or nullopt after saying why they cannot be saved.
std::optional<std::vector<PlaylistEntry>> InputEntries(CliContext& context) {
    auto entries = ReadEntries(context.in);
    if (!entries) {
        context.err << "tunewright-cli: standard input holds a NUL byte\n";
    }
    return entries;
}

// Names the types that the command line reads and writes.
std::string NotAPlaylist() {
    return "not a playlist of a known type (" + PlaylistTypesText() + ")";
}

// Saves the entries, when there are any to save (nullopt: they could not be had, said already).
int Save(CliContext& context, const std::string& path,
         std::optional<std::vector<PlaylistEntry>> read) {
    if (!read) {
        return 1;
    }
    const std::vector<PlaylistEntry>& entries = *read;
    const std::u16string devicePath = FromUtf8(path);
    const PlaylistFormat* format = PlaylistFormatOf(devicePath);
    if (!format) {
        return Fail(context, path, NotAPlaylist());
    }
    if (!IsWritable(*format)) {
        return Fail(context, path, "a type that is only read; write one of " + WritableTypesText());
    }
    if (auto failed = Unwritable(context, path, entries)) {
        return *failed;
    }
    // As the editor asks first, the tool says what the write loses; it writes all the same.
    if (const std::size_t lost = EntriesNotHeld(*format, entries)) {
        context.err << "tunewright-cli: " << path << ": " << ToUtf8(EntriesNotHeldText(lost)) << ' '
                    << ToUtf8(TypesThatKeepEveryCharacterText()) << '\n';
    }
    int error = 0;
    const bool written =
        SavePlaylistFile(context.files, devicePath, entries, &error) == SaveOutcome::Written;
    KeepToTheEnd(std::move(*read));
    return written ? 0 : Fail(context, path, CannotBeWritten(error));
}

// The Audio Manager reader cannot tell a missing file from an empty one; here a list that cannot
// be read is a failure.
bool Readable(CliContext& context, const std::string& path) {
    if (context.files.FileSize(FromUtf8(path))) {
        return true;
    }
    Fail(context, path, "cannot be read");
    return false;
}

}  // namespace

std::optional<std::vector<PlaylistEntry>> LoadPlaylistArgument(CliContext& context,
                                                               const std::string& path) {
    if (!IsPlaylistPath(FromUtf8(path))) {
        Fail(context, path, NotAPlaylist());
        return std::nullopt;
    }
    std::vector<PlaylistEntry> entries;
    const LoadOutcome loaded = LoadPlaylistFile(context.files, FromUtf8(path), entries);
    if (!loaded) {
        Fail(context, path, "cannot be read");
        return std::nullopt;
    }
    // Entries named by the file that the reader could not take are not printed, but said.
    if (loaded.leftOut == 1) {
        context.err << "tunewright-cli: " << path << ": 1 entry could not be read\n";
    } else if (loaded.leftOut > 1) {
        context.err << "tunewright-cli: " << path << ": " << loaded.leftOut
                    << " entries could not be read\n";
    }
    return entries;
}

namespace {

// Points the entries of missing files at their single best candidates, with a line
// "OLD<TAB>NEW" on out for each, and a line on err for each entry left as it was. Whether an
// entry changed.
bool Relink(const std::string& playlist, std::vector<PlaylistEntry>& entries,
            const std::vector<MissingEntry>& missing, std::string& out, std::ostream& err) {
    bool changed = false;
    for (const MissingEntry& entry : missing) {
        PlaylistEntry& row = entries[entry.row];
        const auto said = [&] {
            return "tunewright-cli: " + playlist + ": " + ToUtf8(row.location);
        };
        switch (entry.moved.kind) {
            case MovedFile::Found:
                AppendUtf8(out, row.location);
                out += '\t';
                row.location = RelinkedLocation(row.location, entry.moved.candidates.front());
                AppendUtf8(out, row.location);
                out += '\n';
                changed = true;
                break;
            case MovedFile::Ambiguous:
                err << said() << ": " << entry.moved.candidateCount << " candidates\n";
                break;
            case MovedFile::NotFound:
                err << said() << ": not found\n";
                break;
        }
    }
    return changed;
}

}  // namespace

int RunCat(CliContext& context, const CliArgs& args) {
    if (args.size() != 1) {
        return 2;
    }
    auto entries = LoadPlaylistArgument(context, args[0]);
    if (!entries) {
        return 1;
    }
    PrintLines(context.out, *entries);
    KeepToTheEnd(std::move(*entries));
    return 0;
}

int RunWrite(CliContext& context, const CliArgs& args) {
    if (args.size() != 1) {
        return 2;
    }
    return Save(context, args[0], InputEntries(context));
}

int RunConvert(CliContext& context, const CliArgs& args) {
    if (args.size() != 2) {
        return 2;
    }
    return Save(context, args[1], LoadPlaylistArgument(context, args[0]));
}

int RunAmCat(CliContext& context, const CliArgs& args) {
    if (args.size() != 1) {
        return 2;
    }
    if (!Readable(context, args[0])) {
        return 1;
    }
    std::vector<PlaylistEntry> entries;
    ReadAudioManagerList(context.files, FromUtf8(args[0]), entries);
    PrintLines(context.out, entries);
    KeepToTheEnd(std::move(entries));
    return 0;
}

int RunAmWrite(CliContext& context, const CliArgs& args) {
    if (args.size() != 1) {
        return 2;
    }
    auto entries = InputEntries(context);
    if (!entries) {
        return 1;
    }
    if (auto failed = Unwritable(context, args[0], *entries)) {
        return *failed;
    }
    int error = 0;
    const bool written = WriteAudioManagerList(context.files, FromUtf8(args[0]), *entries, &error);
    KeepToTheEnd(std::move(*entries));
    return written ? 0 : Fail(context, args[0], CannotBeWritten(error));
}

int RunRelink(CliContext& context, const CliArgs& args) {
    bool dryRun = false;
    bool all = false;
    std::vector<std::string> paths;
    for (const std::string& arg : args) {
        if (arg == "--dry-run") {
            dryRun = true;
        } else if (arg == "--all") {
            all = true;
        } else if (arg.starts_with("--")) {
            return 2;
        } else {
            paths.push_back(arg);
        }
    }
    if (all == !paths.empty()) {
        return 2;  // either the playlists or --all
    }
    // With --all the one walk finds the playlists and the candidates together.
    std::optional<WalkedDevice> walked;
    if (all) {
        walked = WalkDevice(context.files);
        for (const std::u16string& path : walked->playlists) {
            paths.push_back(ToUtf8(path));
        }
    }
    // Each playlist is relinked and saved (with --all also read) on a thread of its own, its
    // entries let go there; what it has to say is kept, and said in order.
    struct Relinked {
        std::optional<std::vector<PlaylistEntry>> entries;
        std::vector<MissingEntry> missing;
        std::ostringstream err;
        std::string out;
        bool failed = false;
    };
    std::vector<Relinked> playlists(paths.size());
    const auto load = [&](std::size_t i) {
        CliContext own{context.files, context.out, playlists[i].err, context.in};
        playlists[i].entries = LoadPlaylistArgument(own, paths[i]);
        playlists[i].failed = !playlists[i].entries;
    };
    if (!walked) {
        // One walk for the names the missing entries of all of them have.
        ForEachIndex(paths.size(), load);
        std::vector<const std::vector<PlaylistEntry>*> lists;
        for (const Relinked& playlist : playlists) {
            if (playlist.entries) {
                lists.push_back(&*playlist.entries);
            }
        }
        auto missing = FindMovedEntries(context.files, lists);
        for (std::size_t i = 0, list = 0; i < paths.size(); ++i) {
            if (playlists[i].entries) {
                playlists[i].missing = std::move(missing[list++]);
            }
        }
    }
    const auto relink = [&](std::size_t i) {
        Relinked& playlist = playlists[i];
        if (walked) {
            load(i);
            if (playlist.entries) {
                playlist.missing =
                    FindMovedEntries(context.files, *playlist.entries, walked->files);
            }
        }
        if (!playlist.entries) {
            return;
        }
        const bool changed =
            Relink(paths[i], *playlist.entries, playlist.missing, playlist.out, playlist.err);
        CliContext own{context.files, context.out, playlist.err, context.in};
        if (changed && !dryRun) {
            playlist.failed = Save(own, paths[i], std::move(playlist.entries)) != 0;
        }
        playlist.entries.reset();
        playlist.missing = {};
    };
    // Each thread takes the next playlist when done with one, so that a long one, or a thread
    // the machine runs late, holds up no others.
    std::atomic<std::size_t> next{0};
    ForEachIndex(std::min(paths.size(), WorkerCount()), [&](std::size_t) {
        for (std::size_t i; (i = next++) < paths.size();) {
            relink(i);
        }
    });
    int status = 0;
    for (const Relinked& playlist : playlists) {
        context.out.write(playlist.out.data(), static_cast<std::streamsize>(playlist.out.size()));
        context.err << playlist.err.str();
        status = playlist.failed ? 1 : status;
    }
    KeepToTheEnd(std::move(walked));
    return status;
}
