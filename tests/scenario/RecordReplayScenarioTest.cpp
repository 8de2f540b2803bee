// A session recorded with --record and played back with --replay: the same inputs give the same
// state hash every second, a changed input changes them from its frame on (and the replay names
// the state values that differ), and a replay kept in
// the fixtures plays back to the hashes it was recorded with on every build. A change of the
// game's behaviour made on purpose re-records that replay in the same commit:
// GEARGATE_RECORD=1 build/release/tests/scenario/scenario_tests --gtest_filter='RecordReplay*'
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tests/scenario/GameProcess.h"

using nlohmann::json;
using scenario::GameProcess;

namespace {

std::vector<std::string> ReadLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

void WriteLines(const std::string& path, const std::vector<std::string>& lines) {
    std::ofstream out(path, std::ios::trunc);
    for (const std::string& line : lines) out << line << '\n';
}

// The per-second hashes a replay file holds, as "frame hash".
std::vector<std::string> RecordedHashes(const std::string& path) {
    std::vector<std::string> hashes;
    for (const std::string& line : ReadLines(path)) {
        const json j = json::parse(line);
        if (j.contains("hash"))
            hashes.push_back(std::to_string(j["frame"].get<int>()) + " " + j["hash"].get<std::string>());
    }
    return hashes;
}

struct Playback {
    int exitCode = -1;
    std::vector<std::string> hashes;  // "frame hash", one a second of game time
    std::string report;               // standard error
};

Playback Replay(const std::string& path) {
    Playback p;
    const std::string errors = path + ".stderr";
    const std::string cmd = "'" + GameProcess::BinaryPath() + "' --replay '" + path + "' 2>'" + errors + "'";
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return p;
    std::string text;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    const int status = pclose(pipe);
    p.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        const json j = json::parse(text.substr(start, end - start));
        if (!j.contains("end"))
            p.hashes.push_back(std::to_string(j["frame"].get<int>()) + " " + j["hash"].get<std::string>());
    }
    for (const std::string& line : ReadLines(errors)) p.report += line + '\n';
    std::remove(errors.c_str());
    return p;
}

