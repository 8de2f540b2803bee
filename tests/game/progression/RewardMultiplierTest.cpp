// The end-of-level reward: the slot under the pointer, free and advert claims, skip, and the
// economy's award that credits it and moves the game on once.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerPrefKeys.h"
#include "game/progression/EconomyManager.h"
#include "game/progression/RewardMultiplier.h"
#include "game/progression/UpgradeManager.h"
#include "game/progression/UpgradeUI.h"
#include "game/progression/UpgradeView.h"
#include "game/scene/RewardContent.h"
#include "game/scene/RewardInterface.h"
#include "game/scene/UiBuilder.h"
#include "game/sdk/ZephlinSDKManager.h"
#include "game/ui/AudioManager.h"
#include "tests/game/sdk/SdkTestScene.h"

namespace {

using engine::Preferences;
using game::EconomyManager;
using game::PlayerPrefKeys;
using game::RewardMultiplier;
using testing_support::SdkTestScene;

// Slot values: the centre (index 2, upright pointer) pays 2.5.
const game::RewardContent kContent{{1.5f, 2.0f, 2.5f, 3.0f, 4.0f}, {60.0f, -60.0f}};
constexpr float kStartMoney = 100.0f;

// The reward panel as the interface builds it, the economy with its labels and panel, the game
// manager that leads to it, and the SDK manager with a rewarded controller on the stand-in network.
class RewardMultiplierTest : public testing::Test {
protected:
    RewardMultiplierTest() {
        ads().SetSettings({/*fillRate=*/1.0f, /*loadLatency=*/0.5f, /*advertLength=*/5.0f});
        engine::Scene& scene = app.scene();
        game::UiBuilder ui(scene);
        engine::GameObject* canvas = scene.CreateGameObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        scene.Build("managers", [&](engine::GameObject& root) {
            economy = root.AddComponent<EconomyManager>();
            economy->money = kStartMoney;
            engine::GameObject* moneyPanel = ui.Rect("MoneyPanel", *canvas, {0, 1}, {200, -95}, {340, 100});
            economy->MoneyPanel = &engine::RectTransform::Require(*moneyPanel);
            economy->MoneyText = ui.Label("MoneyText", *moneyPanel, {0.5f, 0.5f}, {0, 0}, {320, 90}, "", 56);
            economy->SpendingMoneyText =
                ui.Label("SpendingMoneyText", *canvas, {0, 1}, {200, -190}, {340, 80}, "", 48);
            economy->EarningMoneyText =
                ui.Label("EarningMoneyText", *canvas, {0.5f, 0.5f}, {0, 150}, {600, 120}, "", 96);
            economy->nextLevelClicked = [this] { ++nextLevels; };
            auto* game = root.AddComponent<game::GameManager>();
            game->economyManager = economy;
            // What the economy reaches on every change: the sound (silent, no clips) and the
            // upgrade views it refreshes (one, linked to no upgrade).
            game->audioManager = root.AddComponent<game::AudioManager>();
            auto* upgrades = root.AddComponent<game::UpgradeManager>();
            upgrades->upgradeUI = root.AddComponent<game::UpgradeUI>();
            upgrades->upgradeUI->moneyUpgradeView = root.AddComponent<game::UpgradeView>();
            game->upgradeManager = upgrades;
        });
        scene.Build("ZephlinSDK", [&](engine::GameObject& root) {
            auto* rewarded = scene.CreateGameObject("rewardedAdController", &root.transform())
                                 ->AddComponent<ZephlinSDK::RewardedAdController>();
            sdk = root.AddComponent<ZephlinSDK::ZephlinSDKManager>();
            sdk->rewardedAdController = rewarded;
            auto data = std::make_shared<ZephlinSDK::ZephlinSDKData>();
            data->androidRewardedKey = "rewarded";
            sdk->zephlinSDKData = data;
        });
        engine::GameObject* endPanel = ui.Stretch("EndPanel", *canvas);
        panel = game::BuildRewardMultiplier(ui, *endPanel, kContent);
        economy->Initialize();
        app.Frames(1);
    }

