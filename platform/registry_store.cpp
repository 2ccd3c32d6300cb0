#include "platform/registry_store.h"

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <utility>
#include <vector>

#include "core/text.h"

namespace {

// One open database; each key holds its own.
struct RegistryConnection final {
    sqlite3* db = nullptr;
    RegistryConnection() = default;
    RegistryConnection(RegistryConnection&& other) noexcept : db(other.db) { other.db = nullptr; }
    RegistryConnection& operator=(RegistryConnection&& other) noexcept {
        std::swap(db, other.db);
        return *this;
    }
    ~RegistryConnection() { sqlite3_close_v2(db); }
};

using Connection = RegistryConnection;

// Writers wait this long for another process's write transaction before the save is lost.
constexpr int BusyTimeoutMs = 5000;

// The hive handles of the device, so the stored numbers mean what they meant there.
std::int64_t HiveNumber(Hive hive) {
    return hive == Hive::ClassesRoot ? 0x80000000LL : 0x80000002LL;
}

// Paths and names are kept as UTF-16LE blobs: exact code units, and the folded copy compares
// with the program's own case folding rather than SQLite's ASCII-only NOCASE.
std::string Utf16Le(std::u16string_view text) {
    std::string bytes;
    bytes.reserve(text.size() * 2);
    for (char16_t c : text) {
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>(c >> 8));
    }
    return bytes;
}

std::string Folded(std::u16string_view text) {
    return Utf16Le(LowerCase(text));
}

class Statement final {
  public:
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); }
    ~Statement() { sqlite3_finalize(stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int index, std::int64_t number) {
        if (stmt) {
            sqlite3_bind_int64(stmt, index, number);
        }
        return *this;
    }
    Statement& Bind(int index, const std::string& bytes) {
        if (stmt) {
            // An empty blob must still be a blob, not NULL: a zero-length pointer is not enough.
            sqlite3_bind_blob(stmt, index, bytes.empty() ? "" : bytes.data(),
                              static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
        }
        return *this;
    }
    /// SQLITE_ROW, SQLITE_DONE or an error code.
    int Step() { return stmt ? sqlite3_step(stmt) : SQLITE_ERROR; }
    bool Run() { return Step() == SQLITE_DONE; }
    std::int64_t Number(int column) const { return sqlite3_column_int64(stmt, column); }
    std::string Bytes(int column) const {
        const void* data = sqlite3_column_blob(stmt, column);
        int size = sqlite3_column_bytes(stmt, column);
        return data ? std::string(static_cast<const char*>(data), static_cast<std::size_t>(size))
                    : std::string();
    }

  private:
    sqlite3_stmt* stmt = nullptr;
};

bool Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// A damaged file must fail here, before anything could write to it: a file that is not a
// database fails to read its header, a corrupt one fails the page check. SQLITE_OK when sound,
// else the error (SQLITE_CORRUPT for a failed check).
int CheckSound(sqlite3* db) {
    Statement check(db, "PRAGMA quick_check(1)");
    if (check.Step() != SQLITE_ROW) {
        int error = sqlite3_extended_errcode(db);
        return error == SQLITE_OK ? SQLITE_CORRUPT : error;
    }
    return check.Bytes(0) == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
}

// The store holds the two registry tables, with their columns, and nothing else (an empty file
// holds nothing yet): another program's database at the path is left exactly as it is, its
// header included, even when a table of its has one of the store's names.
bool IsRegistryStore(sqlite3* db) {
    Statement foreign(
        db,
        "SELECT 1 FROM sqlite_schema"
        " WHERE tbl_name NOT IN ('registry_keys', 'registry_values')"
        " OR (type = 'table' AND name = 'registry_keys' AND (SELECT group_concat(name)"
        "  FROM pragma_table_info('registry_keys')) IS NOT 'id,hive,folded,path')"
        " OR (type = 'table' AND name = 'registry_values' AND (SELECT group_concat(name)"
        "  FROM pragma_table_info('registry_values')) IS NOT 'key,folded,name,type,data')"
        " LIMIT 1");
    return foreign.Step() == SQLITE_DONE;
}

// A file URI for path: "%", "?" and "#" would otherwise end or change the name.
std::string FileUri(const std::string& path) {
    std::string uri = "file:";
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            static constexpr char hex[] = "0123456789ABCDEF";
            uri += '%';
            uri += hex[static_cast<unsigned char>(c) >> 4];
            uri += hex[c & 0xF];
        } else {
            uri += c;
        }
    }
    return uri;
}

