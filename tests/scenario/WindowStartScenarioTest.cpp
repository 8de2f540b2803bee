// The desktop game started as a player starts it, in a window under a virtual display with the
// sound system's own default device (no test driver): what it prints, and that it leaves its
// store closed. Skipped when xvfb-run is not installed (tools/install-deps window).
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> ReadLines(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::ostringstream out;
    for (const std::string& line : lines) out << line << "\n";
    return out.str();
}

TEST(WindowStartScenario, ANormalStartPrintsOneLineOfItsOwnAndNothingFromTheSoundLibraries) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed (tools/install-deps window): no virtual display";
    const std::filesystem::path dir =
        std::filesystem::path(testing::TempDir()) / ("geargate-window-start-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // Past the loading screen (2.5 s) into the first day, then quit: the same way out of the
    // frame loop as Esc and the close button take.
    std::ofstream(dir / "script.jsonl") << R"({"cmd":"step","frames":240})"
                                        << "\n"
                                        << R"({"cmd":"quit"})"
                                        << "\n";
    const std::filesystem::path store = dir / "prefs.sqlite";
    const std::filesystem::path err = dir / "stderr.txt";
    // The sound libraries' own settings are the user's: none set, as on a player's machine.
    const std::string command =
        "cd '" + dir.string() + "' && env -u ALSOFT_DRIVERS -u ALSOFT_LOGLEVEL XDG_DATA_HOME='" +
        dir.string() + "' ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:detect_leaks=0\"" +
        " LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s '-screen 0 1280x1024x24' '" + GEARGATE_BINARY +
        "' --prefs '" + store.string() + "' --script '" + (dir / "script.jsonl").string() + "' >'" +
        (dir / "stdout.txt").string() + "' 2>'" + err.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << Joined(ReadLines(err));

    const std::vector<std::string> lines = ReadLines(err);
    SCOPED_TRACE("standard error:\n" + Joined(lines));
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "GearGate: window open — drag to steer, Esc to quit"),
              1);
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("ALSA"), std::string::npos) << line;
        EXPECT_EQ(line.rfind("AL lib", 0), std::string::npos) << line;
        EXPECT_EQ(line.rfind("Error", 0), std::string::npos) << line;
    }
    // The shipped remote values arrived; no sound card is at most one line.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Remote config: data collected"), 1);
    EXPECT_LE(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.rfind("sound:", 0) == 0; }),
              1);

    // Closed on the way out: the store's write-ahead log is folded back into the file.
    EXPECT_TRUE(std::filesystem::exists(store));
    EXPECT_FALSE(std::filesystem::exists(store.string() + "-wal"));
    std::filesystem::remove_all(dir);
}

}  // namespace