    engine::AdNetwork& ads() { return app.services().ads; }
    // The rewarded controller starts 5 s after the network and loads in 0.5 s.
    void UntilAdvertLoaded() {
        ASSERT_TRUE(app.RunUntil([this] { return sdk->HasRewarded(); }, 60 * 8));
    }
    // Opens with base and runs past the scale-in, so that the swing runs.
    void Open(float base) {
        panel->AnimateOpen(base);
        app.Run(0.5f);
    }
    bool PanelShown() const { return panel->gameObject().activeSelf(); }
    std::string Earning() const { return economy->EarningMoneyText->text; }
    std::string Gold() const { return panel->goldEarned->text; }
    bool AdvertOnScreen() { return ads().showing() != nullptr; }
    std::vector<std::string> DesignEvents() {
        std::vector<std::string> names;
        for (const auto& e : app.services().analytics.log.Take())
            if (e.value("type", "") == "design") names.push_back(e.value("name", ""));
        return names;
    }
    float SwingAngleChange() {
        const engine::Quaternion before = panel->arrow->transform().localRotation;
        app.Frames(10);
        return engine::Quat::Angle(before, panel->arrow->transform().localRotation);
    }

    SdkTestScene app;
    EconomyManager* economy = nullptr;
    ZephlinSDK::ZephlinSDKManager* sdk = nullptr;
    RewardMultiplier* panel = nullptr;
    int nextLevels = 0;
};

TEST_F(RewardMultiplierTest, ThePointerPicksTheSlotByAngleAndKeepsItBeyondTheRow) {
    panel->AnimateOpen(200.0f);
    EXPECT_EQ(engine::Console::Lines().back(), "Panel Ac");
    // In order: each row starts from the slot the row before left.
    struct Case {
        float angle;
        const char* multiplier;
        const char* claim;
    };
    const Case cases[] = {{0.0f, "2.5X", "500"},   {12.0f, "2.5X", "500"},  {12.5f, "2X", "400"},
                          {40.0f, "2X", "400"},    {40.5f, "1.5X", "300"},  {50.0f, "1.5X", "300"},
                          {-12.0f, "2.5X", "500"}, {50.5f, "2.5X", "500"},  {-12.5f, "3X", "600"},
                          {-40.0f, "3X", "600"},   {-40.5f, "4X", "800"},   {-50.0f, "4X", "800"},
                          {0.0f, "2.5X", "500"},   {-50.5f, "2.5X", "500"}, {60.0f, "2.5X", "500"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        panel->PointAt(c.angle);
        EXPECT_EQ(panel->multiplierText->text, c.multiplier);
        EXPECT_EQ(panel->claimButtonText->text, c.claim);
    }
    app.Frames(1);  // Start writes the slot labels
    EXPECT_EQ(panel->items[0]->multiplierText->text, "1.5X");
    EXPECT_EQ(panel->items[2]->multiplierText->text, "2.5X");
}

TEST_F(RewardMultiplierTest, TheFirstClaimIsFreeAndCountsUpToTheWholePayout) {
    struct Case {
        float base;
        float handed;
        const char* label;  // the earning label rounds, the count-up and the claim button truncate
        const char* gold;
    };
    const Case cases[] = {{200.0f, 500.0f, "$500", "500"}, {151.0f, 377.5f, "$378", "377"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        Preferences::DeleteAll();
        economy->money = kStartMoney;
        nextLevels = 0;
        Open(c.base);
        EXPECT_TRUE(panel->freeText->enabled());
        EXPECT_FALSE(panel->rewardedIcon->enabled());
        panel->PointAt(0.0f);
        EXPECT_EQ(panel->claimButtonText->text, c.gold);
        panel->claimButton->Press();

        EXPECT_FALSE(AdvertOnScreen());
        EXPECT_FALSE(PanelShown()) << "closed with the payout";
        EXPECT_EQ(Earning(), c.label);
        EXPECT_TRUE(PlayerPrefKeys::GetDidClaimRewardMultiplier());
        app.Run(0.25f);
        const int midway = std::stoi(Gold());
        EXPECT_GT(midway, static_cast<int>(c.base));
        EXPECT_LT(midway, std::stoi(c.gold));
        app.Run(0.35f);
        EXPECT_EQ(Gold(), c.gold);
        app.Run(3.0f);
        EXPECT_FLOAT_EQ(economy->money, kStartMoney + c.handed);
        EXPECT_FLOAT_EQ(Preferences::GetFloat("money"), kStartMoney + c.handed);
        EXPECT_EQ(nextLevels, 1);
        EXPECT_TRUE(DesignEvents().empty()) << "a free claim is no advert claim";
    }
}

TEST_F(RewardMultiplierTest, AClaimBeforeTheSwingStartsPaysTheFirstSlot) {
    panel->AnimateOpen(200.0f);
    app.Frames(1);
    panel->claimButton->Press();
    EXPECT_FLOAT_EQ(Preferences::GetFloat("money"), kStartMoney + 200.0f * panel->rewardMultipliers[0]);
}

TEST_F(RewardMultiplierTest, SkipIsOfferedAfterTwoSecondsAndPaysTheBase) {
    Open(200.0f);
    EXPECT_FALSE(panel->skipButton->gameObject().activeSelf());
    app.Run(1.4f);
    EXPECT_FALSE(panel->skipButton->gameObject().activeSelf());
    app.Run(0.2f);
    EXPECT_TRUE(panel->skipButton->gameObject().activeSelf());
    panel->PointAt(-50.0f);  // 4X under the pointer does not matter
    panel->skipButton->Press();
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(Earning(), "$200");
    EXPECT_FALSE(PlayerPrefKeys::GetDidClaimRewardMultiplier());
    app.Run(3.0f);
    EXPECT_FLOAT_EQ(economy->money, kStartMoney + 200.0f);
    EXPECT_EQ(nextLevels, 1);
}

TEST_F(RewardMultiplierTest, LaterClaimsGoThroughAnAdvertThatPaysOnlyWhenWatched) {
    struct Case {
        const char* name;
        bool loaded;
        engine::AdViewer viewer;
        bool paid;
    };
    // Not ready first: the rewarded controller loads its first advert 5 s after start.
    const Case cases[] = {{"not ready", false, engine::AdViewer::Watch, false},
                          {"watched", true, engine::AdViewer::Watch, true},
                          {"closed early", true, engine::AdViewer::CloseEarly, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        economy->money = kStartMoney;
        nextLevels = 0;
        PlayerPrefKeys::SetDidClaimRewardMultiplier(true);  // an earlier level end claimed
        ads().SetViewer(c.viewer);
        if (c.loaded) UntilAdvertLoaded();
        DesignEvents();
        Open(200.0f);
        EXPECT_TRUE(panel->rewardedIcon->enabled());
        EXPECT_FALSE(panel->freeText->enabled());
        panel->claimButton->Press();
        EXPECT_EQ(AdvertOnScreen(), c.loaded);
        EXPECT_TRUE(PanelShown()) << "open while the advert is up";
        app.Run(6.0f);
        EXPECT_FALSE(AdvertOnScreen());
        if (c.paid) {
            // The swing ran on under the advert: the pointer's slot at the reward is paid.
            const std::string handed =
                "$" + std::to_string(static_cast<int>(200.0f * panel->CurrentMultiplier()));
            EXPECT_FALSE(PanelShown());
            EXPECT_EQ(Earning(), handed);
            EXPECT_EQ(DesignEvents(), std::vector<std::string>{"GoldMultiplierRewardedClaimed"});
            app.Run(3.0f);
            EXPECT_EQ(nextLevels, 1);
            continue;
        }
        // Nothing paid, and the way on stays: the panel swings and skip pays the base.
        EXPECT_TRUE(PanelShown());
        EXPECT_GT(SwingAngleChange(), 1.0f);
        EXPECT_TRUE(panel->claimButton->interactable);
        EXPECT_EQ(Earning(), "");
        EXPECT_TRUE(DesignEvents().empty());
        EXPECT_FLOAT_EQ(economy->money, kStartMoney);
        panel->skipButton->Press();
        app.Run(3.0f);
        EXPECT_FLOAT_EQ(economy->money, kStartMoney + 200.0f);
        EXPECT_EQ(nextLevels, 1);
    }
}

TEST_F(RewardMultiplierTest, EachOpeningPaysOnceAndAStaleAdvertPaysNothing) {
    // A press after the payout, as a second tap in the same frame would make.
    Open(200.0f);
    panel->PointAt(0.0f);
    panel->ClaimReward();
    panel->SkipReward();
    panel->ClaimReward();
    app.Run(3.0f);
    EXPECT_FLOAT_EQ(economy->money, kStartMoney + 500.0f);
    EXPECT_EQ(nextLevels, 1);

    // An advert of an earlier opening that ends after the panel was skipped and opened anew.
    UntilAdvertLoaded();
    Open(200.0f);
    panel->claimButton->Press();
    ASSERT_TRUE(AdvertOnScreen());
    panel->SkipReward();
    Open(150.0f);
    app.Run(6.0f);
    EXPECT_FALSE(AdvertOnScreen());
    EXPECT_TRUE(PanelShown()) << "the new opening waits for its own claim or skip";
    app.Run(3.0f);
    EXPECT_FLOAT_EQ(economy->money, kStartMoney + 500.0f + 200.0f);
    EXPECT_EQ(nextLevels, 2);
}

TEST_F(RewardMultiplierTest, OpeningTwiceLeavesOneSwing) {
    // Again during the scale-in, and again once the swing runs.
    for (float gap : {0.2f, 1.0f}) {
        SCOPED_TRACE(gap);
        panel->AnimateOpen(200.0f);
        app.Run(gap);
        panel->AnimateOpen(200.0f);
        EXPECT_EQ(panel->transform().localScale, engine::Vec3::zero);
        app.Run(3.5f);  // past the skip delay: the swing is the panel's only tween left
        EXPECT_EQ(panel->transform().localScale, engine::Vec3::one);
        EXPECT_EQ(engine::Tween::KillTarget(*panel), 1);
        panel->ReturnMenu();
    }
}

TEST_F(RewardMultiplierTest, ASecondAwardWhileTheFirstRunsAddsBothAndMovesOnOnce) {
    // The second comes while the first label flies, or while the counter counts up to it.
    for (float gap : {0.5f, 1.7f}) {
        SCOPED_TRACE(gap);
        economy->money = kStartMoney;
        nextLevels = 0;
        economy->AddMoneyEndPanel(200.0f);
        app.Run(gap);
        economy->AddMoneyEndPanel(50.0f);
        app.Run(4.0f);
        EXPECT_FLOAT_EQ(economy->money, kStartMoney + 250.0f);
        EXPECT_FLOAT_EQ(Preferences::GetFloat("money"), kStartMoney + 250.0f);
        EXPECT_EQ(economy->MoneyText->text, "$350");
        EXPECT_EQ(nextLevels, 1);
    }
}

TEST(RewardContentTest, RefusesARowThePointerWouldReadPast) {
    using nlohmann::json;
    struct Case {
        const char* name;
        json record;
        const char* fault;  // empty when accepted
    };
    const Case cases[] = {
        {"five slots", {{"rewardMultipliers", {1.5, 2, 3, 2, 1.5}}, {"rotateAngle", {60, -60}}}, ""},
        {"four slots",
         {{"rewardMultipliers", {1.5, 2, 3, 2}}, {"rotateAngle", {60, -60}}},
         "economy.json: rewardMultiplier.rewardMultipliers: needs at least 5 slot values, has 4"},
        {"a zero slot",
         {{"rewardMultipliers", {1.5, 2, 0, 2, 1.5}}, {"rotateAngle", {60, -60}}},
         "economy.json: rewardMultiplier.rewardMultipliers[2]: must be a number above 0"},
        {"one angle",
         {{"rewardMultipliers", {1.5, 2, 3, 2, 1.5}}, {"rotateAngle", {60}}},
         "economy.json: rewardMultiplier.rotateAngle: must be two numbers"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::RewardContent out;
        const auto fault = game::ReadRewardContent(json{{"rewardMultiplier", c.record}}, out);
        EXPECT_EQ(fault.value_or(""), c.fault);
        if (!fault) {
            EXPECT_EQ(out.rewardMultipliers.size(), 5u);
        }
    }
    game::RewardContent out;
    EXPECT_EQ(game::ReadRewardContent(json::object(), out).value_or(""),
              "economy.json: rewardMultiplier: missing");
}

}  // namespace
