/*
 * Exercises the SQLite preference store through real files in scratch folders: what survives
 * reopening, which files are refused, how damaged rows read, and how the store behaves beside
 * other processes. Most tests write through the store, close it by ending a scope, and look again
 * through a new store or plain SQLite, so that the answer comes from the file. The helpers open a
 * store, run raw statements and list a folder. The last two tests need a strict order of steps,
 * since they depend on who holds which lock at each moment.
 */
#include "engine/prefs/SqlitePrefStore.h"

#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <limits>
#include <set>
#include <thread>

#include <gtest/gtest.h>

#include "tests/engine/prefs/PrefsTestSupport.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using prefs_testing::ReadBytes;
using prefs_testing::TempDir;
using prefs_testing::WriteBytes;

// Uses EXPECT because ASSERT needs a function that returns void. On failure the test goes on with
// a null pointer, so callers that keep the store assert on it first.
std::unique_ptr<SqlitePrefStore> OpenOk(const std::string& path) {
    std::string error;
    auto store = SqlitePrefStore::Open(path, error);
    EXPECT_NE(store, nullptr) << error;
    return store;
}

// Runs statements on a file with plain SQLite, as another program would.
void RawSql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    // Plain sqlite3_open creates a missing file, which the cases that build a foreign database
    // from nothing depend on.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
    // SQLite allocates the message, so it has to be freed by SQLite; with no error it is null and
    // this does nothing.
    sqlite3_free(message);
    sqlite3_close(db);
}

// Returns the first column of the first row as text, or "" when the file cannot be opened, the
// statement fails or there is no row.
std::string RawQuery(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    std::string out;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
            out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return out;
}

// Gives bare names in sorted order and does not descend into subfolders, so two listings can be
// compared directly.
std::set<std::string> Listing(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
}

TEST(SqlitePrefStoreTest, KeepsEveryValueAcrossReopening) {
    TempDir dir;
    // Neither folder exists yet, so opening has to create both.
    const std::string path = dir.File("new/folders/prefs.sqlite");
    // The explicit length keeps the NUL and the "b"; without it the string would end after "a".
    const std::string withNul("a\0b", 3);
    {
        auto store = OpenOk(path);
        ASSERT_NE(store, nullptr);
        store->SetInt("CurrentLevelIndex", 3);
        store->SetInt("min", std::numeric_limits<int>::min());
        store->SetInt("max", std::numeric_limits<int>::max());
        store->SetFloat("money", 1234.56f);
        // The smallest denormal and the largest magnitude would show any loss of precision or
        // range on the way through the file.
        store->SetFloat("tiny", std::numeric_limits<float>::denorm_min());
        store->SetFloat("huge", -std::numeric_limits<float>::max());
        // SQLite turns a bound NaN into NULL, so this value tests that the store keeps it in some
        // other way.
        store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store->SetString("01_BMW_upgrades", R"({"SpeedLevel":2,"HandlingLevel":0,"AccelerationLevel":1})");
        store->SetString("empty", "");
        // Quotes and SQL text would break a statement put together by pasting, but are harmless as
        // bound values.
        store->SetString("unicode \xc3\xa9", "\xe2\x82\xac 'quoted' \"; DROP TABLE prefs; --");
        store->SetString(withNul, withNul);
        // The second write changes the type as well as the value; a single string entry must
        // remain.
        store->SetInt("retyped", 1);
        store->SetString("retyped", "now a string");
        store->SetInt("deleted", 9);
        store->DeleteKey("deleted");
    }
    // Listed in the byte order of the keys, digits before capitals before small letters, because
    // Entries() is compared by position. NaN is left out since it does not equal itself; it
    // accounts for the extra entry in the size check and is tested on its own.
    const std::vector<PrefEntry> want = {
        {std::string("01_BMW_upgrades"),
         std::string(R"({"SpeedLevel":2,"HandlingLevel":0,"AccelerationLevel":1})")},
        {"CurrentLevelIndex", 3},
        {withNul, withNul},
        {"empty", std::string()},
        {"huge", -std::numeric_limits<float>::max()},
        {"max", std::numeric_limits<int>::max()},
        {"min", std::numeric_limits<int>::min()},
        {"money", 1234.56f},
        {"retyped", std::string("now a string")},
        {"tiny", std::numeric_limits<float>::denorm_min()},
        {"unicode \xc3\xa9", std::string("\xe2\x82\xac 'quoted' \"; DROP TABLE prefs; --")},
    };
    {
        auto store = OpenOk(path);
        ASSERT_NE(store, nullptr);
        std::vector<PrefEntry> got = store->Entries();
        ASSERT_EQ(got.size(), want.size() + 1);
        EXPECT_TRUE(std::isnan(store->GetFloat("nan")));
        // Taking "nan" out lines the remaining entries up with the expected list.
        got.erase(std::find_if(got.begin(), got.end(), [](const PrefEntry& e) { return e.key == "nan"; }));
        for (size_t i = 0; i < want.size(); ++i) {
            SCOPED_TRACE(want[i].key);
            EXPECT_EQ(got[i].key, want[i].key);
            EXPECT_EQ(got[i].value, want[i].value);
        }
        store->DeleteAll();
    }
    // The temporary store closes at the end of this statement, so the folder listing below sees
    // the state after a clean close.
    EXPECT_TRUE(OpenOk(path)->Entries().empty());
    // Closing checkpoints the log, and creation leaves nothing of its own behind.
    // The lock file stays: removing it could let two processes lock two different files.
    EXPECT_EQ(Listing(dir.path() / "new/folders"),
              (std::set<std::string>{"prefs.sqlite", "prefs.sqlite.lock"}));
    // WAL mode is recorded in the database file, so another connection can report it. This comes
    // after the listing because opening a WAL database can create side files of its own.
    EXPECT_EQ(RawQuery(path, "PRAGMA journal_mode"), "wal");
}

