// The drag race of the assembled scene: its interface, the race objects of one level and the
// state answer's drag group.
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "engine/ui/AdvertOverlay.h"
#include "game/dragrace/DragRaceTutorialManager.h"
#include "game/dragrace/DragRaceVehicleAI.h"
#include "game/scene/DragRacePrefabs.h"
#include "tests/engine/prefs/PrefsTestSupport.h"
#include "tests/game/core/GameTestWorld.h"
#include "tests/support/LogCapture.h"

namespace game_testing {
namespace {

TEST(DragRacePrefabsTest, EveryOpponentGetsItsOwnCarAndTheRaceIsWiredToTheInterface) {
    // The store and the log capture are built before the world, so the game starts on fresh
    // preferences and the lines it logs while being assembled are caught too. They are also
    // destroyed after it.
    prefs_testing::ScopedPrefStore store;
    testing_support::LogCapture log;
    GameWorld world;
    world.StartGame();
    world.Frames(1);
    DragRaceManager* race = world.RaceManager();
    // Fatal, because everything below goes through this pointer.
    ASSERT_TRUE(race);

    // Only the sum over the four tiers is fixed here, so moving a car from one tier to another
    // keeps this check passing.
    EXPECT_EQ(race->Tier_B_Cars.size() + race->Tier_A_Cars.size() + race->Tier_S_Cars.size() +
                  race->Tier_S_Plus_Cars.size(),
              11u);
    EXPECT_EQ(race->BossCars.size(), 10u);
    for (const auto* list : {&race->Tier_B_Cars, &race->Tier_S_Plus_Cars, &race->BossCars})
        for (const engine::Ref<engine::GameObject>& car : *list) {
            SCOPED_TRACE(car->name);
            EXPECT_TRUE(car->GetComponent<DragRaceVehicleAI>()->CarBody) << "a car model of its own";
        }
    // One frame after the start an opponent has already been chosen and its object is switched on,
    // before the player has touched anything.
    ASSERT_TRUE(race->dragVehicleAI);
    EXPECT_TRUE(race->dragVehicleAI->gameObject().activeSelf());
    EXPECT_NEAR(race->finishPercent, 0.4f, 1e-6);
    UIManager* ui = world.ui;
    EXPECT_TRUE(ui->NosRewardPanel && ui->NosRewardWatchButton && ui->NosRewardNoThanksButton);
    // Compared by name, so that swapping the two buttons in the wiring would fail here.
    EXPECT_EQ(race->dragVehicle->ShiftButton->gameObject().name, "ShiftButton");
    EXPECT_EQ(race->dragVehicle->NosButton->gameObject().name, "NosButton");

    // Read before any race has been run: there is no result, the race has not started, and the
    // opponent on a fresh store comes from tier B.
    const auto state = DragRaceState(*race);
    EXPECT_EQ(state["result"], "none");
    EXPECT_EQ(state["started"], false);
    EXPECT_EQ(state["opponent"]["tier"], "B");
    // The fixture settings carry no attribution token; the race adds no line of its own.
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Attribution: no app token; not started"});
}

TEST(DragRacePrefabsTest, EachLevelsIntroStartsWithTheFlagsAtTheirWaitingPlaces) {
    prefs_testing::ScopedPrefStore store;
    GameWorld world;
    world.StartGame();
    world.Frames(1);
    // Kept as raw pointers so that the next level's race can be checked to use the very same flag
    // objects.
    engine::RectTransform* flags[] = {world.RaceManager()->RightFlag.Get(),
                                      world.RaceManager()->LeftFlag.Get()};
    // Recorded in the first level before anything moves the flags, as the reference for the
    // second.
    const engine::Vector2 waiting[] = {flags[0]->anchoredPosition(), flags[1]->anchoredPosition()};
    // Where the last intro leaves them: below the screen.
    for (engine::RectTransform* flag : flags) flag->SetAnchoredPosition({65, -1500});
    // The next level has to put the shared flags back by itself. If it took their current place as
    // the waiting place, they would start from y = -1500, off the screen.
    world.levels->LoadNextLevel();
    world.Frames(1);
    // The race manager is asked for again here, since the one fetched above belonged to the
    // previous level.
    EXPECT_EQ(world.RaceManager()->RightFlag.Get(), flags[0]) << "every level's race shares the interface";
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(flags[i]->anchoredPosition().x, waiting[i].x);
        EXPECT_EQ(flags[i]->anchoredPosition().y, waiting[i].y);
    }
}

TEST(DragRacePrefabsTest, NitroLightsAFlameAndStretchesTheTrails) {
    prefs_testing::ScopedPrefStore store;
    GameWorld world;
    world.StartGame();
    world.Frames(1);
    DragRaceVehicle& car = *world.RaceManager()->dragVehicle;
    ASSERT_TRUE(car.NosParticle && car.NosTrailsParticleLeft && car.NosTrailsParticleRight &&
                car.dustParticle);
    // The argument includes inactive objects. It is needed because the flame's root is still
    // switched off at this point, as the check below shows.
    const auto flames = car.NosParticle->GetComponentsInChildren<engine::ParticleSystem>(true);
    // An empty list would let the loop over the flames pass without checking anything.
    ASSERT_FALSE(flames.empty());
    EXPECT_FALSE(car.NosParticle->activeSelf());
    car.SetNitroCount(1);
    car.ActivateNos();
    // Forty frames, two thirds of a second, give the trails time to stretch to their full length,
    // a z scale of 1.
    world.Frames(40);
    for (engine::ParticleSystem* flame : flames) EXPECT_TRUE(flame->isPlaying());
    for (engine::ParticleSystem* trail :
         {car.NosTrailsParticleLeft.Get(), car.NosTrailsParticleRight.Get()}) {
        EXPECT_TRUE(trail->isPlaying());
        EXPECT_NEAR(trail->transform().localScale.z, 1.0f, 1e-4);
    }
}

TEST(DragRacePrefabsTest, TheRaceReadOutsAndControlsKeepClearOfTheBanner) {
    prefs_testing::ScopedPrefStore store;
    GameWorld world;
    world.StartGame();
    DragRaceManager& race = *world.RaceManager();
    // The canvas, the perfect area and the tutorial picture are switched on by hand, which saves
    // playing a race up to the moment they appear. This comes before the frame, so that the
    // corners read below belong to active, laid-out elements.
    race.RaceCanvas->SetActive(true);
    DragRaceVehicle& car = *race.dragVehicle;
    car.perfectArea->gameObject().SetActive(true);
    race.tutorialManager->NosTutorImage->gameObject().SetActive(true);
    world.Frames(1);
    engine::GameObject* elements[] = {
        &car.SpeedText->gameObject(),   &car.speedClock->gameObject(),
        &race.GearText->gameObject(),   &car.NosButton->gameObject(),
        &car.ShiftButton->gameObject(), &race.tutorialManager->NosTutorImage->gameObject()};
    // The screen is the reference size: canvas units are pixels.
    for (engine::GameObject* element : elements) {
        SCOPED_TRACE(element->name);
        // The banner lies along the bottom and y grows upwards, so each corner has to be at or
        // above its height. Checking all four also covers an element that is rotated or scaled.
        for (const engine::Vector3& corner : engine::RectTransform::Require(*element).GetWorldCorners())
            EXPECT_GE(corner.y, engine::AdvertOverlay::kBannerHeight);
    }
}

}  // namespace
}  // namespace game_testing
