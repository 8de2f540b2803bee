#pragma once
// The native store: one SQLite file in WAL mode holding the table
//   prefs (key TEXT PRIMARY KEY, type TEXT 'int' | 'float' | 'string', value).
//
// Every change is its own transaction, committed before the setter returns. WAL with
// synchronous=NORMAL hands each commit to the operating system before returning, so a
// killed process keeps every write that returned and the file stays consistent; only a
// power cut or system crash can lose the latest commits (and even then never corrupts).
// An fsync per write (synchronous=FULL) would guard against that too, but at a cost of
// milliseconds per coin picked up.
#include <memory>
#include <string>

#include "engine/prefs/PrefStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqlitePrefStore final : public PrefStore {
public:
    // The store in the file at path, created with its parent folders when the file does
    // not exist. Null when the file cannot be opened or is not a store: error then holds
    // one line naming the file and why, and an existing file is left as it was.
    static std::unique_ptr<SqlitePrefStore> Open(const std::string& path, std::string& error);

    // $XDG_DATA_HOME/geargate/prefs.sqlite, else ~/.local/share/geargate/prefs.sqlite;
    // empty when neither variable gives a folder.
    static std::string DefaultPath();

    // Marks a file as ours; checked in the header before SQLite opens the file.
    static constexpr int kApplicationId = 0x47475046;
    static constexpr int kSchemaVersion = 1;

    ~SqlitePrefStore() override;
    const std::string& path() const { return path_; }
    std::string Source() const override { return path_; }

protected:
    bool PersistSet(std::string_view key, const PrefValue& value) override;
    bool PersistDelete(std::string_view key) override;
    bool PersistDeleteAll() override;
    // BEGIN IMMEDIATE ... COMMIT, rolled back when any change fails.
    bool PersistBatch(const std::vector<PrefChange>& changes) override;

private:
    SqlitePrefStore(std::string path, sqlite3* db) : path_(std::move(path)), db_(db) {}
    bool Prepare(std::string& reason);
    bool LoadRows(std::string& reason);
    // Steps a write; false with a console line saying what could not be done.
    bool Run(sqlite3_stmt* statement, std::string_view what);

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
};

}  // namespace engine