TEST(SqlitePrefStoreTest, CreationIgnoresWhatAnInterruptedOneLeftBehind) {
    TempDir dir;
    const std::string path = dir.File("prefs.sqlite");
    {
        // A log of a store that was deleted while its process had been killed.
        auto old = OpenOk(path);
        ASSERT_NE(old, nullptr);
        old->SetInt("old", 1);
        // Copied while the store is open, because closing the last connection removes the log.
        fs::copy_file(path + "-wal", dir.File("saved-wal"));
    }
    fs::remove(path);
    // The old log now lies beside no database. If creation left it there, SQLite could try to
    // apply it to the new file.
    fs::copy_file(dir.File("saved-wal"), path + "-wal");
    fs::remove(dir.File("saved-wal"));
    // Plays the part of a half-made database from a creation that was cut short.
    WriteBytes(path + ".new", "half made");
    {
        auto store = OpenOk(path);
        ASSERT_NE(store, nullptr);
        // Neither the key from the old log nor the junk in the leftover file may show up in the
        // new store.
        EXPECT_TRUE(store->Entries().empty());
        store->SetInt("new", 2);
    }
    EXPECT_EQ(RawQuery(path, "PRAGMA integrity_check"), "ok");
    EXPECT_EQ(OpenOk(path)->Entries().size(), 1u);
}

