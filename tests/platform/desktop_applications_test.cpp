/*
 * Desktop entries are parsed, turned into record commands and looked up by MIME type or id, all
 * against files the tests write themselves. The first test needs no files: it feeds text to
 * ParseDesktopEntry and checks RecordCommandOf. The fixture then points the XDG data folders, the
 * locale and PATH at a temporary tree, and Entry fills that tree before the lookups run. Since the
 * environment belongs to the whole process, the fixture has to put it in order again when it goes.
 */
#include "platform/desktop_applications.h"

#include <gmock/gmock.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

TEST(DesktopApplicationsTest, RecordCommandsFromExec) {
    struct Case {
        const char* exec;
        std::u16string_view command;
    };
    // The literals are C++ escaped once more than the file is. In the last case the entry holds
    // four backslashes: the string escapes halve them to two, the quoting rule to one. Field codes
    // for files become %1, %c becomes the quoted name, %% a single percent sign, and %i and %k
    // vanish.
    const Case cases[] = {
        {"mpv --player-operation-mode=pseudo-gui -- %U",
         u"\"mpv\" --player-operation-mode=pseudo-gui -- %1"},
        {"\"/opt/my player/run\" --file=%f", u"\"/opt/my player/run\" --file=%1"},
        {"vlc --started-from-file %U %i %k", u"\"vlc\" --started-from-file %1"},
        {"app \"a b\" 100%% %c", u"\"app\" \"a b\" 100% \"Tune Player\""},
        {"app \"x \\\"y\\\"\" %f", u""},                  // a quote cannot be written in a record
        {"a\\sapp %F", u"\"a\" app %1"},                  // \s is a blank, which then separates
        {"\"/opt/a\\\\\\\\b\" %f", u"\"/opt/a\\b\" %1"},  // four backslashes for one
    };
    for (const Case& c : cases) {
        DesktopApplication app = ParseDesktopEntry(
            std::string("[Desktop Entry]\nType=Application\nName=Tune Player\nExec=") + c.exec +
                "\n",
            "tune.desktop");
        // An entry whose command cannot be recorded still parses and keeps its id; only its
        // command is empty.
        ASSERT_EQ(app.id, "tune.desktop") << c.exec;
        EXPECT_EQ(RecordCommandOf(app), c.command) << c.exec;
    }
}

class DesktopFoldersTest : public testing::Test {
  protected:
    DesktopFoldersTest() {
        std::string pattern = (fs::temp_directory_path() / "apps-test-XXXXXX").string();
        // mkdtemp fills in the X's in place, which is why it is given the string's own writable
        // buffer.
        base = mkdtemp(pattern.data());
        setenv("XDG_DATA_HOME", (base / "user").c_str(), 1);
        setenv("XDG_DATA_DIRS", ((base / "sys1").string() + ":" + (base / "sys2").string()).c_str(),
               1);
        // LC_ALL and LC_MESSAGES both take precedence over LANG, so they must be unset for the
        // German name to be chosen on any machine.
        setenv("LANG", "de_DE.UTF-8", 1);
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
        // The programs that count as installed.
        fs::create_directories(base / "bin");
        // h, x, o and l exist so that the hidden, shadowed, foreign-type and link entries are left
        // out for their own reason and not for a missing program.
        for (const char* program : {"beta", "alpha", "h", "x", "o", "l", "tried"}) {
            std::ofstream(base / "bin" / program) << "#!/bin/sh\n";
            fs::permissions(base / "bin" / program, fs::perms::owner_all);
        }
        setenv("PATH", ((base / "bin").string() + ":" + savedPath).c_str(), 1);
    }
    ~DesktopFoldersTest() override {
        unsetenv("XDG_DATA_HOME");
        unsetenv("XDG_DATA_DIRS");
        unsetenv("LANG");
        setenv("PATH", savedPath.c_str(), 1);
        fs::remove_all(base);
    }
    // The trailing action group repeats Name and MimeType. A parser that read past the main group
    // would take "Not this" as the name and would answer for audio/x-scpls.
    void Entry(const fs::path& file, const std::string& body) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "# a comment\n[Desktop Entry]\nType=Application\n"
                            << body
                            << "\n[Desktop Action x]\nName=Not this\nMimeType=audio/x-scpls;\n";
    }
    fs::path base;
    // This is initialised before the constructor's body runs, so it holds PATH as it was before
    // the change.
    const std::string savedPath = std::getenv("PATH");
};

