// The contract every backend keeps, run on each of them.
#include "engine/prefs/PrefStore.h"

#include <functional>

#include <gtest/gtest.h>

#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

namespace engine {
namespace {

// One store implementation under test; the name becomes part of the test names.
struct Backend {
    const char* name;
    // Gets the test's scratch folder for a backend that needs a file; the memory store ignores it.
    std::function<std::unique_ptr<PrefStore>(const prefs_testing::TempDir&)> open;
};

const Backend kBackends[] = {
    {"memory", [](const prefs_testing::TempDir&) { return std::make_unique<MemoryPrefStore>(); }},
    {"sqlite",
     [](const prefs_testing::TempDir& dir) -> std::unique_ptr<PrefStore> {
         std::string error;
         auto store = SqlitePrefStore::Open(dir.File("prefs.sqlite"), error);
         // A successful open must leave the error text empty, not merely return a store.
         EXPECT_EQ(error, "");
         return store;
     }},
};

class PrefStoreContract : public testing::TestWithParam<Backend> {
protected:
    // Opens a new store for each test, so no test sees another's keys. A failed assertion here
    // keeps the test body from running on a null store.
    void SetUp() override {
        store = GetParam().open(dir);
        ASSERT_NE(store, nullptr);
    }
    // Declared before the store, so the store is destroyed, and its file closed, before the folder
    // is removed.
    prefs_testing::TempDir dir;
    std::unique_ptr<PrefStore> store;
};

TEST_P(PrefStoreContract, AbsentKeysReadTheirDefaults) {
    EXPECT_FALSE(store->HasKey("money"));
    EXPECT_EQ(store->GetInt("money"), 0);
    EXPECT_EQ(store->GetFloat("money"), 0.0f);
    EXPECT_EQ(store->GetString("money"), "");
    EXPECT_EQ(store->GetInt("money", 7), 7);
    EXPECT_EQ(store->GetFloat("money", 2.5f), 2.5f);
    EXPECT_EQ(store->GetString("money", "x"), "x");
}

TEST_P(PrefStoreContract, AKeyHoldsOneTypeAndReadsOfAnotherGiveTheDefault) {
    ASSERT_TRUE(store->SetInt("k", 5));
    EXPECT_EQ(store->GetFloat("k", 1.5f), 1.5f);
    EXPECT_EQ(store->GetString("k", "d"), "d");
    // Setting another type replaces the int instead of adding a second value under the key, hence
    // the single entry at the end.
    ASSERT_TRUE(store->SetString("k", "five"));
    EXPECT_EQ(store->GetInt("k", -1), -1);
    EXPECT_EQ(store->GetString("k"), "five");
    EXPECT_EQ(store->Entries().size(), 1u);
}

TEST_P(PrefStoreContract, KeysAreCaseSensitiveAndListedInOrder) {
    // Keys sort by their bytes: 'M' is 0x4D, 'a' 0x61 and 'm' 0x6D, so Money comes first, whatever
    // the order of writing.
    ASSERT_TRUE(store->SetFloat("money", 12.5f));
    ASSERT_TRUE(store->SetInt("Money", 3));
    ASSERT_TRUE(store->SetString("a_upgrades", "{}"));
    const std::vector<PrefEntry> entries = store->Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].key, "Money");
    EXPECT_EQ(entries[0].value, PrefValue{3});
    EXPECT_EQ(entries[1].key, "a_upgrades");
    EXPECT_EQ(entries[1].value, PrefValue{std::string("{}")});
    EXPECT_EQ(entries[2].key, "money");
    EXPECT_EQ(entries[2].value, PrefValue{12.5f});
}

TEST_P(PrefStoreContract, DeletesOneKeyOrAll) {
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    EXPECT_TRUE(store->DeleteKey("a"));
    // Success means that the key is gone afterwards, so deleting an absent key also returns true.
    EXPECT_TRUE(store->DeleteKey("never-there"));
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_TRUE(store->HasKey("b"));
    EXPECT_TRUE(store->DeleteAll());
    EXPECT_TRUE(store->Entries().empty());
}

// The lambda names each run after its backend instead of its index; such names must be unique and
// made of plain letters and digits.
INSTANTIATE_TEST_SUITE_P(Backends, PrefStoreContract, testing::ValuesIn(kBackends),
                         [](const testing::TestParamInfo<Backend>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace engine
