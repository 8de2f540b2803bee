/*
 * Checks how a set of preference rules judges values, how Preferences applies such a set to stored
 * and newly written values, and how the SQLite store groups writes into batches. The first test
 * asks a rule set directly and compares the wording of each problem. The second fills a store
 * before the rules arrive, installs them, and then looks at reads, writes and log lines. Both draw
 * on one sample rule set. The batch test uses no rules: it compares what the store answers with
 * what a separate read-only connection finds in the file.
 */
#include "engine/prefs/PrefRules.h"

#include <limits>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "tests/engine/prefs/PrefsTestSupport.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

// NaN is false in ordered comparisons, so a range check that only asks "below the minimum or above
// the maximum" would let it through. That is why it is tried beside the infinities.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

std::shared_ptr<const PrefRules> SampleRules() {
    // The check returns nullopt for text it accepts and the problem's wording otherwise: "{}"
    // passes, "garbage" yields "not a record".
    PrefRule record = PrefRule::Text("_record", [](std::string_view text) -> std::optional<std::string> {
        if (text.starts_with("{")) return std::nullopt;
        return std::string("not a record");
    });
    // From here the rule covers keys that end in "_record", such as "car_record", instead of one
    // exact key.
    record.isSuffix = true;
    return std::make_shared<const PrefRules>(std::vector<PrefRule>{
        PrefRule::Int("count", 0, 1000),
        PrefRule::Float("money", 0, 1e12),
        PrefRule::Text("name"),
        record,
        // An exact rule wins over a suffix that also matches.
        PrefRule::Int("odd_record", 1, 1),
    });
}

TEST(PrefRulesTest, ValuesOutsideTheirRuleAreNamed) {
    const auto rules = SampleRules();
    struct Case {
        const char* key;
        PrefValue value;
        const char* problem;  // null: fits
    };
    // A value of the wrong type gets "but a float" or the like appended under the number rules,
    // while the text rule says just "not a string". 1e30f is finite yet above 1e12, so it fails on
    // range alone. A key that no rule covers accepts even NaN.
    const Case cases[] = {
        {"count", 0, nullptr},
        {"count", 1000, nullptr},
        {"count", 1001, "not an int from 0 to 1000"},
        {"count", std::numeric_limits<int>::min(), "not an int from 0 to 1000"},
        {"count", 2.0f, "not an int from 0 to 1000 but a float"},
        {"count", std::string("7"), "not an int from 0 to 1000 but a string"},
        {"money", 250.0f, nullptr},
        {"money", kNaN, "not a finite float from 0 to 1000000000000"},
        {"money", kInf, "not a finite float from 0 to 1000000000000"},
        {"money", -kInf, "not a finite float from 0 to 1000000000000"},
        {"money", 1e30f, "not a finite float from 0 to 1000000000000"},
        {"money", -1.0f, "not a finite float from 0 to 1000000000000"},
        {"money", 3, "not a finite float from 0 to 1000000000000 but an int"},
        {"name", std::string("\xff\xfe"), nullptr},
        {"name", 1, "not a string"},
        {"car_record", std::string("{}"), nullptr},
        {"car_record", std::string("garbage"), "not a record"},
        {"_record", std::string("garbage"), nullptr},  // the bare suffix is not a car's key
        {"odd_record", 1, nullptr},
        {"uncovered", kNaN, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " " << DescribePrefValue(c.value));
        const std::optional<std::string> problem = rules->Problem(c.key, c.value);
        // value_or turns a missing problem into "fits", so a rule that wrongly accepts a value
        // fails with readable text.
        if (c.problem)
            EXPECT_EQ(problem.value_or("fits"), c.problem);
        else
            EXPECT_EQ(problem, std::nullopt);
    }
}

