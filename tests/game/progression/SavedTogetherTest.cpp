// Values that must change together reach the store's backend in one transaction, so that a
// kill between two writes can never spend money without the thing it bought.
#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/prefs/Preferences.h"
#include "game/progression/RewardMultiplier.h"
#include "game/progression/UpgradeView.h"
#include "tests/engine/prefs/PrefsTestSupport.h"
#include "tests/game/core/GameTestWorld.h"

namespace game_testing {
namespace {

using Transaction = std::set<std::string>;

// From the upgrade offer to a swinging reward pointer.
void FinishOffer(GameWorld& w) {
    w.levels->DeactivateUpgradePanel();
    w.Frames(30);
}

// Records the keys of every transaction the backend is handed.
class TransactionLog final : public engine::PrefStore {
public:
    // Only a reference is kept, so the vector must outlive the store. The test declares it before
    // the store, and locals are destroyed in reverse order.
    explicit TransactionLog(std::vector<Transaction>& out) : out_(out) {}

protected:
    bool PersistSet(std::string_view key, const engine::PrefValue&) override {
        // A write outside a batch is recorded as a transaction of one key, so two separate writes
        // can never pass for a joint one.
        out_.push_back({std::string(key)});
        return true;
    }
    // A deleted key counts as written; the 0 is ignored, because only keys are recorded.
    bool PersistDelete(std::string_view key) override { return PersistSet(key, 0); }
    bool PersistDeleteAll() override { return true; }
    bool PersistBatch(const std::vector<engine::PrefChange>& changes) override {
        // A set keeps the keys sorted, which std::includes below relies on, and holds a key once
        // even if the batch changes it twice.
        Transaction keys;
        for (const engine::PrefChange& c : changes) keys.insert(c.key);
        out_.push_back(keys);
        return true;
    }

private:
    std::vector<Transaction>& out_;
};

TEST(SavedTogetherTest, PurchasesUnlocksAndEachStepOfTheDaysEndAreEachOneTransaction) {
    struct Case {
        const char* what;
        std::function<void(GameWorld&)> act;
        Transaction together;
    };
    const Case cases[] = {
        {"an upgrade bought with money",
         [](GameWorld& w) { w.upgradeUI->topSpeedView->upgradeButton->Press(); },
         {"money", "05_DACIA_upgrades", "TOP SPEED"}},
        {"an income upgrade",
         [](GameWorld& w) { w.upgradeUI->moneyUpgradeView->upgradeButton->Press(); },
         {"money", "INCOME"}},
        {"a car bought in the garage",
         [](GameWorld& w) {
             w.garage->GarageButton->Press();
             // With an empty store only podium 0 is owned, so one step to the right reaches a car
             // that can be bought.
             w.garage->RightButton->Press();
             w.garage->PurchaseButtonClicked();
         },
         {"money", "ownedCars"}},
        {"a car unlocked",
         [](GameWorld& w) { w.garage->SetCarAvailable(); },
         {"unlockCounter", "unlockFillAmount", "ownedCars", "unlockedSign", "selectedCarID"}},
        // The day's end: the result with all it earns, the payout, then the next day.
        {"a won boss race that fills the unlock bar",
         [](GameWorld& w) {
             // Filled far enough that this win completes the bar, which pulls the unlock's keys
             // into the same transaction as the race result.
             w.garage->SetUnlockFillAmount(0.75f);
             w.levels->IsBossRace = true;
             w.levels->PlayerWonRace();
         },
         {"TotalWinCount", "BossCounter", "unlockFillAmount", "unlockCounter", "ownedCars", "unlockedSign",
          "selectedCarID", "DayEnd"}},
        {"the free claim",
         [](GameWorld& w) {
             w.levels->PlayerWonRace();
             FinishOffer(w);
             // The claim is free because the store starts empty, with no earlier claim recorded.
             w.levels->rewardMultiplier->ClaimReward();
         },
         {"money", "DidClaimRewardMultiplier", "DayEnd"}},
        {"a new day",
         [](GameWorld& w) {
             w.levels->RewardPaid();
             w.levels->LoadNextLevel();
         },
         {"LoopingLevelIndex", "CurrentLevelIndex", "DayEnd"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Transaction> transactions;
        prefs_testing::ScopedPrefStore store(std::make_unique<TransactionLog>(transactions));
        WorldOptions options;
        // Enough for every purchase in the table, so none is turned down for its price.
        options.startingMoney = 100000.0f;
        GameWorld world(options);
        world.StartGame();
        world.Frames(1);
        // Starting the game writes values of its own; from here on the log holds only what the act
        // causes.
        transactions.clear();
        c.act(world);
        // One transaction has to contain all the expected keys, and further keys in it are
        // allowed. Writing {"money"} and then {"INCOME"} would fail, while {"INCOME", "money"}
        // plus another key passes.
        const auto holds = std::find_if(transactions.begin(), transactions.end(), [&](const Transaction& t) {
            return std::includes(t.begin(), t.end(), c.together.begin(), c.together.end());
        });
        EXPECT_NE(holds, transactions.end()) << testing::PrintToString(transactions);
    }
}

}  // namespace
}  // namespace game_testing
