/*
 * Keeps preferences in an SQLite file, one row per key. Opening checks or creates the file, takes
 * a lock file, then loads the rows into the base class, which answers reads from memory. Each
 * change becomes one write that is tried at once on the caller's thread; if another program has
 * the database locked, it joins a queue that a writer thread drains in order. The mutex guards the
 * queue and the writer's messages, and the connection is used by one thread at a time: the
 * caller's while the queue is empty, the writer's otherwise. Writer messages are logged from
 * SaveProblem or the destructor.
 */
#include "engine/prefs/SqlitePrefStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The value column has no declared type, so SQLite keeps an integer, a real or a text just as it
// was bound. LoadRows relies on this when it compares the storage class with the type column.
constexpr const char* kCreateTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID";
// Type and value are replaced together, so a key can change type without a moment in which the two
// disagree.
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";

std::string NotAStore(const std::string& path, std::string_view why) {
    return fmt::format("{} is not a preference store ({}); it was left untouched", path, why);
}
std::string CannotOpen(const std::string& path, std::string_view why) {
    return fmt::format("The preference store {} cannot be opened: {}", path, why);
}

// Looks at the file header ourselves so that SQLite never opens, and so never recovers
// or rewrites, a file that is not ours.
bool CheckHeader(const std::string& path, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        error = CannotOpen(path, std::strerror(errno));
        return false;
    }
    // An SQLite header is 100 bytes, so a shorter file, an empty one included, is refused here.
    // Comparing 16 bytes takes in the zero byte that ends the string literal, which is part of the
    // signature.
    unsigned char header[100];
    const size_t got = std::fread(header, 1, sizeof header, file);
    std::fclose(file);
    if (got < sizeof header || std::memcmp(header, "SQLite format 3", 16) != 0) {
        error = NotAStore(path, "not an SQLite database");
        return false;
    }
    // The id is stored big-endian at offset 68: bytes 0, 0, 1, 2 give 258. The casts to 32 bits
    // come before the shifts so that a high first byte does not overflow a signed int.
    const uint32_t applicationId = (uint32_t{header[68]} << 24) | (uint32_t{header[69]} << 16) |
                                   (uint32_t{header[70]} << 8) | uint32_t{header[71]};
    if (applicationId != static_cast<uint32_t>(SqlitePrefStore::kApplicationId)) {
        error = NotAStore(path, "an SQLite database of another application");
        return false;
    }
    return true;
}

// On failure the message belongs to SQLite's allocator, so it is copied into why and released with
// sqlite3_free, which accepts null. why is left alone on success.
bool Exec(sqlite3* db, const char* sql, std::string& why) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    why = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return false;
}

// The first column of the first row of a one-statement query.
bool QueryFirst(sqlite3* db, const char* sql, std::string& text, std::string& why) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        why = sqlite3_errmsg(db);
        return false;
    }
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(statement, 0);
        text.assign(t ? reinterpret_cast<const char*>(t) : "",
                    static_cast<size_t>(sqlite3_column_bytes(statement, 0)));
    } else if (rc != SQLITE_DONE) {
        why = sqlite3_errmsg(db);
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_ROW;
}

bool HasOurTable(sqlite3* db, std::string& why) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA table_info(prefs)", -1, &statement, nullptr) != SQLITE_OK) {
        why = sqlite3_errmsg(db);
        return false;
    }
    const char* const expected[] = {"key", "type", "value"};
    int columns = 0;
    bool layout = true;
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        // In a table_info row, column 1 is the name and column 5 the position in the primary key,
        // 0 for a column outside it. The count is tested first, so a fourth column never indexes
        // past expected.
        const unsigned char* name = sqlite3_column_text(statement, 1);
        const bool primaryKey = sqlite3_column_int(statement, 5) != 0;
        if (columns >= 3 || !name ||
            std::strcmp(reinterpret_cast<const char*>(name), expected[columns]) != 0 ||
            primaryKey != (columns == 0))
            layout = false;
        ++columns;
    }
    if (rc != SQLITE_DONE)
        why = sqlite3_errmsg(db);
    else if (!layout || columns != 3)
        why = "it has no prefs table of key, type and value";
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE && layout && columns == 3;
}

