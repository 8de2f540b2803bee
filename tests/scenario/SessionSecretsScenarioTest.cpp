// A session writes no secret: the SDK keys, app tokens and ids of the settings (shipped, from
// the user's file and from --set) and the push token appear in none of the files it writes (the
// replay, the event files, the store) nor in what it prints, and its replay still plays back to
// its hashes. Headless always; in a window too when xvfb-run is installed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every secret value the session knows: the shipped SDK settings, the user's, --set's and the
// push token the stand-in hands out.
std::vector<std::string> Secrets(const std::vector<std::string>& own) {
    std::vector<std::string> secrets = own;
    const nlohmann::json shipped =
        nlohmann::json::parse(ReadAll(fs::path(GEARGATE_CONTENT) / "settings.json"));
    for (const auto& [key, value] : shipped.items())
        if (key.starts_with("sdk_") && key != "sdk_app_name" && key != "sdk_bundle_name")
            secrets.push_back(value.get<std::string>());
    secrets.push_back("local-push-token");
    return secrets;
}

class SessionSecretsScenario : public testing::Test {
protected:
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir / "config" / "geargate");
        fs::create_directories(dir / "empty");
        std::ofstream(dir / "config" / "geargate" / "settings.json")
            << R"({"sdk_attribution_app_token": "usertok3n42a", "sdk_android_secret_key": "user-android-secret-9"})";
        // Past the loading screen and the services' start (the push token), the events and the
        // log asked for, then out.
        std::ofstream(dir / "script.jsonl") << R"({"cmd":"step","frames":600})"
                                            << "\n"
                                            << R"({"cmd":"events"})"
                                            << "\n"
                                            << R"({"cmd":"log"})"
                                            << "\n"
                                            << R"({"cmd":"quit"})"
                                            << "\n";
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs geargate with the test's settings file and data folder; `prefix` starts the command
    // (a virtual display for the window).
    int Run(const std::string& prefix, const std::string& args, const std::string& name) {
        const std::string command = "cd '" + dir.string() + "' && XDG_CONFIG_HOME='" +
                                    (dir / "config").string() + "' XDG_DATA_HOME='" +
                                    (dir / "data").string() + "' " + prefix + " '" + GEARGATE_BINARY + "' " +
                                    args + " >'" + (dir / (name + ".out")).string() + "' 2>'" +
                                    (dir / (name + ".err")).string() + "'";
        return std::system(command.c_str());
    }

    // Every file under the folder but the user's own settings, searched for every secret.
    void ExpectNoSecretWritten() {
        const std::vector<std::string> secrets =
            Secrets({"usertok3n42a", "user-android-secret-9", "set-ios-secret-5", "set-mediation-6"});
        int files = 0;
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(dir)) {
            if (!e.is_regular_file() || e.path().parent_path() == dir / "config" / "geargate") continue;
            ++files;
            const std::string text = ReadAll(e.path());
            for (const std::string& secret : secrets)
                EXPECT_EQ(text.find(secret), std::string::npos) << secret << " in " << e.path();
        }
        EXPECT_GE(files, 3);
    }

    const std::string sets =
        "--set sdk_ios_secret_key=set-ios-secret-5 --set sdk_mediation_key=set-mediation-6";
    const fs::path dir = fs::path(testing::TempDir()) / ("geargate-secrets-" + std::to_string(getpid()));
};

TEST_F(SessionSecretsScenario, NoFileASessionWritesHoldsASecretAndItsReplayStillPlays) {
    ASSERT_EQ(Run("ALSOFT_DRIVERS=null", "--headless --script script.jsonl --record headless.replay " + sets,
                  "headless"),
              0)
        << ReadAll(dir / "headless.err");
    // The token was set: the attribution log says so, masked.
    EXPECT_NE(ReadAll(dir / "headless.out").find(R"("type":"device_token")"), std::string::npos);
    if (std::system("command -v xvfb-run >/dev/null 2>&1") == 0) {
        ASSERT_EQ(Run("LIBGL_ALWAYS_SOFTWARE=1 ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:detect_leaks=0\" "
                      "ALSOFT_DRIVERS=null "
                      "xvfb-run -a -s '-screen 0 1280x1024x24'",
                      "--prefs window.sqlite --script script.jsonl --record window.replay " + sets, "window"),
                  0)
            << ReadAll(dir / "window.err");
        EXPECT_NE(ReadAll(dir / "data" / "geargate" / "attribution.jsonl").find(R"("type":"device_token")"),
                  std::string::npos);
    }
    ExpectNoSecretWritten();

    // Played back where no settings file holds the keys: the same hashes.
    const std::string replay = "XDG_CONFIG_HOME='" + (dir / "empty").string() + "' ALSOFT_DRIVERS=null '" +
                               GEARGATE_BINARY + "' --replay '" + (dir / "headless.replay").string() +
                               "' >/dev/null";
    EXPECT_EQ(std::system(replay.c_str()), 0);
}

}  // namespace
