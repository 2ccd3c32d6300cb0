#include "platform/registry_store.h"
#include "tests/platform/host_file.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

class RegistryStoreTest : public testing::Test {
  protected:
    RegistryStoreTest() {
        std::string pattern = (fs::temp_directory_path() / "registry-test-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        dbPath = folder / "config" / "tunewright" / "registry.db";
    }
    ~RegistryStoreTest() override { fs::remove_all(folder); }

    SqliteRegistryStore Store() const { return SqliteRegistryStore(dbPath.string()); }

    // One committed value, so that the database exists.
    void Put(std::u16string_view keyPath, std::u16string_view name, std::u16string_view text) {
        SqliteRegistryStore store = Store();
        auto key = store.CreateKey(Hive::LocalMachine, keyPath);
        ASSERT_TRUE(key);
        ASSERT_TRUE(key->SetString(name, text));
        ASSERT_TRUE(key->Flush());
    }

    fs::path folder;
    fs::path dbPath;
};

TEST_F(RegistryStoreTest, KeyPathsAndValueNamesIgnoreCase) {
    Put(u"Software\\Apps\\Ärger's \"Tool\"; DROP TABLE x", u"Välue Name", u"stored");
    SqliteRegistryStore store = Store();
    struct Case {
        std::u16string_view keyPath;
        std::u16string_view name;
    };
    for (Case c : {Case{u"Software\\Apps\\Ärger's \"Tool\"; DROP TABLE x", u"Välue Name"},
                   Case{u"SOFTWARE\\apps\\äRGER'S \"TOOL\"; drop table X", u"VÄLUE NAME"}}) {
        auto key = store.OpenKey(Hive::LocalMachine, c.keyPath);
        ASSERT_TRUE(key);
        EXPECT_EQ(key->QueryString(c.name), u"stored");
    }
    // The parents exist as keys of their own; the other hive and other names do not.
    EXPECT_TRUE(store.OpenKey(Hive::LocalMachine, u"software\\APPS"));
    EXPECT_FALSE(store.OpenKey(Hive::ClassesRoot, u"Software\\Apps"));
    EXPECT_FALSE(store.OpenKey(Hive::LocalMachine, u"Software\\Apps\\Arger's"));
}

TEST_F(RegistryStoreTest, RefusesKeyPathsWithEmptyParts) {
    SqliteRegistryStore store = Store();
    for (std::u16string_view path : {u"", u"\\Software", u"Software\\", u"Software\\\\Apps"}) {
        EXPECT_FALSE(store.CreateKey(Hive::LocalMachine, path)) << path.size();
    }
}

TEST_F(RegistryStoreTest, StringsAreUtf16LeWithOneNul) {
    SqliteRegistryStore store = Store();
    {
        auto key = store.CreateKey(Hive::ClassesRoot, u".m3u");
        ASSERT_TRUE(key);
        key->SetString(u"", u"M3UFile");
        key->SetString(u"Empty", u"");
        key->SetString(u"Wide", u"\u00e9\U0001F3B5");
        ASSERT_TRUE(key->Flush());
    }
    auto key = store.OpenKey(Hive::ClassesRoot, u".M3U");
    ASSERT_TRUE(key);
    EXPECT_EQ(key->QueryValue(u"")->data.size(), 16u);
    EXPECT_EQ(key->QueryValue(u"")->data, std::string("M\0"
                                                      "3\0U\0F\0i\0l\0e\0\0\0",
                                                      16));
    EXPECT_EQ(key->QueryValue(u"")->type, REG_SZ);
    EXPECT_EQ(key->QueryValue(u"Empty")->data.size(), 2u);
    EXPECT_EQ(key->QueryString(u"Empty"), u"");
    EXPECT_EQ(key->QueryValue(u"Wide")->data, std::string("\xe9\0<\xd8\xb5\xdf\0\0", 8));
    EXPECT_EQ(key->QueryString(u"Wide"), u"\u00e9\U0001F3B5");
    EXPECT_FALSE(key->QueryString(u"Missing"));
}

TEST_F(RegistryStoreTest, QueryStringStopsAtFirstNulOrEndWhateverTheType) {
    struct Case {
        std::uint32_t type;
        std::string data;
        std::u16string text;
    };
    const Case cases[] = {
        {REG_SZ, std::string("a\0b\0\0\0c\0\0\0", 10), u"ab"},
        {3, std::string("a\0b\0", 4), u"ab"},   // binary, no NUL: up to the end
        {4, std::string("a\0b\0c", 5), u"ab"},  // odd last byte dropped
        {REG_SZ, std::string(), u""},
    };
    SqliteRegistryStore store = Store();
    auto key = store.CreateKey(Hive::LocalMachine, u"Raw");
    ASSERT_TRUE(key);
    for (const Case& c : cases) {
        ASSERT_TRUE(key->SetValue(u"v", RegistryValue{c.type, c.data}));
        EXPECT_EQ(key->QueryString(u"v"), c.text);
        EXPECT_EQ(key->QueryValue(u"v")->type, c.type);
        EXPECT_EQ(key->QueryValue(u"v")->data.size(), c.data.size());
    }
}

TEST_F(RegistryStoreTest, DeletingValuesAndMissingOnes) {
    Put(u"K", u"Name", u"x");
    SqliteRegistryStore store = Store();
    {
        auto key = store.CreateKey(Hive::LocalMachine, u"k");
        ASSERT_TRUE(key);
        EXPECT_TRUE(key->DeleteValue(u"NAME"));
        EXPECT_TRUE(key->DeleteValue(u"Never There"));
        EXPECT_FALSE(key->QueryString(u"Name"));
        ASSERT_TRUE(key->Flush());
    }
    EXPECT_FALSE(store.OpenKey(Hive::LocalMachine, u"K")->QueryString(u"Name"));
}

TEST_F(RegistryStoreTest, OnlyFlushedChangesLast) {
    SqliteRegistryStore store = Store();
    {
        auto key = store.CreateKey(Hive::LocalMachine, u"Unflushed\\Key");
        ASSERT_TRUE(key);
        key->SetString(u"a", u"1");
    }
    // The key's own creation went with the dropped changes.
    EXPECT_FALSE(store.OpenKey(Hive::LocalMachine, u"Unflushed"));
    {
        auto key = store.CreateKey(Hive::LocalMachine, u"Key");
        ASSERT_TRUE(key);
        key->SetString(u"a", u"1");
        ASSERT_TRUE(key->Flush());
        key->SetString(u"a", u"2");
        key->SetString(u"b", u"2");
        key->Close();
        EXPECT_FALSE(key->SetString(u"c", u"3"));
    }
    auto key = store.OpenKey(Hive::LocalMachine, u"Key");
    ASSERT_TRUE(key);
    EXPECT_EQ(key->QueryString(u"a"), u"1");
    EXPECT_FALSE(key->QueryString(u"b"));
}

TEST_F(RegistryStoreTest, KeysOpenedForReadingRefuseChanges) {
    Put(u"K", u"a", u"1");
    SqliteRegistryStore store = Store();
    auto key = store.OpenKey(Hive::LocalMachine, u"K");
    ASSERT_TRUE(key);
    EXPECT_FALSE(key->SetString(u"a", u"2"));
    EXPECT_FALSE(key->DeleteValue(u"a"));
    EXPECT_TRUE(key->Flush());
    EXPECT_EQ(key->QueryString(u"a"), u"1");
}

TEST_F(RegistryStoreTest, ReadingAMissingDatabaseCreatesNothing) {
    SqliteRegistryStore store = Store();
    EXPECT_FALSE(store.OpenKey(Hive::LocalMachine, u"K"));
    EXPECT_FALSE(fs::exists(dbPath.parent_path()));
    // The first write makes the folders and the file.
    Put(u"K", u"a", u"1");
    EXPECT_TRUE(fs::exists(dbPath));
}

TEST_F(RegistryStoreTest, DamagedDatabaseIsNeitherReadNorWritten) {
    Put(u"Software\\Apps", u"a", std::u16string(3000, u'x'));
    // The last connection's close moved everything from the log into the file.
    ASSERT_FALSE(fs::exists(dbPath.string() + "-wal"));
    const std::string sound = ReadBytes(dbPath);
    // Pages 1 to 3 hold the schema and the two tables; the long value's overflow pages follow.
    // Breaking only those leaves every key readable, so only a page check can tell.
    ASSERT_GT(sound.size(), 3u * 4096);
    std::string corruptPage = sound;
    for (std::size_t i = 3 * 4096; i < corruptPage.size(); ++i) {
        corruptPage[i] = static_cast<char>(i * 7);
    }
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"not a database", "[Settings]\nSoftkey=1\n" + std::string(4096, 'z')},
        {"header cut short", sound.substr(0, 60)},
        {"corrupt pages", corruptPage},
    };
    for (const Case& c : cases) {
        WriteBytes(dbPath, c.bytes);
        SqliteRegistryStore store = Store();
        EXPECT_FALSE(store.OpenKey(Hive::LocalMachine, u"Software\\Apps")) << c.what;
        EXPECT_FALSE(store.CreateKey(Hive::LocalMachine, u"Software\\Apps")) << c.what;
        EXPECT_EQ(ReadBytes(dbPath), c.bytes) << c.what;
    }
}

