/*
 * Drives the prefs, setpref and deletepref commands as a client would, one JSON line in and one
 * JSON answer out. The fixture registers the commands on a Protocol and installs an in-memory
 * store, so what a command writes can be read through Preferences, and the other way round.
 * Refused commands answer with ok false and an error text and must leave the store untouched.
 */
#include "engine/app/PrefsCommands.h"

#include <gtest/gtest.h>

#include "engine/app/Protocol.h"
#include "engine/core/Scene.h"
#include "engine/prefs/Preferences.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

namespace engine {
namespace {

using Json = Protocol::Json;

class PrefsCommandsTest : public testing::Test {
protected:
    // Runs after the members below are built, so the protocol already exists when the commands are
    // registered.
    PrefsCommandsTest() { RegisterPrefsCommands(protocol); }
    Json Send(const std::string& line) { return protocol.HandleLine(line); }

    prefs_testing::ScopedPrefStore store;
    // Declared before the protocol, whose initializer uses it.
    Scene scene;
    Protocol protocol{scene, 1.0f / 60.0f};
};

TEST_F(PrefsCommandsTest, ListsWhatSetprefWroteWithTypes) {
    EXPECT_EQ(Send(R"({"cmd":"prefs"})"), Json::parse(R"({"ok":true,"prefs":{}})"));
    EXPECT_EQ(Send(R"({"cmd":"setpref","key":"selectedCarID","type":"int","value":-4})")["ok"], true);
    EXPECT_EQ(Send(R"({"cmd":"setpref","key":"money","type":"float","value":0.1})")["ok"], true);
    // A whole number is accepted for a float and is listed as 1.0, so its type stays visible in
    // the answer.
    EXPECT_EQ(Send(R"({"cmd":"setpref","key":"unlockFillAmount","type":"float","value":1})")["ok"], true);
    EXPECT_EQ(Send(R"({"cmd":"setpref","key":"ownedCars","type":"string","value":"AQEAAAA="})")["ok"], true);
    Preferences::SetInt("written by the game", 2147483647);

    // The 0.1 of the command must end up as the float nearest to it, the same one as the literal.
    EXPECT_EQ(Preferences::GetFloat("money"), 0.1f);
    // Floats list as the shortest text that reads back as the same float.
    EXPECT_EQ(Send(R"({"cmd":"prefs"})").dump(),
              R"({"ok":true,"prefs":{"money":{"type":"float","value":0.1},)"
              R"("ownedCars":{"type":"string","value":"AQEAAAA="},)"
              R"("selectedCarID":{"type":"int","value":-4},)"
              R"("unlockFillAmount":{"type":"float","value":1.0},)"
              R"("written by the game":{"type":"int","value":2147483647}}})");
}

TEST_F(PrefsCommandsTest, SetprefRefusesBadCommandsAndWritesNothing) {
    // The int cases go one past each end of the range, and 18446744073709551615 would turn into -1
    // if it were merely cut to 32 bits. 1e39 is a valid double but beyond the largest float, about
    // 3.4e38.
    const char* const cases[] = {
        R"({"cmd":"setpref","type":"int","value":1})",
        R"({"cmd":"setpref","key":"","type":"int","value":1})",
        R"({"cmd":"setpref","key":7,"type":"int","value":1})",
        R"({"cmd":"setpref","key":"k","value":1})",
        R"({"cmd":"setpref","key":"k","type":"bool","value":true})",
        R"({"cmd":"setpref","key":"k","type":"int"})",
        R"({"cmd":"setpref","key":"k","type":"int","value":1.5})",
        R"({"cmd":"setpref","key":"k","type":"int","value":"3"})",
        R"({"cmd":"setpref","key":"k","type":"int","value":2147483648})",
        R"({"cmd":"setpref","key":"k","type":"int","value":-2147483649})",
        R"({"cmd":"setpref","key":"k","type":"int","value":18446744073709551615})",
        R"({"cmd":"setpref","key":"k","type":"float","value":"1"})",
        R"({"cmd":"setpref","key":"k","type":"float","value":1e39})",
        R"({"cmd":"setpref","key":"k","type":"float","value":null})",
        R"({"cmd":"setpref","key":"k","type":"string","value":5})",
    };
    for (const char* c : cases) {
        SCOPED_TRACE(c);
        const Json answer = Send(c);
        EXPECT_EQ(answer["ok"], false);
        EXPECT_TRUE(answer["error"].is_string());
    }
    // Checked once after all cases: a single stray write by one of them would show up here.
    EXPECT_TRUE(Preferences::Store().Entries().empty());
}

TEST_F(PrefsCommandsTest, DeleteprefSaysWhetherTheKeyExisted) {
    Preferences::SetInt("NoAds", 1);
    EXPECT_EQ(Send(R"({"cmd":"deletepref","key":"NoAds"})"), Json::parse(R"({"ok":true,"existed":true})"));
    EXPECT_FALSE(Preferences::HasKey("NoAds"));
    // An absent key is still a success, told apart by existed; a command without a key is an
    // error.
    EXPECT_EQ(Send(R"({"cmd":"deletepref","key":"NoAds"})"), Json::parse(R"({"ok":true,"existed":false})"));
    EXPECT_EQ(Send(R"({"cmd":"deletepref"})")["ok"], false);
}

}  // namespace
}  // namespace engine