TEST(PrefRulesTest, UnsoundStoredValuesReadAsDefaultsAndUnsoundWritesAreRefused) {
    prefs_testing::ScopedPrefStore scoped;
    testing_support::LogCapture log;
    // These writes must come before UseRules: with the rules in place the first three would be
    // refused and there would be nothing unsound to find. "count2" shows that an exact rule does
    // not match by prefix.
    Preferences::SetInt("count", std::numeric_limits<int>::max());
    Preferences::SetFloat("money", kNaN);
    Preferences::SetInt("name", 5);
    Preferences::SetInt("uncovered", -1);
    Preferences::SetInt("count2", 3);
    // Lines() hands over what was logged since the last call, so this empties the capture and the
    // next check sees only what UseRules reports.
    log.Lines();

    Preferences::UseRules(SampleRules());
    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{
                  "Error: The preference count in the memory store holds the int 2147483647, not an "
                  "int from 0 to 1000; it reads as its default",
                  "Error: The preference money in the memory store holds the float nan, not a finite "
                  "float from 0 to 1000000000000; it reads as its default",
                  "Error: The preference name in the memory store holds the int 5, not a string; it "
                  "reads as its default",
              }));
    // The defaults passed here differ from the stored values, so a match proves that the stored
    // value was passed over.
    EXPECT_EQ(Preferences::GetInt("count", 12), 12);
    EXPECT_EQ(Preferences::GetFloat("money", 250.0f), 250.0f);
    EXPECT_EQ(Preferences::GetString("name", "x"), "x");
    EXPECT_EQ(Preferences::GetInt("uncovered"), -1);

    EXPECT_TRUE(Preferences::Store().SetInt("count", 7));
    // A refused write returns false and leaves the earlier 7 in place, which the read below
    // confirms.
    EXPECT_FALSE(Preferences::Store().SetInt("count", -1));
    EXPECT_FALSE(Preferences::Store().SetFloat("money", kInf));
    EXPECT_EQ(Preferences::GetInt("count"), 7);
    EXPECT_FALSE(Preferences::HasKey("money"));
    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{
                  "Error: The preference count was not set to the int -1: not an int from 0 to 1000; "
                  "it keeps its value",
                  "Error: The preference money was not set to the float inf: not a finite float from "
                  "0 to 1000000000000; it keeps its value",
              }));

    // A store installed later gets the same rules.
    auto memory = std::make_unique<MemoryPrefStore>();
    // Written straight to a store that is not installed yet, so no rule stops 5000 from getting
    // in. Installing it must then hide the value and log one line.
    memory->SetInt("count", 5000);
    auto previous = Preferences::Install(std::move(memory));
    EXPECT_FALSE(Preferences::HasKey("count"));
    EXPECT_EQ(log.Lines().size(), 1u);
    Preferences::Install(std::move(previous));
}

// What the file holds for a key, read as another program would ("" when absent).
std::string OnFile(const std::string& path, const char* key) {
    // A connection of its own sees only committed data, which is what makes this a test of the
    // file and not of the store's memory.
    sqlite3* db = nullptr;
    std::string out;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &s, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(s, 1, key, -1, SQLITE_STATIC);
            // SQLite owns the returned text and frees it with the statement, so it is copied
            // before the finalize. A real comes back with its decimal point: 500 reads as "500.0".
            if (sqlite3_step(s) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        }
        sqlite3_finalize(s);
    }
    // The handle has to be closed even when opening failed, and after the finalize, because
    // sqlite3_close refuses while a statement is open.
    sqlite3_close(db);
    return out;
}

TEST(PrefBatchTest, SqliteKeepsABatchWholeOrNotAtAll) {
    prefs_testing::TempDir dir;
    const std::string path = dir.File("prefs.sqlite");
    std::string error;
    auto store = SqlitePrefStore::Open(path, error);
    ASSERT_NE(store, nullptr) << error;
    // Outside a batch the write goes to the file at once, which gives the later checks an old
    // value to find.
    store->SetFloat("money", 500.0f);

    store->BeginBatch();
    store->SetFloat("money", 400.0f);
    store->BeginBatch();  // nested: only the outermost commit persists
    store->SetInt("level", 3);
    store->DeleteKey("absent");
    // The inner commit reports success although it only ends the nested level.
    EXPECT_TRUE(store->CommitBatch());
    // Read back at once, but nothing reached the file: a kill now loses both.
    EXPECT_EQ(store->GetFloat("money"), 400.0f);
    EXPECT_EQ(store->GetInt("level"), 3);
    EXPECT_EQ(OnFile(path, "money"), "500.0");
    EXPECT_EQ(OnFile(path, "level"), "");
    EXPECT_TRUE(store->CommitBatch());
    EXPECT_EQ(OnFile(path, "money"), "400.0");
    EXPECT_EQ(OnFile(path, "level"), "3");
}

}  // namespace
}  // namespace engine
