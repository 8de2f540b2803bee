// Every stored key, damaged in every way a disk, another program or a hostile user could, under
// a game that then starts on it.
#include <sqlite3.h>

#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/prefs/Preferences.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "game/core/PlayerPrefKeys.h"
#include "game/core/PlayerPrefRules.h"
#include "tests/engine/prefs/PrefsTestSupport.h"
#include "tests/game/core/GameTestWorld.h"
#include "tests/support/LogCapture.h"

namespace game_testing {
namespace {

using engine::PrefType;
using engine::PrefValue;
using K = game::PlayerPrefKeys;

// Runs the SQL on its own connection, apart from the store's code. The first column of the result
// rows comes back joined without a separator, NULL as the word NULL. A failed statement comes back
// as text starting with "error: ", so callers tell success by comparing with the exact text they
// expect: "" for an INSERT, which yields no rows, and "ok" for the integrity check.
std::string Sql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string out;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) return "cannot open";
    char* message = nullptr;
    sqlite3_exec(
        db, sql.c_str(),
        [](void* into, int, char** values, char**) {
            *static_cast<std::string*>(into) += values[0] ? values[0] : "NULL";
            // Zero tells sqlite3_exec to go on; any other value would abort the statement.
            return 0;
        },
        &out, &message);
    // The message is set when the statement failed, and it must be copied before the free below.
    // sqlite3_free takes a null pointer, so success needs no branch.
    if (message) out = std::string("error: ") + message;
    sqlite3_free(message);
    sqlite3_close(db);
    return out;
}

// One way to damage a value: the row's type column and value as SQL, by the key's type.
struct Damage {
    // Goes into the trace beside the key, so a failure names its pair.
    const char* name;
    // The second string is an SQL expression pasted unquoted into the INSERT. Text therefore
    // carries its own quotes, and X'..', CAST and printf are worked out by SQLite. The row is
    // looked up with at(), which throws if a damage has no entry for a rule's type.
    std::map<PrefType, std::pair<const char*, std::string>> row;
};

// Several values sit just past a limit: 4294967296 is 2^32, which a read cut to 32 bits would turn
// into 0, and 3.5e38 is above the largest float, about 3.4e38. SQLite reads 9e999 as infinity, and
// it has no NaN of its own but stores one as NULL, hence the NULL rows. The largest and smallest
// int do fit their type, so whether they count as damage is left to the key's rule.
const std::vector<Damage>& Damages() {
    static const std::vector<Damage> damages = {
        {"garbage",
         {{PrefType::Int, {"int", "X'DEADBEEF'"}},
          {PrefType::Float, {"float", "X'DEADBEEF'"}},
          {PrefType::String, {"string", "'garbage'"}}}},
        {"wrong type",
         {{PrefType::Int, {"string", "'12'"}},
          {PrefType::Float, {"int", "3"}},
          {PrefType::String, {"int", "5"}}}},
        {"unknown type",
         {{PrefType::Int, {"double", "1"}},
          {PrefType::Float, {"", "1.0"}},
          {PrefType::String, {"text", "'x'"}}}},
        {"empty",
         {{PrefType::Int, {"int", "''"}},
          {PrefType::Float, {"float", "''"}},
          {PrefType::String, {"string", "''"}}}},
        {"truncated Base64",
         {{PrefType::Int, {"string", "'AQEAAA'"}},
          {PrefType::Float, {"string", "'AQEAAA'"}},
          {PrefType::String, {"string", "'AQEAAA'"}}}},
        {"huge",
         {{PrefType::Int, {"int", "2147483647"}},
          {PrefType::Float, {"float", "1e300"}},
          {PrefType::String, {"string", "printf('%.100000c', 'A')"}}}},
        {"beyond int",
         {{PrefType::Int, {"int", "4294967296"}},
          {PrefType::Float, {"float", "3.5e38"}},
          {PrefType::String, {"string", "'{\"SpeedLevel\":4294967296}'"}}}},
        {"negative",
         {{PrefType::Int, {"int", "-2147483648"}},
          {PrefType::Float, {"float", "-1e30"}},
          {PrefType::String, {"string", "'{\"SpeedLevel\":-1}'"}}}},
        {"NaN",
         {{PrefType::Int, {"int", "NULL"}},
          {PrefType::Float, {"float", "NULL"}},
          {PrefType::String, {"string", "NULL"}}}},
        {"inf",
         {{PrefType::Int, {"int", "9e999"}},
          {PrefType::Float, {"float", "9e999"}},
          {PrefType::String, {"string", "'inf'"}}}},
        {"invalid UTF-8",
         {{PrefType::Int, {"int", "CAST(X'C328FF' AS TEXT)"}},
          {PrefType::Float, {"float", "CAST(X'C328FF' AS TEXT)"}},
          {PrefType::String, {"string", "CAST(X'C328FF' AS TEXT)"}}}},
    };
    return damages;
}

class DamagedStoreTest : public testing::Test {
protected:
    // Must stay above path, whose initialiser calls it: members are built in the order they are
    // declared.
    prefs_testing::TempDir dir;
    const std::string path = dir.File("prefs.sqlite");

