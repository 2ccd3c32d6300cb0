// copy-to on a real card: tmpfs volumes mounted under /media/<user>/ in a mount namespace of the
// test's own (unshare), so the machine's mount table never changes. Skipped where the machine
// does not allow that.
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "tests/tools/cli_run.h"

namespace {

// The script's steps, each leaving its exit status and standard error in base/<step>.rc|.err.
std::string Step(const std::string& name, const std::string& command) {
    // The echo must directly follow the command, since $? holds only the latest status. It also
    // lets the script go on after a failing step. Step("tiny", ...) leaves tiny.err and tiny.rc,
    // and the newline from echo is why the tests compare with "1\n".
    return command + " 2>\"$base/" + name + ".err\"; echo $? >\"$base/" + name + ".rc\"\n";
}

// SetUp puts a playlist and its music on the device, RunOnCards runs all steps of a test in one
// shell, and Err and Rc read what each step left. Results go to base because the mounted cards
// vanish with the namespace when that shell ends.
class CopyToCliTest : public CliTest {
  protected:
    void SetUp() override {
        CliTest::SetUp();
        // Tries the same unshare options as the real run on a command that does nothing. A missing
        // unshare program gives a nonzero status too, so it also leads to a skip.
        if (std::system("unshare -m --propagation private true 2>/dev/null") != 0) {
            GTEST_SKIP() << "no mount namespace for a card";
        }
        fs::create_directories(root / "Music" / "A");
        fs::create_directories(root / "Music" / "B");
        // 70000 bytes fit on Card (1 MB) but not on Tiny (65536 bytes), so one playlist serves
        // both the success and the lack of space.
        WriteHostFile(root / "Music" / "A" / "x.mp3", std::string(70000, 'x'));
        WriteHostFile(root / "Music" / "B" / "y.mp3", "why");
        WriteHostFile(root / "Lists" / "list.m3u",
                      "\\Music\\A\\x.mp3\r\nhttp://radio.example/live\r\n\\Music\\B\\y.mp3\r\n"
                      "\\Music\\gone.mp3\r\n");
    }

    // Runs the steps with the cards Card (1 MB) and Tiny (64 kB) mounted, then keeps a copy of
    // Card's files in base/card.
    void RunOnCards(const std::string& steps) {
        // getpwuid gives null for a user without a passwd entry; the folder name is then root.
        const passwd* user = getpwuid(getuid());
        const std::string media = std::string("/media/") + (user ? user->pw_name : "root");
        // The first tmpfs covers /media, so the folders made next exist only inside the namespace.
        // A failed mount exits with 3, as the steps would otherwise write to plain folders. The cp
        // comes last, while Card is still mounted.
        const std::string script =
            "set -u\nbase='" + base.string() +
            "'\ncli='" TUNEWRIGHT_BINARY_DIR "/tools/tunewright-cli'\nexport HOME='" +
            root.string() + "'\nmount -t tmpfs tmpfs /media || exit 3\nmkdir -p " + media +
            "/Card " + media + "/Tiny\nmount -t tmpfs -o size=1m tmpfs " + media +
            "/Card || exit 3\n" + "mount -t tmpfs -o size=64k tmpfs " + media +
            "/Tiny || exit 3\n" + steps + "cp -a " + media + "/Card \"$base/card\"\n";
        WriteHostFile(base / "script.sh", script);
        const std::string command =
            "unshare -m --propagation private sh '" + (base / "script.sh").string() + "'";
        // Failed steps do not show here, only failed mounts or a failed final cp; the tests check
        // steps through Rc.
        ASSERT_EQ(std::system(command.c_str()), 0);
    }

    std::string Err(const std::string& step) { return ReadHostFile(base / (step + ".err")); }
    std::string Rc(const std::string& step) { return ReadHostFile(base / (step + ".rc")); }
};

TEST_F(CopyToCliTest, CopiesOnceSaysWhatIsMissingAndRefusesWhatCannotBeCopied) {
    RunOnCards(Step("first", "\"$cli\" copy-to '\\Lists\\list.m3u' '\\Card\\Trip'") +
               Step("second", "\"$cli\" copy-to '\\Lists\\list.m3u' '\\card\\trip\\'") +
               Step("cat", "\"$cli\" cat '\\Card\\Trip\\list.m3u' >\"$base/cat.out\"") +
               Step("tiny", "\"$cli\" copy-to '\\Lists\\list.m3u' '\\Tiny'") +
               Step("nocard", "\"$cli\" copy-to '\\Lists\\list.m3u' '\\Music\\Trip'") +
               Step("noplaylist", "\"$cli\" copy-to '\\Lists\\none.m3u' '\\Card'"));
    EXPECT_EQ(Rc("first"), "0\n");
    EXPECT_EQ(Err("first"),
              "tunewright-cli: \\Music\\gone.mp3: missing, left out\n"
              "2 files copied, 0 already on the card, 1 missing\n");
    // The second run names the same folder in lower case with a trailing backslash, yet finds both
    // files there. The listing below confirms that no second folder appeared.
    EXPECT_EQ(Rc("second"), "0\n");
    EXPECT_EQ(Err("second"),
              "tunewright-cli: \\Music\\gone.mp3: missing, left out\n"
              "0 files copied, 2 already on the card, 1 missing\n");
    // The copied list points at the card's own files, keeps the stream address and drops the
    // missing entry.
    EXPECT_EQ(ReadHostFile(base / "cat.out"),
              "\\Card\\Trip\\A\\x.mp3\nhttp://radio.example/live\n\\Card\\Trip\\B\\y.mp3\n");
    EXPECT_EQ(ReadHostFile(base / "card" / "Trip" / "A" / "x.mp3"), std::string(70000, 'x'));
    EXPECT_EQ(ReadHostFile(base / "card" / "Trip" / "B" / "y.mp3"), "why");
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(base / "card")) {
        names.push_back(fs::relative(entry.path(), base / "card").string());
    }
    // Directory iteration has no fixed order, so the names are sorted before the comparison.
    // Comparing the whole list also catches stray files.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Trip", "Trip/A", "Trip/A/x.mp3", "Trip/B",
                                               "Trip/B/y.mp3", "Trip/list.m3u"}));

    // Sizes are printed in units of 1000 bytes: the 70003 bytes of music show as 70.0 kB and
    // Tiny's 65536 bytes as 65.5 kB.
    EXPECT_EQ(Rc("tiny"), "1\n");
    EXPECT_EQ(Err("tiny"),
              "tunewright-cli: \\Tiny: The storage card does not have enough free space: 70.0 kB "
              "are needed, 65.5 kB are free.\n");
    EXPECT_EQ(Rc("nocard"), "1\n");
    EXPECT_EQ(Err("nocard"), "tunewright-cli: \\Music\\Trip: not on a storage card\n");
    EXPECT_EQ(Rc("noplaylist"), "1\n");
    EXPECT_EQ(Err("noplaylist"), "tunewright-cli: \\Lists\\none.m3u: cannot be read\n");
}

}  // namespace
