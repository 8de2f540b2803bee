#include "engine/prefs/WebPrefStore.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>

#include "tests/support/LogCapture.h"

namespace engine {
namespace {

// localStorage as a map, with a quota in characters over keys and values as the browser
// counts them, and every write's result kept as the storage stood after it.
class MapStorage final : public WebStorage {
public:
    explicit MapStorage(std::map<std::string, std::string>* items, size_t quota = 1 << 20,
                        std::vector<std::map<std::string, std::string>>* history = nullptr)
        : items_(items), quota_(quota), history_(history) {}
    std::optional<std::string> Read(const std::string& key) override {
        auto it = items_->find(key);
        if (it == items_->end()) return std::nullopt;
        return it->second;
    }
    bool Write(const std::string& key, const std::string& text) override {
        size_t used = key.size() + text.size();
        for (const auto& [k, v] : *items_)
            if (k != key) used += k.size() + v.size();
        if (used > quota_) return false;
        (*items_)[key] = text;
        if (history_) history_->push_back(*items_);
        return true;
    }
    void Remove(const std::string& key) override {
        items_->erase(key);
        if (history_) history_->push_back(*items_);
    }
    std::vector<std::string> Keys() override {
        std::vector<std::string> keys;
        for (const auto& [k, v] : *items_) keys.push_back(k);
        return keys;
    }

private:
    std::map<std::string, std::string>* items_;
    size_t quota_;
    std::vector<std::map<std::string, std::string>>* history_;
};

using Items = std::map<std::string, std::string>;

std::unique_ptr<WebPrefStore> OpenOn(Items& items, size_t quota = 1 << 20,
                                     std::vector<Items>* history = nullptr) {
    return WebPrefStore::Open(std::make_unique<MapStorage>(&items, quota, history));
}

std::string Item(std::initializer_list<std::string> lines) {
    std::string text(WebPrefStore::kHeader);
    for (const std::string& line : lines) text += "\n" + line;
    return text;
}

// What the browser's storage holds comes back as the same typed value after a reload.
TEST(WebPrefStoreTest, ValuesComeBackWithTheirTypeAndExactly) {
    const PrefValue cases[] = {PrefValue{0},
                               PrefValue{-2147483647 - 1},
                               PrefValue{2147483647},
                               PrefValue{0.1f},
                               PrefValue{-1234.5678f},
                               PrefValue{std::numeric_limits<float>::denorm_min()},
                               PrefValue{std::numeric_limits<float>::max()},
                               PrefValue{std::string()},
                               PrefValue{std::string("i:5")},
                               PrefValue{std::string("two\nlines, \"quoted\", ünïcode")}};
    Items items;
    {
        auto store = OpenOn(items);
        for (size_t i = 0; i < std::size(cases); ++i)
            EXPECT_TRUE(store->Set("key" + std::to_string(i), cases[i]));
    }
    ASSERT_EQ(items.size(), 1u);
    auto store = OpenOn(items);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        auto back = store->Get("key" + std::to_string(i));
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, cases[i]);
    }
}

// A store an earlier build wrote, one item per key, loads, moves into the one item and leaves
// the origin's other items alone; its values that do not decode are skipped, one line each.
TEST(WebPrefStoreTest, AnEarlierBuildsItemsMoveIntoTheOneItem) {
    struct Case {
        const char* text;
        bool loads;
    };
    const Case cases[] = {
        {"i:12", true},     {"i:", false},    {"i:12x", false}, {"i: 12", false}, {"i:99999999999", false},
        {"f:1e999", false}, {"f:abc", false}, {"x:1", false},   {"12", false},    {"", false},
        {"f:-0.5", true},   {"s:", true},     {"s:\x01", false}};
    Items items = {{"other/money", "i:5"}, {"money", "i:7"}};
    for (size_t i = 0; i < std::size(cases); ++i) items["geargate/k" + std::to_string(i)] = cases[i].text;
    testing_support::LogCapture log;
    auto store = OpenOn(items);
    EXPECT_FALSE(store->HasKey("money"));
    EXPECT_FALSE(store->HasKey("other/money"));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].text);
        const std::string key = "k" + std::to_string(i);
        EXPECT_EQ(store->HasKey(key), cases[i].loads);
        if (!cases[i].loads) {
            EXPECT_TRUE(
                log.Contains("Warning: prefs: ignoring the stored value of " + key + " (not a preference)"));
        }
    }
    EXPECT_EQ(
        items,
        (Items{{"other/money", "i:5"},
               {"money", "i:7"},
               {"geargate.prefs", Item({R"(["k0","i:12"])", R"(["k10","f:-0.5"])", R"(["k11","s:"])"})}}));
    // A start cut after writing the one item but before clearing the old ones: the one item wins.
    items["geargate/k0"] = "i:99";
    EXPECT_EQ(OpenOn(items)->GetInt("k0"), 12);
    EXPECT_FALSE(items.count("geargate/k0"));
}