// Opens path and checks it; nullopt with the error in `error` when it cannot be used.
std::optional<Connection> OpenChecked(const char* name, int flags, int& error) {
    Connection connection;
    error = sqlite3_open_v2(name, &connection.db, flags, nullptr);
    if (error != SQLITE_OK) {
        return std::nullopt;
    }
    sqlite3_extended_result_codes(connection.db, 1);
    sqlite3_busy_timeout(connection.db, BusyTimeoutMs);
    error = CheckSound(connection.db);
    if (error != SQLITE_OK) {
        return std::nullopt;
    }
    if (!IsRegistryStore(connection.db)) {
        error = SQLITE_NOTADB;
        return std::nullopt;
    }
    return connection;
}

enum class FileKind { Missing, Regular, Other };

FileKind KindOf(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) {
        return errno == ENOENT ? FileKind::Missing : FileKind::Other;
    }
    return S_ISREG(status.st_mode) ? FileKind::Regular : FileKind::Other;
}

// The whole of a regular file; nullopt for anything else.
std::optional<std::string> FileBytes(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat status {};
    std::optional<std::string> bytes;
    if (fd >= 0 && fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        bytes.emplace();
        char buffer[65536];
        for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) != 0;) {
            if (got > 0) {
                bytes->append(buffer, static_cast<std::size_t>(got));
            } else if (errno != EINTR) {
                bytes.reset();
                break;
            }
        }
    }
    if (fd >= 0) {
        close(fd);
    }
    return bytes;
}

bool WriteNewFile(const std::string& path, std::string_view bytes) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    while (!bytes.empty()) {
        const ssize_t got = write(fd, bytes.data(), bytes.size());
        if (got > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(got));
        } else if (got == 0 || errno != EINTR) {
            break;
        }
    }
    return close(fd) == 0 && bytes.empty();
}

// True when the database's header says that it keeps a write-ahead log.
bool InWalMode(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    unsigned char header[20] = {};
    const bool read = fd >= 0 && pread(fd, header, sizeof header, 0) == sizeof header;
    if (fd >= 0) {
        close(fd);
    }
    return read && header[18] == 2 && header[19] == 2;  // the file format's read and write versions
}

// A read lock on the bytes of the database file where SQLite's connections take their shared
// lock. While it is held, the last connection to close cannot take the exclusive lock it needs to
// move the log into the file and delete it, so the file stands still while it is copied. An open
// file description's lock, so that closing it leaves the process's own SQLite locks alone.
class SharedFileLock final {
  public:
    explicit SharedFileLock(const std::string& path)
        : fd(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)) {
        constexpr off_t PendingByte = 0x40000000, SharedFirst = PendingByte + 2, SharedSize = 510;
        struct flock lock {};
        lock.l_type = F_RDLCK;
        lock.l_whence = SEEK_SET;
        lock.l_start = SharedFirst;
        lock.l_len = SharedSize;
        // A closing connection holds the exclusive lock only while it moves the log. Where the
        // file cannot be opened or locked at all (a file system without such locks), nobody's
        // lock stands in the way either.
        blocked = fd >= 0;
        for (int waited = 0; blocked && waited < BusyTimeoutMs; ++waited) {
            if (fcntl(fd, F_OFD_SETLK, &lock) == 0 || (errno != EAGAIN && errno != EACCES)) {
                blocked = false;
            } else {
                usleep(1000);
            }
        }
    }
    ~SharedFileLock() {
        if (fd >= 0) {
            close(fd);
        }
    }
    SharedFileLock(const SharedFileLock&) = delete;
    SharedFileLock& operator=(const SharedFileLock&) = delete;
    /// True when another connection kept the exclusive lock for the whole wait.
    bool Blocked() const { return blocked; }

  private:
    int fd;
    bool blocked = false;
};

