// Kills a writer process at random moments in the middle of its stream of writes and checks
// after each kill that the store opens, is intact and holds every acknowledged write.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "tests/engine/prefs/PrefsCrashStream.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

extern char** environ;

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;
using prefs_testing::CrashKey;
using prefs_testing::CrashValue;

struct Round {
    std::vector<long long> acknowledged;
    bool killed = false;  // ended by our SIGKILL, not on its own
    std::string failure;  // why the round could not be run
};

// Starts the writer at `first`, lets it run for `runFor` (counted from its first
// acknowledged write when afterFirstWrite, so that a slow start still ends in the middle of
// the stream), kills it and collects every number it acknowledged before dying. Every wait
// is bounded.
Round RunWriter(const std::string& store, long long first, std::chrono::milliseconds runFor,
                bool afterFirstWrite) {
    Round round;
    int fds[2];
    if (pipe(fds) != 0) {
        round.failure = "pipe failed";
        return round;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    const std::string firstText = std::to_string(first);
    char* argv[] = {const_cast<char*>(PREFS_CRASH_WRITER), const_cast<char*>(store.c_str()),
                    const_cast<char*>(firstText.c_str()), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, PREFS_CRASH_WRITER, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        round.failure = "could not start " PREFS_CRASH_WRITER;
        return round;
    }

    std::string pending;
    bool timing = !afterFirstWrite;
    // False at end of input.
    auto readUntil = [&](Clock::time_point until) {
        char buffer[4096];
        for (;;) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
            if (left <= 0) return true;
            pollfd p{fds[0], POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
            const ssize_t got = read(fds[0], buffer, sizeof buffer);
            if (got <= 0) return false;
            pending.append(buffer, static_cast<size_t>(got));
            size_t end;
            while ((end = pending.find('\n')) != std::string::npos) {
                round.acknowledged.push_back(std::stoll(pending.substr(0, end)));
                pending.erase(0, end + 1);
            }
            if (!timing && !round.acknowledged.empty()) {
                timing = true;
                until = Clock::now() + runFor;
            }
        }
    };

    const bool stillRunning = readUntil(Clock::now() + (timing ? runFor : std::chrono::seconds(10)));
    kill(pid, SIGKILL);
    if (!timing) round.failure = "the writer acknowledged nothing within 10 s";
    // What reached the pipe before the kill was acknowledged; the pipe ends when the writer dies.
    if (stillRunning && readUntil(Clock::now() + std::chrono::seconds(10)))
        round.failure = "the pipe stayed open";
    close(fds[0]);

    int status = 0;
    const auto giveUp = Clock::now() + std::chrono::seconds(10);
    pid_t done = 0;
    while ((done = waitpid(pid, &status, WNOHANG)) == 0 && Clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (done != pid)
        round.failure = "the writer did not end";
    else
        round.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    if (done == pid && !round.killed)
        round.failure = "the writer ended on its own with status " + std::to_string(WEXITSTATUS(status));
    return round;
}

std::string IntegrityCheck(const std::string& path) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return result;
}

TEST(PrefsCrashTest, AKilledWriterKeepsEveryAcknowledgedWrite) {
    prefs_testing::TempDir dir;
    const std::string path = dir.File("data/prefs.sqlite");
    Random::InitState(6021);

    std::map<std::string, PrefValue> expected;
    long long next = 0;
    for (int r = 0; r < 40; ++r) {
        SCOPED_TRACE(testing::Message() << "round " << r << ", writes from " << next);
        // Every fifth kill lands while the writer starts, opens or (the first time) creates
        // the store; the others in the middle of its writes.
        const bool duringStart = r % 5 == 0;
        const auto runFor =
            std::chrono::milliseconds(duringStart ? Random::Range(0, 15) : Random::Range(0, 40));
        const Round round = RunWriter(path, next, runFor, !duringStart);
        ASSERT_EQ(round.failure, "");
        ASSERT_TRUE(round.killed);

        long long last = next - 1;
        for (long long n : round.acknowledged) {
            ASSERT_EQ(n, last + 1) << "acknowledged out of order";
            expected[CrashKey(n)] = CrashValue(n);
            last = n;
        }
        // The write after the last acknowledged one may or may not have landed.
        const long long inFlight = last + 1;

        // A writer killed before it created the store leaves none, and acknowledged nothing.
        if (std::filesystem::exists(path))
            ASSERT_EQ(IntegrityCheck(path), "ok");
        else
            ASSERT_TRUE(expected.empty());
        std::string error;
        auto store = SqlitePrefStore::Open(path, error);
        ASSERT_NE(store, nullptr) << error;
        for (const PrefEntry& e : store->Entries()) {
            SCOPED_TRACE(e.key);
            auto want = expected.find(e.key);
            const bool isInFlight = e.key == CrashKey(inFlight) && e.value == CrashValue(inFlight);
            EXPECT_TRUE(isInFlight || (want != expected.end() && want->second == e.value))
                << "holds " << testing::PrintToString(e.value) << ", last acknowledged "
                << (want == expected.end() ? "nothing" : testing::PrintToString(want->second));
            if (isInFlight) expected[e.key] = e.value;
        }
        EXPECT_EQ(store->Entries().size(), expected.size());
        next = inFlight + 1;
    }
}

}  // namespace
}  // namespace engine