void RemoveQuietly(const std::string& path) {
    std::error_code ignored;
    fs::remove(path, ignored);
}

// Builds a complete empty store beside path and moves it into place in one step, so that a
// process killed during creation leaves either no store or a whole one.
bool CreateStore(const std::string& path, std::string& why) {
    std::error_code ec;
    const fs::path parent = fs::path(path).parent_path();
    // create_directories also returns false when the folder already exists, so only a false result
    // with an error code counts as a failure.
    if (!parent.empty() && !fs::create_directories(parent, ec) && ec) {
        why = fmt::format("cannot create the folder {}: {}", parent.string(), ec.message());
        return false;
    }
    const std::string temp = path + ".new";
    // A creation that was cut short may have left these behind. Stale contents would make CREATE
    // TABLE fail, and a stale log could be replayed into the new file.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) RemoveQuietly(temp + suffix);

    sqlite3* db = nullptr;
    if (sqlite3_open_v2(temp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails; it carries the message and
        // still has to be closed. Closing null does nothing.
        why = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return false;
    }
    // Both ids and the table are committed in one transaction. The journal mode is switched
    // afterwards, because SQLite cannot enter write-ahead logging inside a transaction.
    const std::string setup =
        fmt::format("BEGIN; PRAGMA application_id = {}; PRAGMA user_version = {}; {}; COMMIT;",
                    SqlitePrefStore::kApplicationId, SqlitePrefStore::kSchemaVersion, kCreateTable);
    std::string mode;
    bool ok = Exec(db, setup.c_str(), why) && QueryFirst(db, "PRAGMA journal_mode = WAL", mode, why);
    if (ok && mode != "wal") {
        why = "the file system does not support write-ahead logging";
        ok = false;
    }
    // Closing the last connection checkpoints the log into the file and removes it.
    if (sqlite3_close(db) != SQLITE_OK && ok) {
        why = "could not finish the new file";
        ok = false;
    }
    if (!ok) {
        RemoveQuietly(temp);
        return false;
    }
    // A log left beside a deleted store would be replayed into the new one.
    if (!fs::exists(path, ec)) {
        RemoveQuietly(path + "-wal");
        RemoveQuietly(path + "-shm");
    }
    // link never replaces a file another process created meanwhile; rename is the
    // fallback for file systems without hard links.
    if (::link(temp.c_str(), path.c_str()) == 0 || errno == EEXIST) {
        RemoveQuietly(temp);
        return true;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        why = std::strerror(errno);
        RemoveQuietly(temp);
        return false;
    }
    return true;
}

// The advisory lock on FILE.lock; -1 with error set when it cannot be taken. Close-on-exec,
// so that a web browser the game starts does not keep it after the game ends.
int LockBeside(const std::string& path, std::string& error, bool& created) {
    const std::string lockPath = path + ".lock";
    // O_EXCL makes the first open succeed only if this call creates the file, which is how created
    // is learned. With EEXIST the file is opened as it is, and created stays false so that the
    // caller does not remove another process's lock file.
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    created = fd >= 0;
    if (fd < 0 && errno == EEXIST) fd = ::open(lockPath.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        error = CannotOpen(
            path, fmt::format("its lock file {} cannot be opened: {}", lockPath, std::strerror(errno)));
        return -1;
    }
    // The lock belongs to the open descriptor, not to the file's existence, so a lock file left by
    // a killed process does not block the next start. LOCK_NB makes a held lock an immediate error
    // instead of a wait.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first because close may overwrite errno.
        const int why = errno;
        ::close(fd);
        error = why == EWOULDBLOCK ? fmt::format(
                                         "The preference store {} is in use by another GearGate process "
                                         "(it holds {}); close that one first",
                                         path, lockPath)
                                   : CannotOpen(path, fmt::format("its lock file {} cannot be locked: {}",
                                                                  lockPath, std::strerror(why)));
        return -1;
    }
    return fd;
}

// Extended result codes keep the primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517, and
// 517 & 0xff is 5, SQLITE_BUSY.
bool IsBusy(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

// Like Exec, but returns the code, so that Commit can tell a lock, which is worth a retry, from a
// real failure.
int ExecRc(sqlite3* db, const char* sql, std::string& why) {
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) why = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return rc;
}