// A short session: the run started, the car steered left through the first gates, then right.
void RecordSession(const std::string& path) {
    GameProcess game({"--seed", "5", "--record", path});
    game.Step(440);
    game.Send({{"cmd", "ads"}, {"fill", true}, {"latency", 0.1}, {"viewer", "watch"}});
    for (const char* phase : {"began", "ended"}) {
        game.Send({{"cmd", "touch"}, {"phase", phase}, {"x", 540}, {"y", 1300}});
        game.Step(1);
    }
    for (const auto& [phase, x] :
         {std::pair{"began", 540}, std::pair{"moved", 400}, std::pair{"moved", 700}}) {
        game.Send({{"cmd", "touch"}, {"phase", phase}, {"x", x}, {"y", 1300}});
        game.Step(phase == std::string("began") ? 1 : 300);
    }
    EXPECT_EQ(game.Send({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(game.Finish(), 0);
}

std::string TempPath(const char* name) {
    return ::testing::TempDir() + "/geargate_" + name + "_" + std::to_string(getpid()) + ".jsonl";
}

TEST(RecordReplayScenario, AReplayReproducesItsHashesAndAChangedInputChangesThem) {
    const std::string recorded = TempPath("recorded");
    RecordSession(recorded);
    const std::vector<std::string> want = RecordedHashes(recorded);
    ASSERT_GE(want.size(), 16u) << "one hash per second of the session";

    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const Playback p = Replay(recorded);
        EXPECT_EQ(p.exitCode, 0);
        EXPECT_EQ(p.hashes, want);
    }

    // The finger held 20 pixels further left on the first steer: the seconds before it keep
    // their hashes, the ones after it differ and the replay says it diverged.
    std::vector<std::string> lines = ReadLines(recorded);
    int changedFrame = -1;
    for (std::string& line : lines) {
        const size_t at = line.find("\"position\":[400.0,");
        if (at == std::string::npos) continue;
        line.replace(at, 18, "\"position\":[380.0,");
        if (changedFrame < 0) changedFrame = json::parse(line)["frame"].get<int>();
    }
    ASSERT_GT(changedFrame, 0) << "the recording holds the steer";
    const std::string changed = TempPath("changed");
    WriteLines(changed, lines);
    const Playback p = Replay(changed);
    EXPECT_EQ(p.exitCode, 1);
    // The report names the first differing frame and the state values behind it: the car's
    // place across the road, with both sides' values.
    EXPECT_NE(p.report.find("replay diverges at frame"), std::string::npos) << p.report;
    EXPECT_NE(p.report.find("/runner/offsetX: "), std::string::npos) << p.report;
    EXPECT_NE(p.report.find(", recorded "), std::string::npos) << p.report;
    ASSERT_EQ(p.hashes.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        const int frame = std::stoi(want[i]);
        if (frame <= changedFrame) {
            EXPECT_EQ(p.hashes[i], want[i]);
        } else if (frame > changedFrame + 60) {
            EXPECT_NE(p.hashes[i], want[i]) << "frame " << frame;
        }
    }
    std::remove(recorded.c_str());
    std::remove(changed.c_str());
}

// A full-screen advert holds the game while the host's frames go on; a person taps its close
// button. The replay holds and closes it on the same frames.
TEST(RecordReplayScenario, AReplayHoldsTheGameUnderAnAdvertAsTheSessionDid) {
    const std::string recorded = TempPath("advert");
    {
        GameProcess game({"--seed", "4", "--record", recorded});
        game.Step(120);
        ASSERT_EQ(
            game.Send({{"cmd", "ads"}, {"viewer", "person"}, {"show", "interstitial"}, {"length", 3}})["ok"],
            true);
        game.Step(240);
        for (const char* phase : {"began", "ended"}) {
            game.Send({{"cmd", "touch"}, {"phase", phase}, {"x", 990}, {"y", 1830}});
            game.Step(1);
        }
        game.Step(120);
        EXPECT_EQ(game.Send({{"cmd", "state"}})["ad"]["format"], "none") << "the tap closed the advert";
        game.Send({{"cmd", "quit"}});
        EXPECT_EQ(game.Finish(), 0);
    }
    const Playback p = Replay(recorded);
    EXPECT_EQ(p.exitCode, 0) << p.report;
    EXPECT_EQ(p.hashes, RecordedHashes(recorded));
    std::remove(recorded.c_str());
}

// The user's settings file is part of the recording: a replay on a machine without that file
// (or with another) plays back to the recorded hashes, and the file did change the session (no
// advert network fill: no banner).
TEST(RecordReplayScenario, AReplayCarriesTheUsersSettingsFile) {
    const std::string home = ::testing::TempDir() + "/geargate_settings_" + std::to_string(getpid());
    ASSERT_EQ(std::system(("mkdir -p '" + home + "/recorder/geargate' '" + home + "/player'").c_str()), 0);
    WriteLines(home + "/recorder/geargate/settings.json", {R"({"ads_fill_rate": 0.0})"});
    const char* before = std::getenv("XDG_CONFIG_HOME");
    const std::string kept = before ? before : "";
    const std::string recorded = TempPath("settings");
    setenv("XDG_CONFIG_HOME", (home + "/recorder").c_str(), 1);
    {
        GameProcess game({"--seed", "3", "--record", recorded});
        game.Step(300);
        EXPECT_EQ(game.Send({{"cmd", "state"}})["ad"]["banner"], false);
        game.Send({{"cmd", "quit"}});
        EXPECT_EQ(game.Finish(), 0);
    }
    setenv("XDG_CONFIG_HOME", (home + "/player").c_str(), 1);
    const Playback p = Replay(recorded);
    EXPECT_EQ(p.exitCode, 0) << p.report;
    EXPECT_EQ(p.hashes, RecordedHashes(recorded));

    // Without the recorded text the replay goes its own way.
    std::vector<std::string> lines = ReadLines(recorded);
    json header = json::parse(lines.front());
    header.erase("userSettings");
    lines.front() = header.dump();
    WriteLines(recorded, lines);
    EXPECT_EQ(Replay(recorded).exitCode, 1);

    if (before)
        setenv("XDG_CONFIG_HOME", kept.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
    std::remove(recorded.c_str());
    std::system(("rm -rf '" + home + "'").c_str());
}

TEST(RecordReplayScenario, TheKeptReplayPlaysBackToItsRecordedHashes) {
    const std::string fixture = std::string(GEARGATE_FIXTURES) + "/short-session.replay.jsonl";
    if (std::getenv("GEARGATE_RECORD")) RecordSession(fixture);
    const std::vector<std::string> want = RecordedHashes(fixture);
    ASSERT_FALSE(want.empty()) << "missing " << fixture;
    const Playback p = Replay(fixture);
    EXPECT_EQ(p.exitCode, 0);
    EXPECT_EQ(p.hashes, want);
}

}  // namespace