TEST(SqlitePrefStoreTest, RefusesFilesThatAreNotAStoreAndLeavesThemAsTheyWere) {
    TempDir dir;
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        const char* why;
    };
    // The application id sits in the database header and is how the store tells its own files from
    // others. The next strings combine it with a wrong layout, a newer version or no table, so
    // that each case gets past the id check and fails on a later one.
    const std::string ourId =
        "PRAGMA application_id = " + std::to_string(SqlitePrefStore::kApplicationId) + ";";
    const std::string ourTable =
        "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID;";
    const std::string otherLayout =
        ourId + "PRAGMA user_version = 1; CREATE TABLE prefs (name TEXT, data BLOB);";
    const std::string newer = ourId + "PRAGMA user_version = 2;" + ourTable;
    const std::string noTable = ourId + "PRAGMA user_version = 1;";
    // Each case builds its file and names a piece of the expected message. SQLite itself accepts a
    // zero-length file as a new database, so the "empty" case checks that the store is stricter.
    const Case cases[] = {
        {"text", [](const std::string& p) { WriteBytes(p, "money=100\n"); }, "not an SQLite database"},
        {"empty", [](const std::string& p) { WriteBytes(p, ""); }, "not an SQLite database"},
        {"binary", [](const std::string& p) { WriteBytes(p, std::string(4096, '\x5a')); },
         "not an SQLite database"},
        {"another application's database",
         [](const std::string& p) { RawSql(p, "CREATE TABLE prefs (key TEXT PRIMARY KEY, type, value);"); },
         "another application"},
        {"our id without the table", [&](const std::string& p) { RawSql(p, noTable.c_str()); },
         "no prefs table"},
        {"our id with another table layout", [&](const std::string& p) { RawSql(p, otherLayout.c_str()); },
         "no prefs table"},
        {"a newer layout version", [&](const std::string& p) { RawSql(p, newer.c_str()); },
         "layout version is 2"},
        // Its cells run off the end of the table's page: the check reports several lines.
        {"a damaged table page",
         [](const std::string& p) {
             {
                 // The inner scope closes the store first, so that the rows are moved from the log
                 // into the main file before its bytes are read.
                 std::string error;
                 auto store = SqlitePrefStore::Open(p, error);
                 ASSERT_NE(store, nullptr) << error;
                 store->SetFloat("money", 5.0f);
                 store->SetInt("LoopingLevelIndex", 3);
                 store->SetString("ownedCars", "AQEAAAA=");
             }
             std::string bytes = ReadBytes(p);
             // Two pages of 4096 bytes, the second holding the table. A different size would mean
             // that the bytes overwritten next are not the ones intended.
             ASSERT_EQ(bytes.size(), 8192u);
             // SQLite fills a page with cells from its end, so this hits row data: offsets 7992 up
             // to 8172 of 8192.
             std::fill(bytes.end() - 200, bytes.end() - 20, 'A');
             WriteBytes(p, bytes);
         },
         "it is damaged: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.File(std::string(c.name) + ".sqlite");
        c.make(path);
        // The bytes and the listing are taken before opening, so that a refusal that alters the
        // file or leaves a lock, log or temporary file behind is caught.
        const std::string before = ReadBytes(path);
        const std::set<std::string> filesBefore = Listing(dir.path());

        std::string error;
        EXPECT_EQ(SqlitePrefStore::Open(path, error), nullptr);
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
        // The message must stay on one line even when the integrity check reports several.
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        EXPECT_EQ(ReadBytes(path), before);
        EXPECT_EQ(Listing(dir.path()), filesBefore);
    }

    SCOPED_TRACE("a folder");
    std::string error;
    EXPECT_EQ(SqlitePrefStore::Open(dir.path().string(), error), nullptr);
    EXPECT_NE(error.find("is a folder"), std::string::npos) << error;
}

TEST(SqlitePrefStoreTest, AnUnreadableRowReadsAsAbsentWithOneLine) {
    TempDir dir;
    const std::string path = dir.File("prefs.sqlite");
    {
        auto store = OpenOk(path);
        ASSERT_NE(store, nullptr);
        store->SetInt("good", 1);
    }
    // Three rows that the store cannot turn into values: text under the int type, 2^32, which does
    // not fit an int, and a type name it does not know.
    RawSql(path,
           "INSERT INTO prefs VALUES ('textAsInt', 'int', 'seven'), ('tooBig', 'int', 4294967296), "
           "('unknownType', 'bool', 1);");
    // The capture starts before the store opens, so lines logged during opening are counted too.
    testing_support::LogCapture log;
    auto store = OpenOk(path);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->Entries().size(), 1u);
    EXPECT_EQ(store->GetInt("good"), 1);
    EXPECT_EQ(log.Lines().size(), 3u);
    // The row is still there for anyone who looks, until the game writes the key again.
    EXPECT_EQ(RawQuery(path, "SELECT value FROM prefs WHERE key = 'textAsInt'"), "seven");
}

