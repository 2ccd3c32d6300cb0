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
        ASSERT_EQ(app.id, "tune.desktop") << c.exec;
        EXPECT_EQ(RecordCommandOf(app), c.command) << c.exec;
    }
}

class DesktopFoldersTest : public testing::Test {
  protected:
    DesktopFoldersTest() {
        std::string pattern = (fs::temp_directory_path() / "apps-test-XXXXXX").string();
        base = mkdtemp(pattern.data());
        setenv("XDG_DATA_HOME", (base / "user").c_str(), 1);
        setenv("XDG_DATA_DIRS", ((base / "sys1").string() + ":" + (base / "sys2").string()).c_str(),
               1);
        setenv("LANG", "de_DE.UTF-8", 1);
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
    }
    ~DesktopFoldersTest() override {
        unsetenv("XDG_DATA_HOME");
        unsetenv("XDG_DATA_DIRS");
        unsetenv("LANG");
        fs::remove_all(base);
    }
    void Entry(const fs::path& file, const std::string& body) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "# a comment\n[Desktop Entry]\nType=Application\n"
                            << body
                            << "\n[Desktop Action x]\nName=Not this\nMimeType=audio/x-scpls;\n";
    }
    fs::path base;
};

TEST_F(DesktopFoldersTest, ApplicationsThatDeclareTheType) {
    Entry(base / "sys1/applications/org.b.Player.desktop",
          "Name=Beta\nName[de]=Beta DE\nIcon=beta\nExec=beta %U\nMimeType=audio/x-mpegurl;");
    Entry(base / "sys2/applications/org.b.Player.desktop",  // the same id: the first one counts
          "Name=Shadowed\nExec=x %U\nMimeType=audio/x-mpegurl;");
    Entry(base / "user/applications/vendor/alpha.desktop",
          "Name = alpha\nExec=alpha %f\nMimeType=audio/mpegurl;text/plain;");
    Entry(base / "sys2/applications/hidden.desktop",
          "Name=Hidden\nHidden=true\nExec=h %f\nMimeType=audio/x-mpegurl;");
    Entry(base / "sys2/applications/gone.desktop",
          "Name=Gone\nTryExec=/nonexistent/gone\nExec=g %f\nMimeType=audio/x-mpegurl;");
    Entry(base / "sys2/applications/other.desktop", "Name=Other\nExec=o %f\nMimeType=video/mp4;");
    Entry(base / "sys2/applications/link.desktop",
          "Type=Link\nName=Link\nExec=l %f\nMimeType=audio/x-mpegurl;");
    auto apps = ApplicationsFor({"audio/x-mpegurl", "audio/mpegurl"});
    std::vector<std::pair<std::string, std::u16string>> found;
    for (const auto& app : apps) {
        found.emplace_back(app.id, app.name);
    }
    EXPECT_EQ(found, (std::vector<std::pair<std::string, std::u16string>>{
                         {"vendor-alpha.desktop", u"alpha"},
                         {"org.b.Player.desktop", u"Beta DE"},
                     }));
    ASSERT_EQ(apps.size(), 2u);
    EXPECT_EQ(apps[1].icon, "beta");
    EXPECT_TRUE(ApplicationsFor({"audio/x-scpls"}).empty());
}

}  // namespace
