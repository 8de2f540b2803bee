/*
 * Drives whole drag races through the race manager and checks what the player sees and what gets
 * reported: finish distance, opponent choice, countdown, boss card, labels, nitro offer, opponent
 * indicator and result. Each test calls Build() first. It then uses HandOver() to go through the
 * intro and countdown, or StartRacing() to skip them, or calls the manager directly. Time moves
 * only through Frames() and FramesUntil(), in steps of a sixtieth of a second. Finishes are staged
 * by placing the cars at path percents and running a frame for the manager to notice.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/prefs/Preferences.h"
#include "game/core/PlayerPrefKeys.h"
#include "game/dragrace/DragFinishManager.h"
#include "tests/game/dragrace/DragRaceTestSupport.h"

namespace dragrace_testing {
namespace {

// Two inputs are varied together: the tier given to the car moves the finish, while the tier
// letter on the selected podium picks the opponent list. On the 600 m path a finish of 0.4 lies at
// 240 m and 0.7 at 420 m. The unlisted tier X gets the same finish and opponents as S+.
TEST_F(DragRaceTest, TheFinishAndTheOpponentListFollowThePlayersTier) {
    struct Case {
        const char* tier;
        float finish;
        const char* opponentTier;
    };
    const Case cases[] = {
        {"B", 0.4f, "B"}, {"A", 0.5f, "A"}, {"S", 0.6f, "S"}, {"S+", 0.7f, "S+"}, {"X", 0.7f, "S+"}};
    Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tier);
        car->SetCarProperties(PodiumProperties(0), c.tier);
        EXPECT_NEAR(race->finishPercent, c.finish, 1e-6);
        EXPECT_NEAR(race->FinishSplineFollower->percent(), c.finish, 1e-6);
        garage->CarPodiumsList[0]->tierLetter = c.tier;
        race->SetOpponentCar();
        EXPECT_EQ(race->dragVehicleAI->carTier, c.opponentTier);
    }
}

TEST_F(DragRaceTest, TheCountdownShowsThreeAtFourSecondsGoAt6Point4AndStartsAt6Point6) {
    Build();
    HandOver(1);
    // Every time below is counted from the hand-over, not from the previous step, so the waits
    // must stay in the order of the countdown. The tolerance of one and a half frames covers a
    // change that is seen a frame late.
    const double t0 = engine::Time::time;
    auto secondsUntil = [&](auto done) {
        FramesUntil(done);
        return engine::Time::time - t0;
    };
    EXPECT_NEAR(secondsUntil([&] { return race->CountDownText->text == "3"; }), 4.0, 1.5 * kFrame);
    EXPECT_TRUE(race->RaceCanvas->activeSelf());
    EXPECT_NEAR(secondsUntil([&] { return race->CountDownText->text == "2"; }), 4.8, 1.5 * kFrame);
    EXPECT_NEAR(secondsUntil([&] { return race->CountDownText->text == "GO!"; }), 6.4, 1.5 * kFrame);
    // GO! appears 0.2 s before the cars are released, so they must still be held here.
    EXPECT_FALSE(car->IsStarted);
    EXPECT_NEAR(secondsUntil([&] { return car->IsStarted; }), 6.6, 1.5 * kFrame);
    EXPECT_TRUE(race->dragVehicleAI->IsStarted);
    EXPECT_TRUE(race->RaceStarted());
    // The label is also empty before the countdown begins, so this wait only means something after
    // GO! has been seen.
    EXPECT_NEAR(secondsUntil([&] { return race->CountDownText->text.empty(); }), 7.4, 1.5 * kFrame);
}

// The card's scale in the middle of the intro and at the countdown, after wins races won.
class BossCardTest : public DragRaceTest, public testing::WithParamInterface<int> {};

TEST_P(BossCardTest, ABossRaceShowsItsCardWithTheIntroAndAnOrdinaryOneDoesNot) {
    const int wins = GetParam();
    // Stored before Build(), because the level has already settled whether this is a boss race by
    // the time Build() returns.
    engine::Preferences::SetInt(PlayerPrefKeys::TotalWinCount, wins);
    Build();
    const bool boss = wins % 4 == 3;
    ASSERT_EQ(levels->IsBossRace, boss);
    GameObject* card = scene.CreateGameObject("BossRaceCard");
    race->BossRaceCard = &engine::RectTransform::Require(*card);
    card->transform().localScale = engine::Vec3::zero;
    HandOver(2);
    // 90 frames are 1.5 s, well inside the intro, as the 3 comes at 4 s. A boss card must be at
    // full size by now and gone again at the 3.
    Frames(90);
    EXPECT_EQ(card->transform().localScale, boss ? engine::Vec3::one : engine::Vec3::zero);
    FramesUntil([&] { return race->CountDownText->text == "3"; });
    EXPECT_EQ(card->transform().localScale, engine::Vec3::zero);
}

// 3 % 4 is 3, which makes a boss race; 4 % 4 is 0, an ordinary one.
INSTANTIATE_TEST_SUITE_P(Wins, BossCardTest, testing::Values(3, 4));

// The interface is shared by every level's race: the last race left it at its finish.
TEST_F(DragRaceTest, AtTheCountdownTheInterfaceShowsThisRaceNotTheLast) {
    Build();
    // Leftovers of a finished race are planted before the hand-over, so a label or slider that is
    // not reset shows up in the checks below.
    race->GearText->text = "4";
    car->SpeedText->text = "88/mph";
    car->ShiftText->text = "Perfect Shift!";
    car->ShiftText->transform().localScale = engine::Vec3::one;
    race->playerSlider->SetValue(1.0f);
    race->aiSlider->SetValue(1.0f);
    HandOver(2);
    FramesUntil([&] { return race->CountDownText->text == "3"; });
    EXPECT_EQ(race->GearText->text, "1");
    EXPECT_EQ(car->SpeedText->text, "/mph");
    EXPECT_EQ(car->NosCountText->text, "x2");
    EXPECT_EQ(car->ShiftText->transform().localScale, engine::Vec3::zero);
    EXPECT_EQ(race->playerSlider->value(), 0.0f);
    EXPECT_EQ(race->aiSlider->value(), 0.0f);
}

TEST_F(DragRaceTest, WithoutNitroTheCountdownWaitsForTheOfferAndARewardGivesThreeBottles) {
    Build();
    HandOver(0);
    EXPECT_TRUE(ui->NosRewardPanel->activeSelf());
    // 600 frames are 10 s. The 3 would have come after 4 s, so an empty label shows that the
    // countdown is held by the offer.
    Frames(600);
    EXPECT_TRUE(race->CountDownText->text.empty());
    const double closed = engine::Time::time;
    ui->NosRewardSuccess();
    EXPECT_FALSE(ui->NosRewardPanel->activeSelf());
    EXPECT_FALSE(race->isNosOffered);
    EXPECT_EQ(car->NosCount, 3);
    EXPECT_EQ(car->NosCountText->text, "x3");
    FramesUntil([&] { return car->IsStarted; });
    // The full 6.6 s run from the closing of the offer, however long it stayed open.
    EXPECT_NEAR(engine::Time::time - closed, 6.6, 1.5 * kFrame);
}

TEST_F(DragRaceTest, TheIndicatorShowsAnOffScreenOpponentWithItsDistance) {
    Build();
    StartRacing();
    // Without rotation the camera looks along +z, the direction of the path, so ahead and behind
    // follow directly from the percents.
    race->cameraHolder->transform().SetRotation(engine::Quat::identity);
    DragRaceVehicleAI& ai = *race->dragVehicleAI;
    struct Case {
        double player, opponent;
        float side;  // the opponent's lane, metres
        bool back, front;
        const char* distance;
    };
    // Distances are straight lines between the cars. In the last row 60 m ahead and 300 m aside
    // give the root of 93600, about 305.9, shown as 306.
    const Case cases[] = {{0.0, 0.02, 0.0f, false, false, ""},        // 12 m ahead, in view
                          {0.1, 0.0, 0.0f, true, false, "60 M"},      // behind the camera
                          {0.0, 0.1, 300.0f, false, true, "306 M"}};  // ahead, far to the side
    ASSERT_TRUE(race->distanceBack && race->distanceFront);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        car->splineFollower->SetPercent(c.player);
        ai.splineFollower->motionOffset = {c.side, 0.0f};
        ai.splineFollower->SetPercent(c.opponent);
        // No frame runs inside this loop, so the opponent is rebuilt at once to have its new place
        // and lane before the indicator is calculated.
        ai.splineFollower->RebuildImmediate();
        race->cameraHolder->transform().SetPosition(car->transform().position() + engine::Vector3{0, 2, -5});
        race->CalculateOpponentIndicator();
        EXPECT_EQ(race->opponentBackInd->activeSelf(), c.back);
        EXPECT_EQ(race->opponentFrontInd->activeSelf(), c.front);
        EXPECT_EQ(c.back ? race->distanceBack->text : race->distanceFront->text, c.distance);
    }
}

struct FinishCase {
    const char* name;
    double player, opponent;  // path percents in the frame the first car is over 0.4
    const char* want;
};

class DragRaceResultTest : public DragRaceTest, public testing::WithParamInterface<FinishCase> {
protected:
    // Moves both cars between frames, so that the next frame's check finds them at these places
    // together.
    void Cross(double playerPercent, double opponentPercent) {
        car->splineFollower->SetPercent(playerPercent);
        race->dragVehicleAI->splineFollower->SetPercent(opponentPercent);
    }
};

TEST_P(DragRaceResultTest, ExactlyOneResultPerRace) {
    const FinishCase& c = GetParam();
    Build();
    race->ResultBanner = scene.CreateGameObject("ResultBanner")->AddComponent<engine::Text>();
    // Discards the events logged so far, so that the comparison below sees only those of this
    // race's finish.
    ProgressionEvents();
    StartRacing();
    Cross(c.player, c.opponent);
    Frames(1);
    // Takes both cars over the line after the result is settled. When the opponent was first, the
    // player now finishes late and the race must still count as lost.
    Cross(0.45, 0.45);
    const bool won = std::string(c.want) == "Complete Level_0";
    // The banner says the result from the player's finish until the upgrade offer.
    Frames(30);
    EXPECT_EQ(race->ResultBanner->text, won ? "YOU WIN!" : "YOU LOSE");
    EXPECT_EQ(race->ResultBanner->transform().localScale, engine::Vec3::one);
    EXPECT_FALSE(levels->UpgradeOfferPanel->activeSelf());
    // With the frames before, this comes to 141, about 2.35 s after the crossing. By then the
    // banner has gone and the upgrade offer has replaced it.
    Frames(110);
    EXPECT_EQ(race->ResultBanner->transform().localScale, engine::Vec3::zero);
    EXPECT_EQ(ProgressionEvents(), std::vector<std::string>{c.want});
    EXPECT_EQ(levels->IsPlayerWon, won);
    EXPECT_EQ(levels->lastRaceWon, won);
    EXPECT_STREQ(race->ResultName(), won ? "won" : "lost");
    EXPECT_TRUE(levels->UpgradeOfferPanel->activeSelf());
    EXPECT_FALSE(car->IsStarted);
    EXPECT_FALSE(race->dragVehicleAI->IsStarted);
}

// In the tie both cars move together in both steps, and the player gets the win.
INSTANTIATE_TEST_SUITE_P(Finishes, DragRaceResultTest,
                         testing::Values(FinishCase{"tie", 0.4, 0.4, "Complete Level_0"},
                                         FinishCase{"playerFirst", 0.41, 0.2, "Complete Level_0"},
                                         FinishCase{"opponentFirst", 0.2, 0.41, "Fail Level_0"}),
                         [](const testing::TestParamInfo<FinishCase>& info) {
                             // The name becomes part of the test's name, so it must be unique and
                             // hold only letters, digits or underscores.
                             return std::string(info.param.name);
                         });

TEST_F(DragRaceTest, AFinishTriggerBesideTheCheckReportsNoSecondResultNorASecondEnd) {
    Build();
    GameObject* line = scene.CreateGameObject("finishLine");
    auto* finish = line->AddComponent<DragFinishManager>();
    finish->raceManager = race;
    car->gameObject().tag = "Player";
    race->dragVehicleAI->gameObject().tag = "AIPlayer";
    auto* playerCollider = car->gameObject().AddComponent<engine::BoxCollider>();
    auto* opponentCollider = race->dragVehicleAI->gameObject().AddComponent<engine::BoxCollider>();
    ProgressionEvents();
    StartRacing();
    // The opponent touches the line first; the check sees both over in the same frame.
    finish->OnTriggerEnter(*opponentCollider);
    finish->OnTriggerEnter(*playerCollider);
    // Level like this, the cars would give the player the win, as in the tie above. The result
    // must stay with the opponent, who touched the line first.
    car->splineFollower->SetPercent(0.45);
    race->dragVehicleAI->splineFollower->SetPercent(0.45);
    Frames(1);
    EXPECT_TRUE(race->IsInvoking("ActivateEnd"));
    // Asks for the end again while the first one is still pending. The 130 frames leave time for a
    // second report to show up in the events.
    race->EndRace();
    Frames(130);
    EXPECT_EQ(ProgressionEvents(), std::vector<std::string>{"Fail Level_0"});
    EXPECT_STREQ(race->ResultName(), "lost");
    EXPECT_FALSE(levels->IsPlayerWon);
    EXPECT_TRUE(levels->UpgradeOfferPanel->activeSelf());
    EXPECT_TRUE(finish->OpponentWon);
    EXPECT_FALSE(finish->PlayerWon);
}

}  // namespace
}  // namespace dragrace_testing
