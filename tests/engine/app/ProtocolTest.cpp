/*
 * Sends raw text lines through Protocol and checks the answers a host would write back. Malformed
 * or out-of-range lines must come back as an exact error, stored or logged bytes that are not
 * UTF-8 must be replaced, and a command that throws must turn into an answer. Each test gets a
 * fresh scene, protocol and preference store from the fixture, but the lines within a test share
 * them, so earlier commands can affect later ones.
 */
#include "engine/app/Protocol.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/app/PrefsCommands.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/prefs/Preferences.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

namespace engine {
namespace {

using Json = Protocol::Json;

class ProtocolTest : public testing::Test {
protected:
    ProtocolTest() { RegisterPrefsCommands(protocol); }

    // The answer as a host writes it; parsing it back fails on bytes that are not UTF-8.
    Json Answer(const std::string& line) {
        const std::string text = protocol.Answer(line);
        Json answer;
        EXPECT_NO_THROW(answer = Json::parse(text)) << text;
        return answer;
    }

    // Members are destroyed in reverse order, so the protocol goes before the scene it refers to,
    // and both go while this store is still installed.
    prefs_testing::ScopedPrefStore store;
    Scene scene;
    Protocol protocol{scene, 1.0f / 60.0f};
};

TEST_F(ProtocolTest, HostileLinesGetPreciseErrors) {
    const std::string frames =
        "frames must be an integer from 0 to " + std::to_string(Protocol::kMaxStepFrames);
    const std::string coordinates = "\"x\" and \"y\" must be numbers from -1000000 to 1000000";
    struct Case {
        std::string line;
        std::string error;  // empty: ok
    };
    // 18446744073709551615 is the largest unsigned 64-bit number and would turn into -1 if cast to
    // a signed one. The NUL lines are built as std::string because a C string would end at that
    // byte and hide the junk after it. Brackets inside a quoted string do not count as nesting, so
    // the note is accepted. The last two cases are a pair: the touch begun at the coordinate
    // limits is ended there.
    const Case cases[] = {
        {R"({"cmd":"step","frames":0})", ""},
        {R"({"cmd":"step","frames":)" + std::to_string(Protocol::kMaxStepFrames + 1) + "}", frames},
        {R"({"cmd":"step","frames":10000000})", frames},
        {R"({"cmd":"step","frames":18446744073709551615})", frames},
        {R"({"cmd":"step","frames":-1})", frames},
        {R"({"cmd":"step","frames":1.5})", frames},
        {R"({"cmd":"step","frames":"2"})", frames},
        {R"({"cmd":"step","frames":1e400})", "not a JSON object: a number is out of range"},
        {"1e400", "not a JSON object: a number is out of range"},
        {std::string(R"({"cmd":"step"})") + '\0' + "junk", "not a JSON object: the line holds a NUL byte"},
        {std::string(R"({"cmd":"step"})") + '\0', "not a JSON object: the line holds a NUL byte"},
        {"{\"cmd\":\"\xff\"}", "not a JSON object"},
        {R"({"cmd":"setpref","key":"k","type":"string","value":)" + std::string(150000, '[') +
             std::string(150000, ']') + "}",
         "not a JSON object: nested more than 64 deep"},
        {R"({"cmd":"step","note":"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["})",
         ""},
        {R"({"cmd":"touch","phase":"began","x":1e39,"y":0})", coordinates},
        {R"({"cmd":"touch","phase":"began","x":0,"y":-1e300})", coordinates},
        {R"({"cmd":"touch","phase":"began","x":1000000,"y":-1000000})", ""},
        {R"({"cmd":"touch","phase":"ended","x":1000000,"y":-1000000})", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const Json answer = Answer(c.line);
        EXPECT_EQ(answer["ok"], c.error.empty());
        if (!c.error.empty()) {
            EXPECT_EQ(answer["error"], c.error);
        }
    }
}

TEST_F(ProtocolTest, AnswersAreUtf8WhateverTheStoreAndLogHold) {
    Preferences::SetString("name", "car \xff\xfe end");
    Preferences::SetString("cut", "\xe2\x82");  // a three-byte sequence cut short
    // Empties the console first, so that the log command answers with just the line written next.
    Console::Take();
    Debug::Log("line \xc3\x28 here");

    const Json prefs = Answer(R"({"cmd":"prefs"})");
    // The bytes FF and FE each become one replacement character, EF BF BD, while the two bytes of
    // the cut sequence share one. In the log line only C3 is replaced; 28 is a valid parenthesis
    // and stays.
    EXPECT_EQ(prefs["prefs"]["name"]["value"], "car \xEF\xBF\xBD\xEF\xBF\xBD end");
    EXPECT_EQ(prefs["prefs"]["cut"]["value"], "\xEF\xBF\xBD");
    EXPECT_EQ(Answer(R"({"cmd":"log"})")["lines"], Json::array({"line \xEF\xBF\xBD( here"}));
}

TEST_F(ProtocolTest, AThrowingCommandAnswersInsteadOfEndingTheProcess) {
    protocol.Register("explode", [](const Json&) -> Json { throw std::runtime_error("boom"); });
    // The lookup of an absent key throws the JSON library's own exception. Its wording belongs to
    // the library, so only the prefix is checked below.
    protocol.Register("badget", [](const Json& c) { return Json{{"ok", c.at("missing").get<int>() > 0}}; });
    EXPECT_EQ(Answer(R"({"cmd":"explode"})")["error"], "the command failed: boom");
    const Json answer = Answer(R"({"cmd":"badget"})");
    EXPECT_EQ(answer["ok"], false);
    EXPECT_TRUE(answer["error"].get<std::string>().starts_with("the command failed: ")) << answer;
    // The same protocol object must still accept commands after two of them have thrown.
    EXPECT_EQ(Answer(R"({"cmd":"step"})")["ok"], true);
}

}  // namespace
}  // namespace engine