// The database and its log, when it has one, copied into a private folder, checked there and
// read into memory: what the log holds is seen, and nothing is made beside the original (opened
// in place, SQLite would make its shared-memory file and log there, or fail where the folder
// cannot be written). Taken under the shared lock: another process may open the database and
// write to it meanwhile, and a copy of a file that is being rewritten would read as damaged.
std::optional<Connection> OpenPrivateCopy(const std::string& path, int& error) {
    error = SQLITE_CANTOPEN;
    const SharedFileLock lock(path);
    if (lock.Blocked()) {
        error = SQLITE_BUSY;
        return std::nullopt;
    }
    const std::optional<std::string> database = FileBytes(path);
    // Looked at under the lock: the last connection may have moved it into the file meanwhile.
    const bool withLog = KindOf(path + "-wal") == FileKind::Regular;
    const std::optional<std::string> log = withLog ? FileBytes(path + "-wal") : std::string();
    std::string folder = (std::filesystem::temp_directory_path() / "tunewright-XXXXXX").string();
    if (!database || !log || !mkdtemp(folder.data())) {
        return std::nullopt;
    }
    const std::string copy = folder + "/registry.db";
    std::optional<Connection> memory;
    if (WriteNewFile(copy, *database) && (!withLog || WriteNewFile(copy + "-wal", *log))) {
        if (std::optional<Connection> opened =
                OpenChecked(copy.c_str(), SQLITE_OPEN_READWRITE, error)) {
            memory.emplace();
            sqlite3_backup* backup = nullptr;
            error = sqlite3_open_v2(":memory:", &memory->db, SQLITE_OPEN_READWRITE, nullptr);
            if (error == SQLITE_OK) {
                backup = sqlite3_backup_init(memory->db, "main", opened->db, "main");
                error = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE
                            ? SQLITE_OK
                            : sqlite3_errcode(memory->db);
                sqlite3_backup_finish(backup);
            }
            if (error != SQLITE_OK) {
                memory.reset();
            }
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return memory;
}

std::optional<Connection> Connect(const std::string& path, bool forWrite) {
    // Only regular files can be the store and its log: SQLite would wait for ever to open a FIFO
    // put in their place. Anything else there is a damaged store, left alone.
    const FileKind database = KindOf(path), log = KindOf(path + "-wal"),
                   shared = KindOf(path + "-shm");
    if (database == FileKind::Other || log == FileKind::Other || shared == FileKind::Other) {
        return std::nullopt;
    }
    const bool exists = database == FileKind::Regular;
    if (!exists && !forWrite) {
        return std::nullopt;
    }
    if (!exists) {
        std::error_code error;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    }
    // Never SQLITE_OPEN_CREATE for an existing file (nor to read), and never truncation. An
    // existing file is inspected read-only first: a read-write connection to a database that is
    // not the store could change it, if only by moving its log into it on closing.
    int code = SQLITE_OK;
    std::optional<Connection> connection;
    if (!exists) {
        connection = OpenChecked(path.c_str(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, code);
    } else {
        // Without its shared-memory file nobody has the database open: a copy reads it as well.
        const bool logged = log == FileKind::Regular;
        if (shared == FileKind::Missing && (logged || InWalMode(path))) {
            connection = OpenPrivateCopy(path, code);
        } else {
            connection = OpenChecked(path.c_str(), SQLITE_OPEN_READONLY, code);
        }
        // A WAL database needs its log beside it, which a folder the user cannot write does not
        // let it create; without a log, all it holds is in the file, and as nobody can be
        // writing there, it is read as it stands.
        int primary = code & 0xFF;
        if (!connection && !forWrite && log == FileKind::Missing &&
            (primary == SQLITE_CANTOPEN || primary == SQLITE_READONLY)) {
            connection = OpenChecked((FileUri(path) + "?immutable=1").c_str(),
                                     SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, code);
        }
        if (connection && forWrite) {
            connection = OpenChecked(path.c_str(), SQLITE_OPEN_READWRITE, code);
        }
    }
    if (!connection) {
        return std::nullopt;
    }
    if (forWrite) {
        // WAL lets readers go on while another process writes. With WAL, synchronous=FULL
        // syncs the log at every commit, so a flushed key survives a power loss too, not only
        // a crash; settings writes are rare enough for the cost not to matter.
        Exec(connection->db, "PRAGMA journal_mode=WAL");
        if (!Exec(connection->db, "PRAGMA synchronous=FULL")) {
            return std::nullopt;
        }
    }
    return connection;
}

// Splits a key path into its parts; nullopt when empty or any part is empty.
std::optional<std::vector<std::u16string_view>> KeyParts(std::u16string_view keyPath) {
    std::vector<std::u16string_view> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t end = keyPath.find(u'\\', start);
        std::u16string_view part = keyPath.substr(start, end - start);
        if (part.empty()) {
            return std::nullopt;
        }
        parts.push_back(part);
        if (end == std::u16string_view::npos) {
            return parts;
        }
        start = end + 1;
    }
}

std::optional<std::int64_t> FindKey(sqlite3* db, Hive hive, std::u16string_view keyPath) {
    Statement find(db, "SELECT id FROM registry_keys WHERE hive = ?1 AND folded = ?2");
    find.Bind(1, HiveNumber(hive)).Bind(2, Folded(keyPath));
    if (find.Step() != SQLITE_ROW) {
        return std::nullopt;
    }
    return find.Number(0);
}

bool CreateSchema(sqlite3* db) {
    return Exec(db,
                "CREATE TABLE IF NOT EXISTS registry_keys ("
                " id INTEGER PRIMARY KEY, hive INTEGER NOT NULL,"
                " folded BLOB NOT NULL, path BLOB NOT NULL, UNIQUE (hive, folded));"
                "CREATE TABLE IF NOT EXISTS registry_values ("
                " key INTEGER NOT NULL REFERENCES registry_keys (id),"
                " folded BLOB NOT NULL, name BLOB NOT NULL,"
                " type INTEGER NOT NULL, data BLOB NOT NULL,"
                " PRIMARY KEY (key, folded)) WITHOUT ROWID;");
}

}  // namespace

namespace {

// A key of the database, on its own connection.
class SqliteKey final : public RegistryKeyAccess {
  public:
    SqliteKey(RegistryConnection connection, bool writable)
        : connection(std::move(connection)), writable(writable) {}
    ~SqliteKey() override { Rollback(); }

    std::int64_t keyId = 0;

    sqlite3* Db() const { return connection.db; }

    // True when a write may go ahead inside this key's transaction.
    bool BeginWrite() {
        if (!writable || !Db()) {
            return false;
        }
        if (inTransaction) {
            // Some errors (a full disk, I/O) roll the whole transaction back on their own; the
            // values after them must not then land one by one outside any transaction.
            if (sqlite3_get_autocommit(Db())) {
                inTransaction = false;
                failed = true;
            }
            return !failed;
        }
        if (failed || !Exec(Db(), "BEGIN IMMEDIATE")) {
            return false;
        }
        inTransaction = true;
        return true;
    }

    std::optional<RegistryValue> QueryValue(std::u16string_view name) const override {
        Statement query(Db(),
                        "SELECT type, data FROM registry_values WHERE key = ?1 AND folded = ?2");
        query.Bind(1, keyId).Bind(2, Folded(name));
        if (query.Step() != SQLITE_ROW) {
            return std::nullopt;
        }
        return RegistryValue{static_cast<std::uint32_t>(query.Number(0)), query.Bytes(1)};
    }

    bool SetValue(std::u16string_view name, const RegistryValue& value) override {
        if (!BeginWrite()) {
            return false;
        }
        Statement set(Db(),
                      "INSERT INTO registry_values (key, folded, name, type, data)"
                      " VALUES (?1, ?2, ?3, ?4, ?5)"
                      " ON CONFLICT (key, folded) DO UPDATE SET type = excluded.type,"
                      " data = excluded.data");
        set.Bind(1, keyId)
            .Bind(2, Folded(name))
            .Bind(3, Utf16Le(name))
            .Bind(4, static_cast<std::int64_t>(value.type))
            .Bind(5, value.data);
        return set.Run();
    }

    bool DeleteValue(std::u16string_view name) override {
        if (!BeginWrite()) {
            return false;
        }
        Statement erase(Db(), "DELETE FROM registry_values WHERE key = ?1 AND folded = ?2");
        erase.Bind(1, keyId).Bind(2, Folded(name));
        return erase.Run();
    }

    bool Flush() override {
        if (failed) {
            failed = false;
            Rollback();
            return false;
        }
        if (!inTransaction) {
            return true;
        }
        if (sqlite3_get_autocommit(Db()) || !Exec(Db(), "COMMIT")) {
            Rollback();
            return false;
        }
        inTransaction = false;
        return true;
    }

  private:
    RegistryConnection connection;
    bool writable = false;
    bool inTransaction = false;
    bool failed = false;  // the pending transaction was lost; Flush reports it

    void Rollback() {
        if (inTransaction && Db() && !sqlite3_get_autocommit(Db())) {
            Exec(Db(), "ROLLBACK");
        }
        inTransaction = false;
    }
};

}  // namespace

bool IsRegistryKeyPath(std::u16string_view keyPath) {
    return KeyParts(keyPath).has_value();
}

RegistryKey::RegistryKey(std::unique_ptr<RegistryKeyAccess> access) : access(std::move(access)) {}
RegistryKey::RegistryKey(RegistryKey&&) noexcept = default;
RegistryKey& RegistryKey::operator=(RegistryKey&& other) noexcept {
    if (this != &other) {
        Close();
        access = std::move(other.access);
    }
    return *this;
}
RegistryKey::~RegistryKey() {
    Close();
}

std::optional<RegistryValue> RegistryKey::QueryValue(std::u16string_view name) const {
    return access ? access->QueryValue(name) : std::nullopt;
}

std::optional<std::u16string> RegistryKey::QueryString(std::u16string_view name) const {
    auto value = QueryValue(name);
    if (!value) {
        return std::nullopt;
    }
    std::u16string text;
    const std::string& data = value->data;
    for (std::size_t i = 0; i + 1 < data.size(); i += 2) {
        auto c = static_cast<char16_t>(static_cast<unsigned char>(data[i]) |
                                       (static_cast<unsigned char>(data[i + 1]) << 8));
        if (c == 0) {
            break;
        }
        text.push_back(c);
    }
    return text;
}

bool RegistryKey::SetValue(std::u16string_view name, const RegistryValue& value) {
    return access && access->SetValue(name, value);
}

bool RegistryKey::SetString(std::u16string_view name, std::u16string_view text) {
    std::string data = Utf16Le(text);
    data.append(2, '\0');
    return SetValue(name, RegistryValue{REG_SZ, std::move(data)});
}

bool RegistryKey::DeleteValue(std::u16string_view name) {
    return access && access->DeleteValue(name);
}

bool RegistryKey::Flush() {
    return access && access->Flush();
}

void RegistryKey::Close() {
    access.reset();
}

SqliteRegistryStore::SqliteRegistryStore(std::string databasePath)
    : path(std::move(databasePath)) {}

std::string SqliteRegistryStore::DefaultPath() {
    std::string config;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/') {
        config = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !*home) {
            const passwd* user = getpwuid(getuid());
            home = user ? user->pw_dir : "/";
        }
        config = std::string(home) + "/.config";
    }
    return config + "/tunewright/registry.db";
}