// One line that cannot be read (a lone surrogate, which reaches the store as U+0001; broken
// JSON; the wrong shape; a value that is no preference; a line nested past the JSON depth limit)
// is dropped alone with one line naming it, and the rest of the store loads.
TEST(WebPrefStoreTest, AnUnreadableLineIsDroppedAloneWithOneLine) {
    Items items = {
        {"geargate.prefs", Item({R"(["Money","f:3819"])", "[\"Name\",\"s:\x01\"]", R"(["Broken","i:)",
                                 R"({"key":"i:1"})", R"(["Level","x:2"])", "", R"(["SelectedCarID","i:3"])",
                                 std::string(100000, '[') + std::string(100000, ']')})}};
    testing_support::LogCapture log;
    auto store = OpenOn(items);
    EXPECT_EQ(store->GetFloat("Money"), 3819.0f);
    EXPECT_EQ(store->GetInt("SelectedCarID"), 3);
    EXPECT_EQ(store->Entries().size(), 2u);
    const std::string dropped = "Warning: prefs: dropped line ";
    const std::string of = " of the browser's stored preferences ";
    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{
                  dropped + "3" + of + "(unreadable)", dropped + "4" + of + "(unreadable)",
                  dropped + "5" + of + "(unreadable)", dropped + "6" + of + "(Level: not a preference value)",
                  dropped + "9" + of + "(unreadable)"}));
}

// Each change and each batch is one write of the one item, so that a reload after any write
// finds the state after a whole batch: here money and the level it paid for always agree.
TEST(WebPrefStoreTest, AReloadBetweenAnyTwoWritesFindsWholeBatches) {
    Items items;
    std::vector<Items> history;
    {
        auto store = OpenOn(items, 1 << 20, &history);
        store->SetFloat("Money", 1000);
        for (int level = 1; level <= 5; ++level) {
            store->BeginBatch();
            store->SetFloat("Money", store->GetFloat("Money") - 100.0f * level);
            store->SetInt("SpeedLevel", level);
            store->DeleteKey("Offer");
            store->SetString("Paid", std::to_string(level));
            EXPECT_TRUE(store->CommitBatch());
        }
    }
    ASSERT_EQ(history.size(), 6u);
    float paid = 0;
    for (size_t i = 0; i < history.size(); ++i) {
        SCOPED_TRACE(i);
        auto reloaded = OpenOn(history[i]);
        const int level = reloaded->GetInt("SpeedLevel");
        EXPECT_EQ(level, static_cast<int>(i));
        paid += 100.0f * level;
        EXPECT_EQ(reloaded->GetFloat("Money"), 1000.0f - paid);
        EXPECT_EQ(reloaded->GetString("Paid", "0"), std::to_string(level));
    }
}

// A full storage takes no part of a batch and refuses a purchase before it is made, with one
// line and a problem the player is shown; once there is room again saving goes on.
TEST(WebPrefStoreTest, AFullStorageKeepsTheLastWholeStateAndRefusesPurchases) {
    Items items;
    auto store = OpenOn(items, 160);
    EXPECT_TRUE(store->SetFloat("Money", 5000));
    const Items before = items;
    testing_support::LogCapture log;
    EXPECT_FALSE(store->CanSave());
    EXPECT_TRUE(log.Contains(
        "Warning: prefs: the browser's storage is full; a purchase was refused before any money moved"));
    EXPECT_NE(store->SaveProblem().find("purchase was not made"), std::string::npos);
    store->BeginBatch();
    store->SetFloat("Money", 1181);
    store->SetString("UpgradeLevels", std::string(200, 'x'));
    EXPECT_FALSE(store->CommitBatch());
    EXPECT_EQ(items, before);
    EXPECT_EQ(OpenOn(items)->GetFloat("Money"), 5000.0f);
}

TEST(WebPrefStoreTest, RoomForAPurchaseIsCheckedWithoutLeavingAnything) {
    Items items;
    auto store = OpenOn(items);
    store->SetInt("Money", 1);
    const Items before = items;
    EXPECT_TRUE(store->CanSave());
    EXPECT_EQ(items, before);
    EXPECT_EQ(store->SaveProblem(), "");
}

// A tab that gave the game to another writes nothing more.
TEST(WebPrefStoreTest, AfterStopWritingNothingReachesTheStorage) {
    Items items;
    auto store = OpenOn(items);
    store->SetInt("Money", 1);
    const Items before = items;
    store->StopWriting();
    store->SetInt("Money", 2);
    store->DeleteAll();
    EXPECT_EQ(items, before);
    EXPECT_EQ(store->GetInt("Money", -1), -1);
}

}  // namespace
}  // namespace engine
