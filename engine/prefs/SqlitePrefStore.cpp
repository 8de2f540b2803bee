#include "engine/prefs/SqlitePrefStore.h"

#include <sqlite3.h>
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

constexpr const char* kCreateTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID";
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
    unsigned char header[100];
    const size_t got = std::fread(header, 1, sizeof header, file);
    std::fclose(file);
    if (got < sizeof header || std::memcmp(header, "SQLite format 3", 16) != 0) {
        error = NotAStore(path, "not an SQLite database");
        return false;
    }
    const uint32_t applicationId = (uint32_t{header[68]} << 24) | (uint32_t{header[69]} << 16) |
                                   (uint32_t{header[70]} << 8) | uint32_t{header[71]};
    if (applicationId != static_cast<uint32_t>(SqlitePrefStore::kApplicationId)) {
        error = NotAStore(path, "an SQLite database of another application");
        return false;
    }
    return true;
}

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
    if (!parent.empty() && !fs::create_directories(parent, ec) && ec) {
        why = fmt::format("cannot create the folder {}: {}", parent.string(), ec.message());
        return false;
    }
    const std::string temp = path + ".new";
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) RemoveQuietly(temp + suffix);

    sqlite3* db = nullptr;
    if (sqlite3_open_v2(temp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        why = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return false;
    }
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

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()),
                      SQLITE_STATIC);
}

}  // namespace

std::unique_ptr<SqlitePrefStore> SqlitePrefStore::Open(const std::string& path, std::string& error) {
    if (path.empty()) {
        error = CannotOpen(path, "no file name given");
        return nullptr;
    }
    std::error_code ec;
    fs::file_status status = fs::status(path, ec);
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
        status = fs::status(path, ec);
    }
    if (fs::is_directory(status)) {
        error = NotAStore(path, "it is a folder");
        return nullptr;
    }
    if (!CheckHeader(path, error)) return nullptr;

    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        error = CannotOpen(path, db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        return nullptr;
    }
    std::unique_ptr<SqlitePrefStore> store(new SqlitePrefStore(path, db));
    if (sqlite3_db_readonly(db, "main") == 1) {
        error = CannotOpen(path, "the file is read-only, so progress could not be saved");
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    // Another process between its own commits holds the lock for microseconds.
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
    if (!Exec(db, "PRAGMA synchronous = NORMAL", why) || !store->Prepare(why)) {
        error = CannotOpen(path, why);
        return nullptr;
    }
    if (!store->LoadRows(why)) {
        error = CannotOpen(path, why);
        return nullptr;
    }
    return store;
}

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

SqlitePrefStore::~SqlitePrefStore() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(delete_);
    sqlite3_finalize(deleteAll_);
    sqlite3_close(db_);
}

bool SqlitePrefStore::Prepare(std::string& reason) {
    const bool ok =
        sqlite3_prepare_v2(db_, kUpsert, -1, &upsert_, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &delete_, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db_, "DELETE FROM prefs", -1, &deleteAll_, nullptr) == SQLITE_OK;
    if (!ok) reason = sqlite3_errmsg(db_);
    return ok;
}

bool SqlitePrefStore::LoadRows(std::string& reason) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &statement, nullptr) != SQLITE_OK) {
        reason = sqlite3_errmsg(db_);
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        // Asked before any column is read as text, which may convert it.
        const int keyType = sqlite3_column_type(statement, 0), typeType = sqlite3_column_type(statement, 1);
        const int valueType = sqlite3_column_type(statement, 2);
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(statement, 0)));
        // A key written as a BLOB reads as the same text as the real key and would shadow it;
        // a BLOB type or value is none of the game's.
        if (keyType != SQLITE_TEXT) {
            Debug::Log(fmt::format("The preference key {} in {} is stored as a BLOB; its row is ignored", key,
                                   path_));
            continue;
        }
        if (typeType == SQLITE_BLOB || valueType == SQLITE_BLOB) {
            Debug::Log(fmt::format("The preference {} in {} holds a BLOB; it reads as absent", key, path_));
            continue;
        }
        const auto* typeText = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
        const std::optional<PrefType> type = ParsePrefType(typeText ? typeText : "");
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

bool SqlitePrefStore::Run(sqlite3_stmt* statement, std::string_view what) {
    const int rc = sqlite3_step(statement);
    const std::string why = rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(db_);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc == SQLITE_DONE) return true;
    Debug::Log(fmt::format("Could not {} in {}: {}", what, path_, why));
    return false;
}

bool SqlitePrefStore::PersistSet(std::string_view key, const PrefValue& value) {
    BindText(upsert_, 1, key);
    BindText(upsert_, 2, PrefTypeName(TypeOf(value)));
    if (const int* i = std::get_if<int>(&value))
        sqlite3_bind_int(upsert_, 3, *i);
    else if (const float* f = std::get_if<float>(&value))
        sqlite3_bind_double(upsert_, 3, *f);
    else
        BindText(upsert_, 3, std::get<std::string>(value));
    return Run(upsert_, fmt::format("save the preference {}", key));
}

bool SqlitePrefStore::PersistDelete(std::string_view key) {
    BindText(delete_, 1, key);
    return Run(delete_, fmt::format("delete the preference {}", key));
}

bool SqlitePrefStore::PersistDeleteAll() { return Run(deleteAll_, "delete all preferences"); }

bool SqlitePrefStore::PersistBatch(const std::vector<PrefChange>& changes) {
    std::string why;
    if (!Exec(db_, "BEGIN IMMEDIATE", why)) {
        Debug::Log(fmt::format("Could not start saving {} preferences together in {}: {}", changes.size(),
                               path_, why));
        return false;
    }
    bool ok = true;
    for (const PrefChange& change : changes)
        if (!(change.value ? PersistSet(change.key, *change.value) : PersistDelete(change.key))) {
            ok = false;
            break;
        }
    if (ok && Exec(db_, "COMMIT", why)) return true;
    if (ok)
        Debug::Log(
            fmt::format("Could not save {} preferences together in {}: {}", changes.size(), path_, why));
    Exec(db_, "ROLLBACK", why);
    return false;
}

}  // namespace engine