TEST_F(RegistryStoreTest, AnotherProgramsDatabaseIsLeftByteForByte) {
    const char* const schemas[] = {
        "CREATE TABLE songs (title TEXT); INSERT INTO songs VALUES ('one');",
        // The store's own tables beside another one are still not the store.
        "CREATE TABLE registry_keys (id INTEGER PRIMARY KEY, hive, folded, path);"
        "CREATE TABLE registry_values (key, folded, name, type, data);"
        "CREATE TABLE songs (title TEXT);",
        // A table of the store's name that is not the store's.
        "CREATE TABLE registry_keys (x); INSERT INTO registry_keys VALUES (1);",
        "CREATE TABLE registry_values (key, folded, name, type, data, extra);",
        // Changes still in the log: the last connection to close would move them into the file.
        "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0; CREATE TABLE songs (title TEXT);"
        "INSERT INTO songs VALUES ('one');",
    };
    const std::string log = dbPath.string() + "-wal", shared = dbPath.string() + "-shm";
    for (const char* schema : schemas) {
        SCOPED_TRACE(schema);
        fs::remove_all(dbPath.parent_path());
        fs::create_directories(dbPath.parent_path());
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(dbPath.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, schema, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_close(db);
        // A log without its shared-memory file: opened in place, SQLite would make that file.
        fs::remove(shared);
        const std::string before = ReadBytes(dbPath);
        const bool logged = fs::exists(log);
        const std::string logBefore = logged ? ReadBytes(log) : "";

        SqliteRegistryStore store = Store();
        EXPECT_FALSE(store.CreateKey(Hive::LocalMachine, u"Software\\Apps"));
        EXPECT_FALSE(store.OpenKey(Hive::LocalMachine, u"Software\\Apps"));
        EXPECT_TRUE(ReadBytes(dbPath) == before) << "the database changed";
        EXPECT_EQ(fs::exists(log), logged);
        EXPECT_TRUE(!logged || ReadBytes(log) == logBefore) << "its log changed";
        EXPECT_FALSE(fs::exists(shared));
    }

    // One that keeps a log, closed cleanly: neither a log nor a shared-memory file is made.
    fs::remove_all(dbPath.parent_path());
    fs::create_directories(dbPath.parent_path());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=WAL; CREATE TABLE songs (title TEXT);", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    ASSERT_FALSE(fs::exists(log));
    const std::string before = ReadBytes(dbPath);
    SqliteRegistryStore store = Store();
    EXPECT_FALSE(store.OpenKey(Hive::LocalMachine, u"Software\\Apps"));
    EXPECT_FALSE(store.CreateKey(Hive::LocalMachine, u"Software\\Apps"));
    EXPECT_TRUE(ReadBytes(dbPath) == before);
    EXPECT_FALSE(fs::exists(log));
    EXPECT_FALSE(fs::exists(shared));
}

// Anything but a regular file in the place of the database or its log is a damaged store: no
// wait (opening a FIFO for reading waits for a writer), defaults, nothing written.
TEST_F(RegistryStoreTest, AFifoOrAFolderInThePlaceOfTheDatabaseIsADamagedStore) {
    Put(u"K", u"a", u"1");
    for (const std::string suffix : {"", "-wal", "-shm"}) {
        const fs::path place = dbPath.string() + suffix;
        for (bool folderThere : {false, true}) {
            SCOPED_TRACE(suffix + (folderThere ? " folder" : " fifo"));
            fs::remove(place);
            ASSERT_EQ(folderThere ? mkdir(place.c_str(), 0700) : mkfifo(place.c_str(), 0600), 0);
            alarm(10);
            SqliteRegistryStore store = Store();
            EXPECT_FALSE(store.OpenKey(Hive::LocalMachine, u"K"));
            EXPECT_FALSE(store.CreateKey(Hive::LocalMachine, u"K"));
            alarm(0);
            EXPECT_EQ(fs::is_directory(place), folderThere);
            EXPECT_EQ(fs::is_fifo(place), !folderThere);
            fs::remove(place);
        }
        if (suffix.empty()) {
            Put(u"K", u"a", u"1");
        }
    }
}

// Changes still in the log of a database whose shared-memory file is gone (a store copied
// from elsewhere, or on a read-only medium): they are read, in a folder nobody can write too,
// and nothing is made beside the database.
// The last connection to close moves the log into the file, holding the exclusive lock (a write
// lock on the bytes where connections take their shared lock) while the file's pages are
// rewritten. A reader that comes meanwhile, when the shared-memory file is already gone, waits
// for the file to be whole rather than read a damaged store.
TEST_F(RegistryStoreTest, AFileBeingRewrittenUnderTheExclusiveLockIsReadWhenWhole) {
    Put(u"Software\\Apps", u"a", u"whole");
    ASSERT_FALSE(fs::exists(dbPath.string() + "-shm"));
    const std::string whole = ReadBytes(dbPath);
    ASSERT_GT(whole.size(), 4096u);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    if (child == 0) {
        const int fd = open(dbPath.c_str(), O_RDWR);
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        lock.l_start = 0x40000000 + 2;
        lock.l_len = 510;
        const std::string torn(whole.size() - 4096, '\xFF');
        if (fd < 0 || fcntl(fd, F_SETLK, &lock) != 0 ||
            pwrite(fd, torn.data(), torn.size(), 4096) != static_cast<ssize_t>(torn.size()) ||
            write(ready[1], "x", 1) != 1) {
            _exit(1);
        }
        usleep(300000);
        const bool restored =
            pwrite(fd, whole.data() + 4096, torn.size(), 4096) == static_cast<ssize_t>(torn.size());
        _exit(restored ? 0 : 1);
    }
    char signal = 0;
    ASSERT_EQ(read(ready[0], &signal, 1), 1);
    SqliteRegistryStore store = Store();
    EXPECT_EQ(QueryKeyString(store, Hive::LocalMachine, u"Software\\Apps", u"a"), u"whole");
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    close(ready[0]);
    close(ready[1]);
    EXPECT_EQ(ReadBytes(dbPath), whole);
}

TEST_F(RegistryStoreTest, ChangesStillInTheLogAreReadWithoutTheSharedMemoryFile) {
    Put(u"Software\\Apps", u"a", u"old");
    {
        // A connection that stays open keeps the store's own from moving the log into the file,
        // and leaves the log when it closes.
        sqlite3* holder = nullptr;
        ASSERT_EQ(sqlite3_open(dbPath.c_str(), &holder), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(holder, "SELECT 1 FROM registry_keys", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        Put(u"Software\\Apps", u"a", u"new");
        sqlite3_db_config(holder, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_close(holder);
    }
    const std::string log = dbPath.string() + "-wal", shared = dbPath.string() + "-shm";
    ASSERT_TRUE(fs::exists(log));
    fs::remove(shared);
    const std::string before = ReadBytes(dbPath), logBefore = ReadBytes(log);

    const uid_t nobody = 65534;
    bool root = geteuid() == 0;
    if (root) {
        for (fs::path p = dbPath; p != folder.parent_path(); p = p.parent_path()) {
            ASSERT_EQ(chown(p.c_str(), nobody, nobody), 0);
        }
        ASSERT_EQ(chown(log.c_str(), nobody, nobody), 0);
    }
    fs::permissions(dbPath.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
    pid_t child = fork();
    if (child == 0) {
        if (root && (setgid(nobody) != 0 || setuid(nobody) != 0)) {
            _exit(2);
        }
        SqliteRegistryStore store = Store();
        _exit(QueryKeyString(store, Hive::LocalMachine, u"software\\apps", u"A") ==
                      std::u16string(u"new")
                  ? 0
                  : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    fs::permissions(dbPath.parent_path(), fs::perms::owner_all, fs::perm_options::add);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the log's change was not read";
    EXPECT_FALSE(fs::exists(shared));

    // Where the folder can be written, all the same.
    SqliteRegistryStore store = Store();
    EXPECT_EQ(QueryKeyString(store, Hive::LocalMachine, u"Software\\Apps", u"a"), u"new");
    EXPECT_FALSE(fs::exists(shared));
    EXPECT_EQ(ReadBytes(dbPath), before);
    EXPECT_EQ(ReadBytes(log), logBefore);
}

TEST_F(RegistryStoreTest, WalDatabaseInAFolderNobodyCanWriteIsRead) {
    Put(u"Software\\Apps", u"a", u"kept");
    const std::string before = ReadBytes(dbPath);
    ASSERT_EQ(before.substr(18, 2), std::string("\x02\x02"));  // WAL mode in the header
    // Root ignores folder permissions, so the tree goes to nobody, who reads in a child.
    const uid_t nobody = 65534;
    bool root = geteuid() == 0;
    if (root) {
        for (fs::path p = dbPath; p != folder.parent_path(); p = p.parent_path()) {
            ASSERT_EQ(chown(p.c_str(), nobody, nobody), 0);
        }
    }
    fs::permissions(dbPath.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
    pid_t child = fork();
    if (child == 0) {
        if (root && (setgid(nobody) != 0 || setuid(nobody) != 0)) {
            _exit(2);
        }
        SqliteRegistryStore store = Store();
        bool read = QueryKeyString(store, Hive::LocalMachine, u"software\\apps", u"A") ==
                    std::u16string(u"kept");
        // Nothing can be saved there: a lost save, not a damaged file.
        bool refused = !store.CreateKey(Hive::LocalMachine, u"Other");
        _exit((read ? 0 : 1) + (refused ? 0 : 2) + 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    fs::permissions(dbPath.parent_path(), fs::perms::owner_all, fs::perm_options::add);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadBytes(dbPath), before);
}

TEST(RegistryStoreDefaultPath, FollowsXdgConfigHome) {
    const char* savedXdg = std::getenv("XDG_CONFIG_HOME");
    std::string saved = savedXdg ? savedXdg : "";
    setenv("XDG_CONFIG_HOME", "/tmp/xdg-config", 1);
    EXPECT_EQ(SqliteRegistryStore::DefaultPath(), "/tmp/xdg-config/tunewright/registry.db");
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(SqliteRegistryStore::DefaultPath(),
              std::string(std::getenv("HOME")) + "/.config/tunewright/registry.db");
    if (savedXdg) {
        setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    }
}

}  // namespace