std::optional<RegistryKey> SqliteRegistryStore::OpenKey(Hive hive, std::u16string_view keyPath) {
    if (!KeyParts(keyPath)) {
        return std::nullopt;
    }
    auto connection = Connect(path, false);
    if (!connection) {
        return std::nullopt;
    }
    // A database without our tables yet (an empty file) has no keys.
    auto id = FindKey(connection->db, hive, keyPath);
    if (!id) {
        return std::nullopt;
    }
    auto key = std::make_unique<SqliteKey>(std::move(*connection), false);
    key->keyId = *id;
    return RegistryKey(std::move(key));
}

std::optional<RegistryKey> SqliteRegistryStore::CreateKey(Hive hive, std::u16string_view keyPath) {
    auto parts = KeyParts(keyPath);
    if (!parts) {
        return std::nullopt;
    }
    auto connection = Connect(path, true);
    if (!connection) {
        return std::nullopt;
    }
    auto state = std::make_unique<SqliteKey>(std::move(*connection), true);
    if (!state->BeginWrite() || !CreateSchema(state->Db())) {
        return std::nullopt;
    }
    // The parents first, as the device's registry makes them; each keeps the case it was
    // first created with.
    std::size_t length = 0;
    for (std::u16string_view part : *parts) {
        length += (length == 0 ? 0 : 1) + part.size();
        std::u16string_view prefix = keyPath.substr(0, length);
        Statement insert(state->Db(),
                         "INSERT OR IGNORE INTO registry_keys (hive, folded, path)"
                         " VALUES (?1, ?2, ?3)");
        insert.Bind(1, HiveNumber(hive)).Bind(2, Folded(prefix)).Bind(3, Utf16Le(prefix));
        if (!insert.Run()) {
            return std::nullopt;
        }
    }
    auto id = FindKey(state->Db(), hive, keyPath);
    if (!id) {
        return std::nullopt;
    }
    state->keyId = *id;
    return RegistryKey(std::move(state));
}

std::optional<std::u16string> QueryKeyString(RegistryStore& store, Hive hive,
                                             std::u16string_view keyPath,
                                             std::u16string_view name) {
    auto key = store.OpenKey(hive, keyPath);
    if (!key) {
        return std::nullopt;
    }
    return key->QueryString(name);
}