// An empty view may hold a null pointer, which SQLite would bind as NULL rather than as empty
// text, hence the literal. SQLITE_STATIC means the text is not copied: it must stay alive until
// Step has run the statement and cleared the bindings.
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()),
                      SQLITE_STATIC);
}

}  // namespace

// Returns null with error set on every failure. The order matters: the header is checked before
// anything is created beside the file, and the lock is taken before SQLite opens it. Version,
// layout and integrity are checked before the switch to write-ahead logging, which can change the
// file.
std::unique_ptr<SqlitePrefStore> SqlitePrefStore::Open(const std::string& path, std::string& error) {
    if (path.empty()) {
        error = CannotOpen(path, "no file name given");
        return nullptr;
    }
    std::error_code ec;
    fs::file_status status = fs::status(path, ec);
    // A missing file may also set ec, but it is the normal first run and goes on to creation.
    if (ec && status.type() != fs::file_type::not_found) {
        error = CannotOpen(path, ec.message());
        return nullptr;
    }
    if (!fs::exists(status)) {
        std::string why;
        if (!CreateStore(path, why)) {
            error = fmt::format("The preference store {} cannot be created: {}", path, why);
            return nullptr;
        }
        // Read again, since the earlier status still says that nothing is there.
        status = fs::status(path, ec);
    }
    if (fs::is_directory(status)) {
        error = NotAStore(path, "it is a folder");
        return nullptr;
    }
    if (!CheckHeader(path, error)) return nullptr;
    bool createdLock = false;
    const int lockFd = LockBeside(path, error, createdLock);
    if (lockFd < 0) return nullptr;
    // A file that turns out not to be a store is left as it was, with nothing new beside it.
    struct LockFileGuard {
        std::string path;
        bool remove;
        ~LockFileGuard() {
            if (remove) RemoveQuietly(path);
        }
    } lockFile{path + ".lock", createdLock};

    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        error = CannotOpen(path, db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        ::close(lockFd);
        return nullptr;
    }
    // From here the store owns the connection and the lock descriptor, and its destructor closes
    // both on the early returns below. Before this point each failure path has to close them
    // itself.
    std::unique_ptr<SqlitePrefStore> store(new SqlitePrefStore(path, db, lockFd));
    // SQLite falls back to read-only access when the file cannot be written, even though
    // read-write was asked for, so a successful open proves nothing here.
    if (sqlite3_db_readonly(db, "main") == 1) {
        error = CannotOpen(path, "the file is read-only, so progress could not be saved");
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    // Opening may wait for another program's checkpoint; writes later wait far less.
    sqlite3_busy_timeout(db, 5000);

    std::string why;
    std::string version;
    if (!QueryFirst(db, "PRAGMA user_version", version, why)) {
        error = CannotOpen(path, why);
        return nullptr;
    }
    if (version != std::to_string(kSchemaVersion)) {
        error = NotAStore(
            path, fmt::format("its layout version is {}, this build reads {}", version, kSchemaVersion));
        return nullptr;
    }
    if (!HasOurTable(db, why)) {
        error = NotAStore(path, why);
        return nullptr;
    }
    std::string check;
    if (!QueryFirst(db, "PRAGMA quick_check", check, why)) {
        error = CannotOpen(path, why);
        return nullptr;
    }
    if (check != "ok") {
        // The check reports one fault a line; the error is one line.
        std::replace(check.begin(), check.end(), '\n', ' ');
        error = NotAStore(path, "it is damaged: " + check);
        return nullptr;
    }
    std::string mode;
    if (!QueryFirst(db, "PRAGMA journal_mode = WAL", mode, why) || mode != "wal") {
        error = CannotOpen(path, why.empty() ? "write-ahead logging is not available" : why);
        return nullptr;
    }
    // With write-ahead logging, NORMAL does not sync the log at each commit. Commits survive a
    // crash of the process; a power cut may lose the latest ones but leaves the database
    // consistent.
    if (!Exec(db, "PRAGMA synchronous = NORMAL", why) || !store->Prepare(why)) {
        error = CannotOpen(path, why);
        return nullptr;
    }
    if (!store->LoadRows(why)) {
        error = CannotOpen(path, why);
        return nullptr;
    }
    // From now on a lock held by another program queues the write instead of holding the frame.
    sqlite3_busy_timeout(db, kBusyMilliseconds);
    lockFile.remove = false;
    return store;
}

// Empty when neither variable is usable, and Open refuses an empty path. With only HOME set to
// /home/me, the result is /home/me/.local/share/geargate/prefs.sqlite.
std::string SqlitePrefStore::DefaultPath() {
    std::string base;
    // XDG paths must be absolute; a relative one is ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && home[0] != '\0')
        base = std::string(home) + "/.local/share";
    else
        return {};
    return base + "/geargate/prefs.sqlite";
}

// The writer is stopped and joined before anything is released, since it uses the connection and
// the statements; after the join the queue and messages can be read without the mutex. Statements
// are finalized before the close, because sqlite3_close refuses while statements remain. The lock
// descriptor goes last, so another process cannot take the store while this connection is still
// open.
SqlitePrefStore::~SqlitePrefStore() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        quitting_ = true;
    }
    wake_.notify_all();
    if (writer_.joinable()) writer_.join();
    for (const std::string& line : writerLines_) Debug::Log(line);
    if (!waiting_.empty())
        Debug::Log(fmt::format("{} changes were not saved: {} stayed locked by another program",
                               waiting_.size(), path_));
    sqlite3_finalize(upsert_);
    sqlite3_finalize(delete_);
    sqlite3_finalize(deleteAll_);
    sqlite3_close(db_);
    if (lockFd_ >= 0) ::close(lockFd_);
}

