/*
 * Checks both ends of the replay format: ParseReplay on hand-made text, and ReplayRecorder's
 * output read back by ParseReplay. The first test pairs damaged files with the exact error each
 * must give. The second fills the preference store and the settings with awkward and secret
 * values, records one command and one frame, then searches the raw text for the secrets before
 * parsing it. Preferences and settings are shared by the whole process, so that test installs its
 * own store and resets the settings at the end.
 */
#include "engine/app/ReplayFile.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/app/Options.h"
#include "engine/app/PrefsCommands.h"
#include "engine/app/Replay.h"
#include "engine/config/Settings.h"
#include "engine/core/Scene.h"
#include "engine/prefs/Preferences.h"
#include "engine/services/Services.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

namespace engine {
namespace {

const std::string kHeader =
    R"({"replay":1,"seed":5,"fps":60,"screen":[1080,1920],"dpi":0.0,"scene":"game","settings":{},)"
    R"("remoteConfig":"","online":true,"prefs":{"money":{"type":"float","value":250.0}}})";

// Each damaged file is refused with one line that names the line and the field; none aborts
// and none runs without end.
TEST(ReplayFileTest, ADamagedFileIsRefusedNamingItsLineAndField) {
    struct Case {
        std::string text;
        std::string error;  // empty: accepted
    };
    // Valid JSON, with its brackets balanced, so only the depth limit of 64 can refuse it. A
    // parser that recursed through all 100000 levels could run out of stack.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // Most cases put one bad record after the good header. Those starting with a replay field are
    // headers themselves and hold little beyond the field under test, since the other fields may
    // be left out. A frame of 100000000000 is a whole number but over the limit, which keeps a
    // replay from running on almost without end. 4294967296 is 2 to the power 32 and would become
    // 0 if cut to 32 bits, so it has to be refused before it is narrowed.
    const Case cases[] = {
        {kHeader + "\n" + R"({"frame":60,"end":true})", ""},
        {kHeader + "\n" + R"({"frame":100000000000,"end":true})",
         "replay r line 2: frame must be a whole number from 0 to 10000000"},
        {kHeader + "\n" + R"({"frame":-1,"end":true})",
         "replay r line 2: frame must be a whole number from 0 to 10000000"},
        {kHeader + "\n" + R"({"frame":1.5,"end":true})",
         "replay r line 2: frame must be a whole number from 0 to 10000000"},
        {kHeader + "\n" + R"({"end":true})", "replay r line 2: frame is missing"},
        {kHeader + "\n" + R"({"frame":3,"hash":7})", "replay r line 2: hash must be 16 hexadecimal digits"},
        {kHeader + "\n" + R"({"frame":3,"hash":"0123456789abcdef","state":[]})",
         "replay r line 2: state must be an object"},
        {kHeader + "\n" + R"({"frame":3,"command":{"frames":3}})",
         "replay r line 2: command must be a protocol command"},
        {kHeader + "\n" + R"({"frame":3,"dt":"x"})", "replay r line 2: dt must be a number from 0 to 3600"},
        {kHeader + "\n" + R"({"frame":3,"dt":-0.5})", "replay r line 2: dt must be a number from 0 to 3600"},
        {kHeader + "\n" + R"({"frame":3,"screen":[0,5]})",
         "replay r line 2: screen must be a whole number from 1 to 100000"},
        {kHeader + "\n" + R"({"frame":3,"screen":"big"})", "replay r line 2: screen must be [width, height]"},
        {kHeader + "\n" + R"({"frame":3,"online":1})", "replay r line 2: online must be true or false"},
        {kHeader + "\n" + R"({"frame":3,"input":{"touches":[{"phase":"began","position":[1,2]}]}})",
         "replay r line 2: input.touches.delta is missing"},
        {kHeader + "\n" +
             R"({"frame":3,"input":{"touches":[{"phase":"flick","position":[1,2],"delta":[0,0]}]}})",
         "replay r line 2: input.touches.phase must be began, moved, stationary, ended or canceled"},
        {kHeader + "\n" +
             R"({"frame":3,"input":{"touches":[{"phase":"began","position":[1e300,2],"delta":[0,0]}]}})",
         "replay r line 2: input.touches.position must be a number from -10000000 to 10000000"},
        {kHeader + "\n" + R"({"frame":3,"input":{"keysDown":["tab"]}})",
         "replay r line 2: input.keysDown must hold space, escape or return"},
        {kHeader + "\n" + R"({"frame":3,"input":{"pointerHeld":"yes"}})",
         "replay r line 2: input.pointerHeld must be true or false"},
        {kHeader + "\n" + R"({"frame":3,"end":false})", "replay r line 2: end must be true"},
        {kHeader + "\n" + "[1]", "replay r line 2: not a JSON object"},
        {kHeader + "\n" + "{\"frame\":" + deep + "}", "replay r line 2: nested more than 64 deep"},
        {R"({"replay":2})", "replay r line 1: replay is missing: not a replay header"},
        {R"({"replay":1,"fps":0})", "replay r line 1: fps must be a whole number from 1 to 1000"},
        {R"({"replay":1,"seed":-3})", "replay r line 1: seed must be a whole number from 0 to 4294967295"},
        {R"({"replay":1,"dpi":null})", "replay r line 1: dpi must be a number from 0 to 100000"},
        {R"({"replay":1,"scene":"moon"})", "replay r line 1: scene must be game or street"},
        {R"({"replay":1,"settings":{"ads_fill_rate":0.5}})",
         "replay r line 1: settings.ads_fill_rate must be a string"},
        {R"({"replay":1,"userSettings":{}})", "replay r line 1: userSettings must be a string"},
        {R"({"replay":1,"prefs":{"money":{"type":"blob","value":1}}})",
         "replay r line 1: prefs.money must have the type int, float or string"},
        {R"({"replay":1,"prefs":{"money":{"type":"int","value":4294967296}}})",
         "replay r line 1: prefs.money must be a whole number from -2147483648 to 2147483647"},
        {R"({"replay":1,"prefs":{"money":5}})", "replay r line 1: prefs.money must be {\"type\", \"value\"}"},
        {"", "replay r is empty"},
    };
    for (const Case& c : cases) {
        // Cut to 200 characters because the deeply nested case alone is over 200000 long.
        SCOPED_TRACE(c.text.substr(0, 200));
        ReplayFile file;
        std::string error;
        // The r passed here is the name that the errors begin with. On success the error must stay
        // empty as well.
        EXPECT_EQ(ParseReplay(c.text, "r", file, error), c.error.empty());
        EXPECT_EQ(error, c.error);
    }
}

// What the recorder writes, the reader takes: a stored byte that is not UTF-8 and a NaN float
// in the store, secrets given by --set and in the user's file.
TEST(ReplayFileTest, TheRecorderWritesWhatTheReaderTakesAndNoSecret) {
    prefs_testing::ScopedPrefStore store;
    Preferences::SetString("name", "car \xff\xfe end");
    // JSON has no way to write NaN. The test asks only that the reader accepts whatever the
    // recorder puts in its place.
    Preferences::SetFloat("odd", std::numeric_limits<float>::quiet_NaN());
    // The first text gives the keys their defaults, the second is the user's file and the list
    // holds the --set values. The two secrets thus arrive by different routes, and each must be
    // kept out of the recording. A false result means that loading worked.
    ASSERT_FALSE(Settings::Current().LoadText(
        R"({"sdk_ios_secret_key":"","sdk_attribution_app_token":"","sdk_app_name":"GearGate"})",
        R"({"sdk_attribution_app_token":"user-token-31"})", "user.json",
        {{"sdk_ios_secret_key", "set-key-77"}}));
    Scene scene;
    Protocol protocol(scene, 1.0f / 60.0f);
    RegisterPrefsCommands(protocol);
    Services& services = scene.System<Services>();
    AppOptions options;
    // The --set values are repeated here because the recorder is also handed the options. The app
    // name is no secret and must come through unmasked, which shows that masking is chosen by key.
    options.settings = {{"sdk_ios_secret_key", "set-key-77"}, {"sdk_app_name", "GearGate"}};
    std::string text;
    {
        // The lambda appends to text, which is declared outside the block and so outlives the
        // recorder. Leaving the block destroys the recorder before the text is searched and
        // parsed.
        auto recorder = ReplayRecorder::Start(
            options, protocol, services, [&text](const std::string& line, bool) { text += line + "\n"; });
        // The raw string keeps the backslash, so it is the JSON parser that turns the escape into
        // a control character. The recorder then has to write that character in a form the reader
        // accepts.
        protocol.Answer(R"({"cmd":"setpref","key":"k","type":"string","value":"\u001b[2J"})");
        protocol.StepFrame();
    }
    // Searched in the raw text, so a secret is caught in whatever field it might turn up.
    EXPECT_EQ(text.find("user-token-31"), std::string::npos) << text;
    EXPECT_EQ(text.find("set-key-77"), std::string::npos) << text;
    ReplayFile file;
    std::string error;
    ASSERT_TRUE(ParseReplay(text, "recording", file, error)) << error;
    EXPECT_EQ(file.header["prefs"]["name"]["value"], "car \xEF\xBF\xBD\xEF\xBF\xBD end");
    // Recorded as set, so that a replay starts the services that need a value.
    EXPECT_EQ(file.header["settings"]["sdk_ios_secret_key"], Settings::kSecretMark);
    EXPECT_EQ(file.header["settings"]["sdk_app_name"], "GearGate");
    // userSettings is a string that itself holds JSON, hence the second parse. Comparing parsed
    // values leaves spacing and key order free, while the token must read as three stars.
    EXPECT_EQ(Protocol::Json::parse(file.header["userSettings"].get<std::string>()),
              Protocol::Json::parse(R"({"sdk_attribution_app_token":"***"})"));
    // Puts default settings back, so that the keys loaded above do not reach later tests in the
    // same process.
    Settings::Current() = Settings();
}

}  // namespace
}  // namespace engine