    // Starts the game on the file and runs a few frames; what the store holds afterwards.
    std::map<std::string, PrefValue> Start() {
        std::string error;
        auto store = engine::SqlitePrefStore::Open(path, error);
        EXPECT_NE(store, nullptr) << error;
        // EXPECT does not stop the function, and ASSERT cannot be used in one that returns a
        // value, so the null store is turned away here.
        if (!store) return {};
        // Installed before the world is built and, being declared first, removed after the world
        // is destroyed.
        prefs_testing::ScopedPrefStore scoped(std::move(store));
        GameWorld world;
        world.StartGame();
        world.Frames(5);
        EXPECT_EQ(world.levelText->text, "DAY 1");
        std::map<std::string, PrefValue> held;
        // Copied out because the store goes away when this function returns. The entries include
        // whatever the game wrote while starting and during the five frames.
        for (const engine::PrefEntry& e : engine::Preferences::Store().Entries()) held[e.key] = e.value;
        return held;
    }
};

TEST_F(DamagedStoreTest, EveryKeyDamagedEveryWayStartsOnItsDefaultWithOneLine) {
    // What a first start leaves in the store: each damaged key must end the same.
    const std::map<std::string, PrefValue> clean = Start();
    // Just the suffix of this key is a constant, so its full name is taken from what the clean
    // start stored.
    std::string upgradesKey;
    for (const auto& [key, value] : clean)
        if (key.ends_with(K::UpgradesSuffix)) upgradesKey = key;
    ASSERT_FALSE(upgradesKey.empty());
    // These names serve twice: the rules are made from them, and they are themselves keys, damaged
    // along with the rest below.
    const std::vector<std::string> upgradeNames{"INCOME", "TOP SPEED", "HANDLING", "ACCELERATION"};
    const auto rules = game::PlayerPrefRules::Make(upgradeNames);

    std::vector<std::string> keys;
    for (std::string_view key : {K::DidClaimRewardMultiplier,
                                 K::CurrentLevelIndex,
                                 K::LoopingLevelIndex,
                                 K::BossCounter,
                                 K::TotalWinCount,
                                 K::DayEnd,
                                 K::Money,
                                 K::SelectedCarID,
                                 K::UnlockCounter,
                                 K::OwnedCars,
                                 K::UnlockFillAmount,
                                 K::UnlockedSign,
                                 K::IsVibrationEnabled,
                                 K::IsAudioEnabled,
                                 K::Quality,
                                 K::NoAds,
                                 K::AppOpenPlaytime,
                                 K::AppOpenLastAppOpen,
                                 K::AppOpenSessionCount,
                                 K::DragRaceShiftTutorialDone,
                                 K::DragRaceNosTutorialDone})
        keys.emplace_back(key);
    keys.push_back("IsReviewChecked");
    keys.push_back(upgradesKey);
    keys.insert(keys.end(), upgradeNames.begin(), upgradeNames.end());

    for (const std::string& key : keys) {
        const engine::PrefRule* rule = rules->Find(key);
        // The rule's type picks the damage row, so a key without a rule cannot be tested and ends
        // the run.
        ASSERT_NE(rule, nullptr) << key;
        for (const Damage& damage : Damages()) {
            SCOPED_TRACE(key + ", " + damage.name);
            // The start of the previous pair left its own keys in the file. Wiping the directory
            // gives this pair a store with a single damaged row.
            std::filesystem::remove_all(dir.path() / "");
            std::filesystem::create_directories(dir.path());
            std::string error;
            // Opened so that the file has its prefs table before the INSERT below; the returned
            // store is not kept.
            ASSERT_NE(engine::SqlitePrefStore::Open(path, error), nullptr) << error;
            const auto& [type, value] = damage.row.at(rule->type);
            ASSERT_EQ(Sql(path, fmt::format(
                                    "INSERT OR REPLACE INTO prefs (key, type, value) VALUES ('{}', '{}', {})",
                                    key, type, value)),
                      "");
            // Some damage leaves a sound value (any int is a flag; an empty record reads as
            // absent): it reads as itself, silently. Anything else reads as the clean start's.
            bool sound = false;
            {
                // Reading the damaged row may log as well. Those lines go to this capture, which
                // ends with the block, so they are not counted among the lines of the start below.
                testing_support::LogCapture quiet;
                auto raw = engine::SqlitePrefStore::Open(path, error);
                ASSERT_NE(raw, nullptr) << error;
                const std::optional<PrefValue> loaded = raw->Get(key);
                // Two things make a value sound: the store can load it at all, and the key's rule
                // finds no problem with it.
                sound = loaded && !rules->Problem(key, *loaded);
            }
            testing_support::LogCapture log;
            const std::map<std::string, PrefValue> held = Start();
            auto it = held.find(key);
            // The search text ends in a space after the key, so a longer key that begins with this
            // one does not match.
            std::vector<std::string> naming;
            for (const std::string& line : log.Lines())
                if (line.find("preference " + key + " ") != std::string::npos) naming.push_back(line);
            if (sound) {
                // The message is evaluated on failure alone, when naming has at least one line, so
                // front() is valid here.
                EXPECT_TRUE(naming.empty()) << naming.front();
                EXPECT_NE(it, held.end());
            } else {
                EXPECT_EQ(naming.size(), 1u) << testing::PrintToString(naming);
                // Compares presence first: a key that a clean start does not store must be gone
                // from the damaged store too, not replaced by a default.
                EXPECT_EQ(clean.contains(key), it != held.end());
                if (clean.contains(key) && it != held.end()) {
                    EXPECT_EQ(it->second, clean.at(key));
                }
            }
            // The damage was to one row, so the file itself must still be a well-formed database
            // after the game has written to it.
            EXPECT_EQ(Sql(path, "PRAGMA integrity_check"), "ok");
        }
    }
}

}  // namespace
}  // namespace game_testing