bool SqlitePrefStore::Prepare(std::string& reason) {
    const bool ok =
        sqlite3_prepare_v2(db_, kUpsert, -1, &upsert_, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &delete_, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db_, "DELETE FROM prefs", -1, &deleteAll_, nullptr) == SQLITE_OK;
    if (!ok) reason = sqlite3_errmsg(db_);
    return ok;
}

// Fills memory through Load, so nothing is written back. A row whose type name and storage class
// disagree, or whose integer does not fit an int, such as 2147483648, falls to the log line at the
// end of the loop and is skipped; its row stays in the file. key is moved from only on paths that
// continue, so that line can still name it.
bool SqlitePrefStore::LoadRows(std::string& reason) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &statement, nullptr) != SQLITE_OK) {
        reason = sqlite3_errmsg(db_);
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(statement, 0)));
        const auto* typeText = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
        const std::optional<PrefType> type = ParsePrefType(typeText ? typeText : "");
        const int valueType = sqlite3_column_type(statement, 2);
        if (type == PrefType::Int && valueType == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(statement, 2);
            if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
                Load(std::move(key), PrefValue{static_cast<int>(v)});
                continue;
            }
        } else if (type == PrefType::Float && (valueType == SQLITE_FLOAT || valueType == SQLITE_INTEGER)) {
            // A double beyond the float range has no float (the cast would be undefined): it
            // reads as the infinity it overflows to, for the rules to refuse.
            const double v = sqlite3_column_double(statement, 2);
            constexpr float kInf = std::numeric_limits<float>::infinity();
            // 1e39 is beyond the float maximum of about 3.4e38 and becomes positive infinity. NaN
            // is tested separately because its comparisons are false, which would send it to the
            // negative infinity branch.
            const float f = std::isnan(v) || std::fabs(v) <= std::numeric_limits<float>::max()
                                ? static_cast<float>(v)
                                : (v > 0 ? kInf : -kInf);
            Load(std::move(key), PrefValue{f});
            continue;
        } else if (type == PrefType::Float && valueType == SQLITE_NULL) {
            // SQLite stores a NaN as NULL.
            Load(std::move(key), PrefValue{std::numeric_limits<float>::quiet_NaN()});
            continue;
        } else if (type == PrefType::String && valueType == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 2));
            Load(std::move(key),
                 PrefValue{
                     std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(statement, 2)))});
            continue;
        }
        Debug::Log(
            fmt::format("The preference {} in {} holds an unreadable value; it reads as absent", key, path_));
    }
    if (rc != SQLITE_DONE) reason = sqlite3_errmsg(db_);
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE;
}

