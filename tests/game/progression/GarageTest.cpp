// The garage's saved state, unlocking, car offers and the podium data.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/prefs/PrefEncoding.h"
#include "engine/prefs/Preferences.h"
#include "tests/engine/prefs/PrefsTestSupport.h"
#include "tests/game/core/GameTestWorld.h"
#include "tests/support/LogCapture.h"

namespace game_testing {
namespace {

using engine::PrefEncoding;
using engine::Preferences;

// Runs the garage inside a full GameWorld: loading its saved state, unlocking, offering cars,
// filling the podiums and reacting to buttons and the space bar. Saved values have to be set
// before StartGame, which reads them into the garage. Ownership is a list of 0 and 1 by podium,
// and Owned pads a short head with zeros to that length; the head must not be longer than
// kPodiums, since it is copied into a vector of fixed size. Moves and fades are animated, so the
// tests step frames before checking where things came to rest.
std::vector<int> Owned(std::initializer_list<int> head) {
    std::vector<int> owned(GameWorld::kPodiums, 0);
    std::copy(head.begin(), head.end(), owned.begin());
    return owned;
}

class GarageTest : public testing::Test {
protected:
    prefs_testing::ScopedPrefStore store;
    testing_support::LogCapture log;

    // One frame with the space bar pressed.
    static void PressSpace(GameWorld& world) {
        engine::InputFrame frame = world.touches.NextFrame();
        frame.keysDown = {engine::KeyCode::Space};
        // The input has to be in place before the scene steps, or scripts updating in that frame
        // would not see the key.
        engine::InputHost::BeginFrame(frame);
        world.scene.Frame(GameWorld::kFrame);
    }
};

TEST_F(GarageTest, OwnedCarsFollowTheUnlockCounterUnlessStored) {
    struct Case {
        const char* name;
        int unlockCounter;  // < 0: absent
        std::vector<int> stored;
        std::vector<int> want;
        bool written;
    };
    // A counter of n owns podiums 0 to n, so 2 gives three cars. In the last case the stored 0 for
    // podium 1 stands although the counter of 3 covers it; only podiums 2 and 3 are filled in from
    // the counter, giving 1, 0, 1, 1.
    const Case cases[] = {
        {"first start", -1, {}, Owned({1}), true},
        {"two unlocked, no list", 2, {}, Owned({1, 1, 1}), true},
        {"stored list is used as stored", 2, Owned({1, 0, 1, 0, 1}), Owned({1, 0, 1, 0, 1}), false},
        {"short list keeps its entries, the rest follow the counter", 3, {1, 0}, Owned({1, 0, 1, 1}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Preferences::DeleteAll();
        if (c.unlockCounter >= 0) Preferences::SetInt("unlockCounter", c.unlockCounter);
        if (!c.stored.empty()) PrefEncoding::SetIntList("ownedCars", c.stored);
        GameWorld world;
        world.StartGame();
        EXPECT_EQ(world.garage->ownedCars, c.want);
        // A stored list is left as it was, even the short one: the filled-in entries exist in
        // memory only.
        EXPECT_EQ(PrefEncoding::GetIntList("ownedCars"), c.written ? c.want : c.stored);
    }
    // The capture spans all the cases, and only the last one stores 2 entries, so the message must
    // come from it.
    EXPECT_TRUE(log.Contains("Error: ownedCars holds 2 cars for 11 podiums; the rest follow unlockCounter"));
}

TEST_F(GarageTest, UnlockOwnsTheNextPodiumAndMovesTheSelectionUp) {
    Preferences::SetInt("unlockCounter", 3);
    Preferences::SetFloat("unlockFillAmount", 1.0f);
    GameWorld world;
    world.StartGame();
    EXPECT_EQ(world.unlockPercentageText->text, "%100");
    // The counter goes from 3 to 4, which makes podium 4 owned, and the bar is emptied for the
    // next car. The selection becomes 1, not the podium just unlocked.
    world.garage->SetCarAvailable();
    EXPECT_EQ(world.garage->ownedCars, Owned({1, 1, 1, 1, 1}));
    EXPECT_EQ(PrefEncoding::GetIntList("ownedCars"), Owned({1, 1, 1, 1, 1}));
    EXPECT_EQ(Preferences::GetInt("unlockCounter"), 4);
    EXPECT_EQ(Preferences::GetFloat("unlockFillAmount"), 0.0f);
    EXPECT_EQ(Preferences::GetInt("selectedCarID"), 1);
    EXPECT_TRUE(PrefEncoding::GetFlag("unlockedSign"));
    EXPECT_TRUE(world.garage->UnlockedSignActive);
}

TEST_F(GarageTest, OffersLeaveOwnedCarsOut) {
    Preferences::SetInt("unlockCounter", 1);
    GameWorld world;
    world.StartGame();
    // Offering k stands for podium k + 1. A counter of 1 owns podiums 0 and 1, so offering 0 drops
    // out, while 1 and 2, for podiums 2 and 3, remain.
    EXPECT_EQ(world.garage->GetAvailableOfferings({0, 1, 2}), (std::vector<int>{1, 2}));
    world.offers->availableCarOfferingIndexes = {0, 1, 2};
    world.offers->OfferRandomCar();
    ASSERT_TRUE(world.carOfferPanel->activeSelf());
    const int offered = world.offers->offeringID;
    // The pick is random, so either remaining offering is right, and the picture is checked
    // against the one picked.
    EXPECT_TRUE(offered == 1 || offered == 2) << offered;
    EXPECT_EQ(world.ui->CarOfferImage->sprite, offered == 1 ? "car_Rx7" : "car_C63")
        << "the picture of podium k + 1";
}

TEST_F(GarageTest, PodiumsTakeTheirCarsDataFromTheTable) {
    GameWorld world;
    world.StartGame();
    struct Case {
        int podium;
        PodiumCars model;
        const char* name;
        const char* uniqueName;
        const char* tier;
        CarProperties properties;
        float rarity;
    };
    // The podium's position and its car model are separate numbers: carID holds the model,
    // PodiumId the position. Mixing them up would show the wrong car.
    const Case cases[] = {
        {0, PodiumCars::Dacia, "DANCIA", "05_DACIA", "B", {80, 6.5f, 6}, 100.0f},
        {4, PodiumCars::BMW, "BIMV M3", "01_BMW", "A", {120, 9, 10.5f}, 79.4f},
        {6, PodiumCars::Supra, "SUTRA MK4", "11_TOYOTA", "S", {145, 12.5f, 9}, 61.6f},
        {10, PodiumCars::Lamborghini, "THUNDERCHIMI", "06_LAMBORGHINI", "S+", {170, 14.5f, 18}, 14.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PodiumCarSelector& podium = *world.garage->CarPodiumsList[static_cast<size_t>(c.podium)];
        EXPECT_EQ(podium.CarName, c.name);
        EXPECT_EQ(podium.carUniqueName, c.uniqueName);
        EXPECT_EQ(world.garage->GetCarNameByID(c.podium), c.uniqueName);
        EXPECT_EQ(podium.tierLetter, c.tier);
        EXPECT_EQ(podium.carProperties, c.properties);
        EXPECT_EQ(podium.rarityPercent, c.rarity);
        EXPECT_EQ(podium.carID, static_cast<int>(c.model));
        EXPECT_EQ(podium.PodiumId, c.podium);
        // Every podium carries an object for each model, and just the one for its own car may be
        // active.
        for (int model = 0; model < GameWorld::kPodiums; ++model)
            EXPECT_EQ(podium.CarObjects[static_cast<size_t>(model)]->activeSelf(),
                      model == static_cast<int>(c.model));
    }
    EXPECT_EQ(world.garage->UnlockableCarSpritesRelated.size(), 10u) << "every podium but the first";
    // This list is shifted by one as well: index 0 holds the picture of podium 1.
    EXPECT_EQ(world.garage->GetCarSpriteByIndex(0), "car_Spider");
}

TEST_F(GarageTest, GarageShowsEachPodiumsStatusAndSelectsAnOwnedCar) {
    // Podiums 0 and 1 are owned and 2 is not, which gives the steps below one podium of each
    // status.
    Preferences::SetInt("unlockCounter", 1);
    GameWorld world;
    world.StartGame();
    GarageManager& garage = *world.garage;
    // Reads the part's own active flag, so a hidden parent does not count, and a part that is not
    // set reads as not shown.
    auto shown = [](const auto& part) { return part && part->gameObject().activeSelf(); };

    garage.GarageButton->Press();
    EXPECT_TRUE(garage.IsInGarage);
    EXPECT_FALSE(shown(garage.GarageButton));
    EXPECT_TRUE(shown(garage.ExitGarageButton));
    EXPECT_EQ(garage.CarNameText->text, "DANCIA");
    EXPECT_EQ(garage.tierText->text, "B");
    EXPECT_EQ(garage.tierText->color, garage.TierBColor);
    EXPECT_EQ(garage.PlayerStatsText->text, "%100 of the players have this car");
    EXPECT_TRUE(garage.SelectedText->activeSelf());
    EXPECT_FALSE(shown(garage.SelectCarButton));
    EXPECT_FALSE(shown(garage.LeftButton)) << "first podium";
    EXPECT_TRUE(shown(garage.RightButton));
    world.Frames(40);
    EXPECT_TRUE(garage.GarageScene->activeSelf());

    struct Step {
        int podium;
        bool notAvailable, selected, selectButton;
    };
    // Podium 1 is owned but not selected, so it offers the select button; podium 2 is not owned
    // and shows only the not-available text.
    for (const Step& step : {Step{1, false, false, true}, Step{2, true, false, false}}) {
        SCOPED_TRACE(step.podium);
        garage.RightButton->Press();
        EXPECT_FALSE(shown(garage.RightButton)) << "hidden while the slider moves";
        world.Frames(40);
        EXPECT_EQ(garage.currentShowingCarID, step.podium);
        // Podiums stand 10 units apart and the slider moves the other way: podium 2 puts it at
        // -20.
        EXPECT_FLOAT_EQ(garage.CarSlider->localPosition.x, -10.0f * static_cast<float>(step.podium));
        EXPECT_EQ(garage.NotAvailableText->activeSelf(), step.notAvailable);
        EXPECT_EQ(garage.SelectedText->activeSelf(), step.selected);
        EXPECT_EQ(shown(garage.SelectCarButton), step.selectButton);
        EXPECT_TRUE(shown(garage.LeftButton));
    }

    // Back from podium 2 to podium 1, the owned car that can be selected.
    garage.LeftButton->Press();
    world.Frames(40);
    garage.SelectCarButton->Press();
    EXPECT_EQ(Preferences::GetInt("selectedCarID"), 1);
    EXPECT_EQ(world.CarTemplate(), 1) << "the level's car is the selected one";
    // The level must point at the new car as well, not at the one it replaced.
    EXPECT_EQ(world.levels->currentLevel->levelCar.Get(), world.Car());

    garage.ExitGarageButton->Press();
    EXPECT_FALSE(garage.IsInGarage);
    // The flag drops at once, but the button, the scene and the fade panel need these frames to
    // settle.
    world.Frames(70);
    EXPECT_TRUE(shown(garage.GarageButton));
    EXPECT_FALSE(garage.GarageScene->activeSelf());
    EXPECT_FALSE(garage.GarageFadePanel->gameObject().activeSelf());
    EXPECT_EQ(world.game->mainCanvas->alpha, 1.0f);
}

TEST_F(GarageTest, TheCarInViewStandsBeforeTheGarageCameraOnOpeningAndAfterEachMove) {
    Preferences::SetInt("unlockCounter", 3);
    // A selection other than the first podium makes the opening place the slider itself; at podium
    // 0 a slider left at its start would pass unnoticed.
    Preferences::SetInt("selectedCarID", 2);
    GameWorld world;
    world.StartGame();
    GarageManager& garage = *world.garage;
    const engine::Transform& camera = world.scene.Find("GarageCamera")->transform();
    // The sideways distance from the podium in view to the camera; 0 means it is centred.
    auto inView = [&] {
        return garage.CarPodiumsList[static_cast<size_t>(garage.currentShowingCarID)]
                   ->transform()
                   .position()
                   .x -
               camera.position().x;
    };
    garage.GarageButton->Press();
    EXPECT_EQ(garage.currentShowingCarID, 2);
    EXPECT_NEAR(inView(), 0.0f, 1e-3f) << "opening";
    // Goes from podium 2 to 3, back to 2 and on to 1, so both directions are covered.
    for (int step : {1, -1, -1}) {
        (step > 0 ? garage.RightButton : garage.LeftButton)->Press();
        world.Frames(40);
        SCOPED_TRACE(garage.currentShowingCarID);
        EXPECT_EQ(garage.CarNameText->text,
                  garage.CarPodiumsList[static_cast<size_t>(garage.currentShowingCarID)]->CarName);
        EXPECT_NEAR(inView(), 0.0f, 1e-3f) << "after a move";
    }
    EXPECT_EQ(garage.currentShowingCarID, 1);
}

TEST_F(GarageTest, TheSpaceBarOpensTheGarageOnlyWhenItsButtonCouldBeClicked) {
    GameWorld world;
    world.StartGame();
    world.Frames(2);
    GarageManager& garage = *world.garage;
    auto pressSpace = [&] { PressSpace(world); };
    world.game->mainCanvas->interactable = false;
    pressSpace();
    EXPECT_FALSE(garage.IsInGarage) << "behind a group that takes no clicks";
    world.game->mainCanvas->interactable = true;

    // A tap on the level starts the run, which takes the garage button off the screen.
    world.TouchBegan(540, 1300);
    world.Frames(1);
    world.TouchEnded(540, 1300);
    world.Frames(30);
    ASSERT_FALSE(garage.GarageButton->gameObject().activeInHierarchy()) << "the run has started";
    pressSpace();
    EXPECT_FALSE(garage.IsInGarage) << "mid-run";

    // Brings the button and its canvas back by hand, so the same key press now has something to
    // act on.
    garage.GarageButton->gameObject().SetActive(true);
    world.game->ActivateMainCanvas();
    pressSpace();
    EXPECT_TRUE(garage.IsInGarage) << "as a click would";
}

// A panel over the button takes the tap: the key does nothing under it either.
TEST_F(GarageTest, TheSpaceBarDoesNotReachTheGarageUnderThePanelOverItsButton) {
    GameWorld world;
    world.StartGame();
    world.Frames(2);
    GarageManager& garage = *world.garage;
    auto pressSpace = [&] { PressSpace(world); };
    world.carOfferPanel->SetActive(true);
    // The panel leaves the button's own state untouched, so the refusal below can only come from
    // what lies over it.
    ASSERT_TRUE(garage.GarageButton->IsInteractable());
    pressSpace();
    EXPECT_FALSE(garage.IsInGarage) << "under the car offer";
    world.ui->CarOfferDeclineButton->Press();
    world.Frames(1);
    pressSpace();
    EXPECT_TRUE(garage.IsInGarage);
}

}  // namespace
}  // namespace game_testing