// Only installed applications: the program of TryExec, else that of Exec, is there.
TEST_F(DesktopFoldersTest, ApplicationsThatDeclareTheType) {
    Entry(base / "sys1/applications/org.b.Player.desktop",
          "Name=Beta\nName[de]=Beta DE\nIcon=beta\nExec=beta %U\nMimeType=audio/x-mpegurl;");
    Entry(base / "sys2/applications/org.b.Player.desktop",  // the same id: the first one counts
          "Name=Shadowed\nExec=x %U\nMimeType=audio/x-mpegurl;");
    // The folder below applications becomes part of the id, joined with a hyphen:
    // vendor/alpha.desktop is vendor-alpha.desktop. The blanks around the equals sign must not end
    // up in the name.
    Entry(base / "user/applications/vendor/alpha.desktop",
          "Name = alpha\nExec=alpha %f\nMimeType=audio/mpegurl;text/plain;");
    Entry(base / "sys2/applications/hidden.desktop",
          "Name=Hidden\nHidden=true\nExec=h %f\nMimeType=audio/x-mpegurl;");
    Entry(base / "sys2/applications/gone.desktop",
          "Name=Gone\nTryExec=/nonexistent/gone\nExec=x %f\nMimeType=audio/x-mpegurl;");
    Entry(base / "sys2/applications/uninstalled.desktop",
          "Name=Uninstalled\nExec=/nonexistent/player %f\nMimeType=audio/x-mpegurl;");
    Entry(base / "sys2/applications/offpath.desktop",
          "Name=Off PATH\nExec=not-on-path %f\nMimeType=audio/x-mpegurl;");
    // TryExec decides alone when it is present: this one counts as installed although the program
    // in its Exec line does not exist.
    Entry(base / "sys2/applications/tried.desktop",
          "Name=Tried\nTryExec=tried\nExec=/nonexistent/run %f\nMimeType=audio/x-mpegurl;");
    Entry(base / "sys2/applications/other.desktop", "Name=Other\nExec=o %f\nMimeType=video/mp4;");
    // Entry has already written Type=Application, so this file carries two Type keys, and the
    // entry is expected to be left out.
    Entry(base / "sys2/applications/link.desktop",
          "Type=Link\nName=Link\nExec=l %f\nMimeType=audio/x-mpegurl;");
    auto apps = ApplicationsFor({"audio/x-mpegurl", "audio/mpegurl"});
    std::vector<std::pair<std::string, std::u16string>> found;
    for (const auto& app : apps) {
        found.emplace_back(app.id, app.name);
    }
    // The order is compared too. Here it fits both the precedence of the folders (user, sys1,
    // sys2) and the names in alphabetical order.
    EXPECT_EQ(found, (std::vector<std::pair<std::string, std::u16string>>{
                         {"vendor-alpha.desktop", u"alpha"},
                         {"org.b.Player.desktop", u"Beta DE"},
                         {"tried.desktop", u"Tried"},
                     }));
    ASSERT_EQ(apps.size(), 3u);
    EXPECT_EQ(apps[1].icon, "beta");
    EXPECT_TRUE(ApplicationsFor({"audio/x-scpls"}).empty());
    // One application by its id, found the same way.
    EXPECT_EQ(ApplicationWithId("org.b.Player.desktop").value().name, u"Beta DE");
    EXPECT_EQ(ApplicationWithId("vendor-alpha.desktop").value().name, u"alpha");
    EXPECT_FALSE(ApplicationWithId("uninstalled.desktop"));
    EXPECT_FALSE(ApplicationWithId("missing.desktop"));
}

}  // namespace