// Runs a prepared statement once and leaves it ready for reuse. The message is read before the
// reset, while it still describes this step, and clearing the bindings drops the pointers to the
// caller's text. why changes only on failure.
int SqlitePrefStore::Step(sqlite3_stmt* statement, std::string& why) {
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE) why = sqlite3_errmsg(db_);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc;
}

// Makes one attempt at a write, all or nothing. Busy means nothing was applied and the same write
// can be tried again; Failed fills why with a complete console line. The caller must make sure
// that no other thread is using the connection.
SqlitePrefStore::Outcome SqlitePrefStore::Commit(const Write& write, std::string& why) {
    auto apply = [this, &why](const PrefChange& change) {
        if (!change.value) {
            BindText(delete_, 1, change.key);
            return Step(delete_, why);
        }
        const PrefValue& value = *change.value;
        BindText(upsert_, 1, change.key);
        BindText(upsert_, 2, PrefTypeName(TypeOf(value)));
        if (const int* i = std::get_if<int>(&value))
            sqlite3_bind_int(upsert_, 3, *i);
        else if (const float* f = std::get_if<float>(&value))
            sqlite3_bind_double(upsert_, 3, *f);
        else
            BindText(upsert_, 3, std::get<std::string>(value));
        return Step(upsert_, why);
    };
    auto describe = [&write, this](const std::string& reason) {
        if (write.deleteAll) return fmt::format("Could not delete all preferences in {}: {}", path_, reason);
        if (write.changes.size() == 1)
            return fmt::format("Could not {} the preference {} in {}: {}",
                               write.changes[0].value ? "save" : "delete", write.changes[0].key, path_,
                               reason);
        return fmt::format("Could not save {} preferences together in {}: {}", write.changes.size(), path_,
                           reason);
    };
    std::string reason;
    int rc;
    // A single statement is already atomic in SQLite, so it needs no explicit transaction.
    if (!write.deleteAll && write.changes.size() == 1) {
        rc = apply(write.changes[0]);
        if (rc == SQLITE_DONE) return Outcome::Done;
        if (IsBusy(rc)) return Outcome::Busy;
        why = describe(why);
        return Outcome::Failed;
    }
    // IMMEDIATE takes the write lock at the start, so a lock held elsewhere normally shows up
    // here, before any change is applied and with nothing to roll back.
    rc = ExecRc(db_, "BEGIN IMMEDIATE", reason);
    if (IsBusy(rc)) return Outcome::Busy;
    if (rc != SQLITE_OK) {
        why = describe(reason);
        return Outcome::Failed;
    }
    rc = write.deleteAll ? Step(deleteAll_, why) : SQLITE_DONE;
    // Stops at the first failure: if the second of three changes fails, the third is not tried and
    // the rollback undoes the first.
    for (size_t i = 0; rc == SQLITE_DONE && i < write.changes.size(); ++i) rc = apply(write.changes[i]);
    if (rc != SQLITE_DONE) reason = why;
    if (rc == SQLITE_DONE) {
        rc = ExecRc(db_, "COMMIT", reason);
        if (rc == SQLITE_OK) return Outcome::Done;
    }
    std::string ignored;
    // Also needed after a busy COMMIT, which leaves the transaction open; the next BEGIN would
    // fail inside it. The rollback's own message goes to a separate string so that the first error
    // is the one reported.
    ExecRc(db_, "ROLLBACK", ignored);
    if (IsBusy(rc)) return Outcome::Busy;
    why = describe(reason);
    return Outcome::Failed;
}

// True means saved or queued; false means the write failed for a reason other than a lock. The
// direct attempt runs with the mutex held and only while the queue is empty, which keeps it from
// overlapping the writer's use of the connection. Once something waits, later writes go behind it,
// so an older value cannot overwrite a newer one.
bool SqlitePrefStore::Submit(Write write) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (waiting_.empty()) {
        std::string why;
        const Outcome outcome = Commit(write, why);
        if (outcome == Outcome::Done) return true;
        if (outcome == Outcome::Failed) {
            Debug::Log(why);
            return false;
        }
        waitingSince_ = std::chrono::steady_clock::now();
    }
    waiting_.push_back(std::move(write));
    // Started at the first busy write and kept until the destructor, so a run that never meets a
    // lock has no extra thread.
    if (!writer_.joinable()) writer_ = std::thread([this] { WriteWaiting(); });
    wake_.notify_all();
    return true;
}