TEST(SqlitePrefStoreTest, DefaultPathFollowsTheDataHome) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* want;
    };
    // An empty or relative XDG_DATA_HOME counts as unset and falls back to the home folder. With
    // neither variable there is no path, and the result is empty.
    const Case cases[] = {
        {"/data", "/home/u", "/data/geargate/prefs.sqlite"},
        {nullptr, "/home/u", "/home/u/.local/share/geargate/prefs.sqlite"},
        {"", "/home/u", "/home/u/.local/share/geargate/prefs.sqlite"},
        {"relative/data", "/home/u", "/home/u/.local/share/geargate/prefs.sqlite"},
        {nullptr, nullptr, ""},
    };
    const char* oldXdg = getenv("XDG_DATA_HOME");
    const char* oldHome = getenv("HOME");
    // Copied at once, because the pointers from getenv may not survive the setenv calls below.
    const std::string savedXdg = oldXdg ? oldXdg : "";
    const std::string savedHome = oldHome ? oldHome : "";
    auto put = [](const char* name, const char* value) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)"));
        put("XDG_DATA_HOME", c.xdg);
        put("HOME", c.home);
        EXPECT_EQ(SqlitePrefStore::DefaultPath(), c.want);
    }
    // The old pointers are only tested for null here, which keeps a variable that was unset apart
    // from one that was empty.
    put("XDG_DATA_HOME", oldXdg ? savedXdg.c_str() : nullptr);
    put("HOME", oldHome ? savedHome.c_str() : nullptr);
}

// One game per store: while a process has the store open, a second one is refused with one line
// naming the file; the kernel drops the lock with a killed process, so the next start opens it.
TEST(SqlitePrefStoreTest, ASecondProcessIsRefusedUntilTheFirstEnds) {
    TempDir dir;
    const std::string path = dir.File("prefs.sqlite");
    // Creates the file and closes it again within the statement, so that the child inherits no
    // open store or lock through the fork.
    OpenOk(path)->SetInt("Money", 1);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child reports whether it could open the store and then sleeps with it open until it is
    // killed. It must not return from here, or it would carry on running the tests as a second
    // copy.
    if (child == 0) {
        std::string error;
        auto store = SqlitePrefStore::Open(path, error);
        const char answer = store ? '1' : '0';
        if (write(ready[1], &answer, 1) != 1) _exit(3);
        for (;;) pause();
    }
    char answer = 0;
    // Blocks until the child has answered, so the refusal below is tested only once the child
    // holds the store.
    ASSERT_EQ(read(ready[0], &answer, 1), 1);
    ASSERT_EQ(answer, '1');
    std::string error;
    EXPECT_EQ(SqlitePrefStore::Open(path, error), nullptr);
    EXPECT_EQ(error, "The preference store " + path + " is in use by another GearGate process (it holds " +
                         path + ".lock); close that one first");
    kill(child, SIGKILL);
    // SIGKILL runs no destructors, so only the kernel can release the lock. Waiting for the child
    // makes sure that has happened before the store is opened again.
    waitpid(child, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    auto store = OpenOk(path);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("Money"), 1);
}

