// A level driven from the first touch to the runner end: what the car meets on the way and
// the hand-over to the drag race.
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/Tags.h"
#include "game/runner/Gate.h"
#include "game/runner/GateGroup.h"
#include "tests/game/runner/RunnerTestSupport.h"

namespace game_testing {
namespace {

using RunnerDriveTest = RunnerTest;

// 300 m of track: coins, bottles, a wall, the drift section, and the runner end at 280 m.
LevelData DriveRecord() {
    LevelData record;
    record.targetLevelPrefab = "Level0";
    record.levelSettings.resize(4);
    for (LevelSettings& slot : record.levelSettings) slot.deactivateGate = true;  // no part to knock off
    record.hasMoneyCollectSection = true;
    record.moneyStartEndPositions = {100.0f, 112.0f};  // three rows of four coins
    // Pairs of sideways offset and distance. Two bottles lie on the centre line, and the third is
    // 2 m to the right, out of reach of a car that is not steered.
    record.nosPositionList = {{0, 60}, {0, 170}, {2, 240}};
    record.brickWallPositionList = {{0, 220}};
    record.hasDriftSection = true;
    record.driftStartEndPositions = {150.0f, 200.0f};
    return record;
}

// Needs a run that has started. The guard gives up after 3600 frames, a minute of play, so a
// stalled car makes the caller's next checks fail instead of looping forever. At 15 m/s a frame
// covers 0.25 m, so the car stops slightly past the mark.
void DriveTo(GameWorld& world, double metres) {
    for (int guard = 0; guard < 60 * 60 && Distance(*world.Car()) < metres; ++guard) world.Frames(1);
}

TEST_F(RunnerDriveTest, TheCarCollectsOnTheWayAndSlidesToTheEndOfThePathOneMetreRight) {
    WorldOptions options;
    options.coins = 16;
    GameWorld world(options);
    world.levels->levelData[0] = DriveRecord();
    Start(world);
    PlayerController& car = *world.Car();
    const float money = world.economy->money;
    EXPECT_EQ(world.ActiveCoins(), 12);

    world.TouchBegan(540, 900);
    world.Frames(1);
    world.TouchEnded(540, 900);
    DriveTo(world, 130);
    // Down the centre line, the inner two coins of each row.
    EXPECT_EQ(world.economy->money, money + 6 * 5.0f);
    EXPECT_EQ(car.nitroCollected, 1);
    DriveTo(world, 155);
    EXPECT_TRUE(car.IsInDriftArea());
    EXPECT_EQ(world.driftTimeText->transform().localScale, engine::Vec3::one) << "the drift pop-up";
    DriveTo(world, 175);
    EXPECT_EQ(world.driftTimeText->transform().localScale, engine::Vec3::zero) << "gone 1.5 s later";
    // The view jolts as the car breaks through the wall, then settles on its pose.
    const auto tilt = [&car] {
        const engine::Quaternion steady = engine::Quat::Euler(22.0f, 0.0f, 0.0f);
        return engine::Quat::Angle(car.cameraReference->transform().rotation(), steady);
    };
    DriveTo(world, 216);
    EXPECT_LT(tilt(), 1e-3f);
    DriveTo(world, 220);
    EXPECT_GT(tilt(), 0.2f) << "the wall shakes the camera";
    DriveTo(world, 230);
    EXPECT_LT(tilt(), 1e-3f);
    EXPECT_FALSE(car.IsInDriftArea());
    EXPECT_TRUE(log.Contains("NO PART TO REMOVE")) << "the wall knocks at the car's parts";
    for (engine::Rigidbody* brick :
         world.CurrentLevel()->gameObject().GetComponentsInChildren<engine::Rigidbody>())
        EXPECT_TRUE(brick->useGravity);
    EXPECT_EQ(car.nitroCollected, 2) << "the bottle 2 m to the right is missed";
    EXPECT_EQ(world.ActiveCoins(), 12) << "the coins stay out until the runner end";

    DriveTo(world, 280.5);
    EXPECT_EQ(world.ActiveCoins(), 0) << "the runner end takes every coin back";
    for (const Ref<MoneyCollectible>& coin : world.pool->moneyPool) {
        EXPECT_TRUE(coin->moneyObject->activeSelf());
        EXPECT_TRUE(coin->moneyCollider->enabled());
    }
    DragRaceManager& race = *world.RaceManager();
    engine::Transform& camera = car.cameraReference->transform();
    EXPECT_EQ(camera.parent(), &race.cameraHolder->transform());
    EXPECT_EQ(race.CameraObj.Get(), car.cameraReference.Get());
    EXPECT_FALSE(car.IsRunnerPhaseEnded()) << "the car keeps driving while the camera moves";

    world.Frames(31);
    EXPECT_TRUE(car.IsRunnerPhaseEnded());
    EXPECT_LT(glm::length(camera.localPosition), 1e-4f);
    EXPECT_FALSE(world.game->currentTuningManager->powerText->gameObject().activeSelf());
    EXPECT_EQ(race.dragVehicle->NosCount, 2);
    EXPECT_FALSE(race.VehicleReceived());
    EXPECT_FALSE(car.splineFollower->follow);

    world.Frames(150);
    EXPECT_TRUE(race.VehicleReceived());
    EXPECT_EQ(car.splineFollower->percent(), 1.0);
    EXPECT_NEAR(car.splineFollower->motionOffset.x, 1.0f, 1e-5);
    const engine::Vector3 p = car.transform().position();
    EXPECT_NEAR(p.x, 1.0f, 1e-4);
    EXPECT_NEAR(p.z, 300.0f, 1e-3);
    EXPECT_NEAR(race.dragVehicle->EngineAudioSource->pitch, 0.3f, 1e-3);
    EXPECT_EQ(car.avatarHolder->transform().localEulerAngles(), engine::Vec3::zero);
}

TEST_F(RunnerDriveTest, DrivingThroughAGateFitsItsPartAndHidesIt) {
    GameWorld world;
    Tune exhaust;
    exhaust.powerIncrease = 5.0f;
    world.game->tuningManager->exhaustTuneList = {exhaust};
    Start(world);
    GameObject& gate = *world.scene.CreateGameObject("gate", &world.CurrentLevel()->transform());
    gate.tag = std::string(Tags::Gate);
    gate.transform().localPosition = {0, 0, 40};
    auto* trigger = gate.AddComponent<engine::BoxCollider>();
    trigger->isTrigger = true;
    trigger->size = {3.5f, 3.0f, 0.3f};
    trigger->center = {0, 1.5f, 0};
    auto* g = gate.AddComponent<Gate>();
    g->type = TuneType::Exhaust;
    g->index = 0;
    g->gateParent = &gate;

    world.TouchBegan(540, 900);
    world.Frames(1);
    DriveTo(world, 45);
    EXPECT_EQ(world.game->currentTuningManager->power.exhaustPowerIncrease, 5.0f);
    EXPECT_FALSE(gate.activeSelf()) << "a used gate is hidden";
}

// The camera trails the car by five metres: a gate group the car has driven through would
// fill the screen with a post as the camera reaches it, so it goes once the camera is close.
TEST_F(RunnerDriveTest, EveryGateGroupIsGoneBeforeTheCameraReachesItAndShownUntilThen) {
    GameWorld world;
    Start(world);
    const engine::Transform& camera = world.Car()->cameraReference->transform();
    world.TouchBegan(540, 900);
    world.TouchMoved(300, 900);  // through the left gates, where the posts stand nearest the view
    size_t hidden = 0;
    for (int frame = 0; frame < 60 * 40 && !world.Car()->IsRunnerPhaseEnded(); ++frame) {
        world.Frames(1);
        hidden = 0;
        for (size_t i = 0; world.Group(i); ++i) {
            const engine::Transform& group = world.Group(i)->transform();
            const float ahead = glm::dot(group.position() - camera.position(), group.forward());
            const GateGroup& gates = *world.Group(i);
            const bool shown = gates.gate1->gateMeshRenderer->transform().lossyScale() != engine::Vec3::zero;
            if (ahead < 2.0f) {
                ASSERT_FALSE(shown) << "group " << i << " " << ahead << " m ahead, frame " << frame;
            }
            if (ahead > 3.0f) {
                ASSERT_TRUE(shown) << "group " << i << " " << ahead << " m ahead, frame " << frame;
            }
            hidden += shown ? 0 : 1;
        }
    }
    EXPECT_GT(hidden, 0u) << "the run passed no gate";
}

}  // namespace
}  // namespace game_testing