// The mutex is released during Commit, so callers can go on queueing. The entry stays at the front
// until its attempt is over: the queue is then not empty, and Submit keeps off the connection. A
// busy write stays in front and is retried, which preserves the order; a failed one is dropped and
// its message kept for the main thread.
void SqlitePrefStore::WriteWaiting() {
    // At the end of the run the queue gets a few more seconds, then what is left is lost.
    constexpr std::chrono::seconds kAtQuit{3};
    constexpr std::chrono::milliseconds kRetry{20};
    std::chrono::steady_clock::time_point giveUpAt = std::chrono::steady_clock::time_point::max();
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return quitting_ || !waiting_.empty(); });
        if (waiting_.empty()) return;
        // The maximum time point stands for no deadline. It is replaced once, on the first pass
        // that sees quitting_, so later retries do not extend the limit.
        if (quitting_ && giveUpAt == std::chrono::steady_clock::time_point::max())
            giveUpAt = std::chrono::steady_clock::now() + kAtQuit;
        // Only this thread removes from the queue, and a deque keeps its elements in place.
        const Write& front = waiting_.front();
        lock.unlock();
        std::string why;
        const Outcome outcome = Commit(front, why);
        lock.lock();
        if (outcome == Outcome::Busy) {
            if (std::chrono::steady_clock::now() >= giveUpAt) return;
            // Releases the mutex while it waits. A new write or the destructor's notification can
            // end the pause early, which merely brings the next attempt forward.
            wake_.wait_for(lock, kRetry);
            continue;
        }
        if (outcome == Outcome::Failed) writerLines_.push_back(why);
        waiting_.pop_front();
        wake_.notify_all();
    }
}

// Includes the write the writer is working on, since that leaves the queue only after its attempt.
size_t SqlitePrefStore::WaitingWrites() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return waiting_.size();
}

// True as soon as the queue is empty, at once if nothing waits; false when limit passes first. A
// write that failed for good also leaves the queue, so true does not mean that each one was
// stored.
bool SqlitePrefStore::WaitForWrites(std::chrono::milliseconds limit) {
    std::unique_lock<std::mutex> lock(mutex_);
    return wake_.wait_for(lock, limit, [this] { return waiting_.empty(); });
}

// told_ marks one spell of waiting: the console gets one line when the wait reaches kTellAfter and
// one when the queue is empty again, while the player's note is returned on every call in between.
// A shorter wait goes unmentioned.
std::string SqlitePrefStore::SaveProblem() {
    std::vector<std::string> lines;
    std::string note;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        lines.swap(writerLines_);
        if (!waiting_.empty() && !told_ && std::chrono::steady_clock::now() - waitingSince_ >= kTellAfter) {
            told_ = true;
            lines.push_back(
                fmt::format("Saving is held up: {} is locked by another program; {} changes wait and "
                            "are saved in order when it is free",
                            path_, waiting_.size()));
        } else if (waiting_.empty() && told_) {
            told_ = false;
            lines.push_back(fmt::format("Saving again: the changes that waited are in {}", path_));
        }
        if (told_)
            note =
                "Progress cannot be saved right now: another program has the save file locked. "
                "It is kept and saved as soon as the file is free.";
    }
    // Logged after the mutex is released, so that console output does not hold up the writer.
    for (const std::string& line : lines) Debug::Log(line);
    return note;
}

// The key and value are copied into the write, because it may wait in the queue long after the
// caller's view has gone.
bool SqlitePrefStore::PersistSet(std::string_view key, const PrefValue& value) {
    return Submit({false, {{std::string(key), value}}});
}

bool SqlitePrefStore::PersistDelete(std::string_view key) {
    return Submit({false, {{std::string(key), std::nullopt}}});
}

bool SqlitePrefStore::PersistDeleteAll() { return Submit({true, {}}); }

bool SqlitePrefStore::PersistBatch(const std::vector<PrefChange>& changes) {
    return Submit({false, changes});
}

}  // namespace engine