// Another program holding the write lock: writes are queued without waiting out a long time-out,
// the player is told once, and when the lock goes every single change and every batch lands
// whole and in the order made.
TEST(SqlitePrefStoreTest, WritesMetByALockLandInOrderWhenItGoes) {
    TempDir dir;
    const std::string path = dir.File("prefs.sqlite");
    auto store = OpenOk(path);
    ASSERT_NE(store, nullptr);
    // Every write of a row, in the order it reached the file.
    RawSql(path,
           "CREATE TABLE writes (n INTEGER PRIMARY KEY, key, value);"
           "CREATE TRIGGER logInsert AFTER INSERT ON prefs BEGIN INSERT INTO writes (key, value) VALUES "
           "(new.key, new.value); END;"
           "CREATE TRIGGER logUpdate AFTER UPDATE ON prefs BEGIN INSERT INTO writes (key, value) VALUES "
           "(new.key, new.value); END;");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // Takes the write lock right away. In WAL mode others can still read, so the row count can be
    // checked while writes are blocked.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    testing_support::LogCapture log;
    std::vector<std::pair<std::string, int>> want;
    for (int i = 1; i <= 20; ++i) {
        EXPECT_TRUE(store->SetInt("coin", i));
        want.emplace_back("coin", i);
        // After every fifth coin comes a batch of two: at i = 5 it holds money 5 and level 1. In
        // all that makes 20 single changes and 4 batches, or 28 rows in the expected list.
        if (i % 5 == 0) {
            store->BeginBatch();
            store->SetInt("money", i);
            store->SetInt("level", i / 5);
            EXPECT_TRUE(store->CommitBatch());
            want.emplace_back("money", i);
            want.emplace_back("level", i / 5);
        }
    }
    // A batch waits as one entry, hence 20 + 4 = 24 and not 28.
    EXPECT_EQ(store->WaitingWrites(), 24u);
    // Reads answer with the queued value, 20 / 5 = 4, although the file does not have it yet.
    EXPECT_EQ(store->GetInt("level"), 4);
    EXPECT_EQ(store->SaveProblem(), "");
    // The store stays silent about a hold-up until kTellAfter has passed; the extra 50 ms put the
    // next call clearly beyond it.
    std::this_thread::sleep_for(SqlitePrefStore::kTellAfter + std::chrono::milliseconds(50));
    const std::string note = store->SaveProblem();
    EXPECT_NE(note.find("cannot be saved right now"), std::string::npos);
    // Asking again returns the same note and must not log a second line, which the comparison
    // below would show.
    EXPECT_EQ(store->SaveProblem(), note);
    const auto told = log.Lines();
    EXPECT_EQ(told,
              (std::vector<std::string>{"Saving is held up: " + path +
                                        " is locked by another program; 24 changes wait and are saved in "
                                        "order when it is free"}));
    // Nothing reached the file while it was locked.
    EXPECT_EQ(RawQuery(path, "SELECT count(*) FROM writes"), "0");

    // Releases the write lock, after which the queue can drain.
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    ASSERT_TRUE(store->WaitForWrites(std::chrono::seconds(10)));
    EXPECT_EQ(store->SaveProblem(), "");
    EXPECT_TRUE(log.Contains("Saving again: the changes that waited are in " + path));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* rows = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT key, value FROM writes ORDER BY n", -1, &rows, nullptr),
              SQLITE_OK);
    std::vector<std::pair<std::string, int>> got;
    // An insert and an update each log one row through the triggers, so the list shows repeated
    // writes of "coin" one by one, and a lost, merged or reordered change would make it differ.
    while (sqlite3_step(rows) == SQLITE_ROW)
        got.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(rows, 0)),
                         sqlite3_column_int(rows, 1));
    sqlite3_finalize(rows);
    sqlite3_close(db);
    EXPECT_EQ(got, want);
    // Back to writing at once.
    EXPECT_TRUE(store->SetInt("coin", 21));
    EXPECT_EQ(store->WaitingWrites(), 0u);
    // Closes the store first, so that the last value is read from the file by a new one.
    store.reset();
    EXPECT_EQ(OpenOk(path)->GetInt("coin"), 21);
}

}  // namespace
}  // namespace engine
