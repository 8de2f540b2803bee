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
//
// One game per store: the store holds an advisory lock (flock) on FILE.lock beside the file
// while it is open, so a second process on the same file refuses to open it. The kernel drops
// the lock with its process, so a killed game leaves no stale lock.
//
// Another program holding the file's write lock (a backup, the sqlite3 shell) never holds a
// frame for long: a write waits a few milliseconds for it, then goes to a queue that a thread
// of the store writes in order, each batch whole, as soon as the lock is free. Later changes
// join the queue behind it, so what is on disk is always a prefix of what was written.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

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

    // How long a write waits for another program's lock before it is queued.
    static constexpr int kBusyMilliseconds = 3;
    // How long the queue may wait before the player is told that saving is held up.
    static constexpr std::chrono::milliseconds kTellAfter{2000};

    // Writes what still waits (for at most a few seconds while the file stays locked).
    ~SqlitePrefStore() override;
    const std::string& path() const { return path_; }
    std::string Source() const override { return path_; }
    std::string SaveProblem() override;

    // Changes (single ones and batches) waiting for the file's lock.
    size_t WaitingWrites() const;
    // Waits until nothing waits or the time is up; true when nothing waits.
    bool WaitForWrites(std::chrono::milliseconds limit);

protected:
    bool PersistSet(std::string_view key, const PrefValue& value) override;
    bool PersistDelete(std::string_view key) override;
    bool PersistDeleteAll() override;
    // BEGIN IMMEDIATE ... COMMIT, rolled back when any change fails.
    bool PersistBatch(const std::vector<PrefChange>& changes) override;

private:
    // One transaction: a change, a batch, or deleting every key.
    struct Write {
        bool deleteAll = false;
        std::vector<PrefChange> changes;
    };
    enum class Outcome { Done, Busy, Failed };

    SqlitePrefStore(std::string path, sqlite3* db, int lockFd)
        : path_(std::move(path)), db_(db), lockFd_(lockFd) {}
    bool Prepare(std::string& reason);
    bool LoadRows(std::string& reason);
    // Writes now, or queues behind what already waits. False only when the write failed for
    // another reason than the lock (a console line says why).
    bool Submit(Write write);
    // Runs the write as one transaction; a failure other than the lock is described in why.
    Outcome Commit(const Write& write, std::string& why);
    int Step(sqlite3_stmt* statement, std::string& why);
    void WriteWaiting();

    std::string path_;
    sqlite3* db_ = nullptr;
    int lockFd_ = -1;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;

    // The queue. While it holds anything only the writer thread uses the connection; while
    // it is empty only the main thread does, under the mutex.
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Write> waiting_;
    std::chrono::steady_clock::time_point waitingSince_;
    std::vector<std::string> writerLines_;  // for the main thread's console
    bool quitting_ = false;
    bool told_ = false;
    std::thread writer_;
};

}  // namespace engine
