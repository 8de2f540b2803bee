// How fitted parts appear on the car, how paint sweeps across it and how knocked-off parts go.
#include <algorithm>
#include <cmath>

#include "engine/render/MeshFilter.h"
#include "tests/game/tuning/TuningTestSupport.h"

namespace game_testing {
namespace {

using TuningVisualsTest = TuningTest;
using engine::Vector3;

// How far a scale strays from one, on its largest axis.
float Stray(const Vector3& scale) { return glm::length(scale - engine::Vec3::one); }

// Replacing a part in mid-move must not cancel the old part's animation: the first exhaust is
// hidden at once, yet it still travels home and runs its closing bounce while the second moves in.
TEST_F(TuningVisualsTest, ASecondExhaustWhileTheFirstMovesInTakesOverAndTheFirstStillShakes) {
    GameWorld world;
    CarTuningManager& tuning = Start(world);
    engine::Transform& first = tuning.visuals.exhaustList[0]->transform();
    engine::Transform& second = tuning.visuals.exhaustList[2]->transform();
    // The resting place has to be read before fitting, as TuneCar shifts the part 40 units back
    // along z straight away.
    const Vector3 home = first.localPosition;
    tuning.TuneCar(TuneType::Exhaust, 0);
    EXPECT_TRUE(first.gameObject().activeSelf());
    EXPECT_EQ(first.localPosition, (home + Vector3{0, 0, -40}));
    // Six frames leave the exhaust short of its place, which is the state the second fitting has
    // to interrupt.
    world.Frames(6);
    EXPECT_LT(first.localPosition.z, home.z) << "still moving in";

    tuning.TuneCar(TuneType::Exhaust, 2);
    EXPECT_FALSE(first.gameObject().activeSelf()) << "switched off at once";
    EXPECT_TRUE(second.gameObject().activeSelf());
    EXPECT_EQ(second.localPosition, (home + Vector3{0, 0, -40}));
    float firstStray = 0.0f;
    // The bounce begins and ends within these 40 frames, so the largest deviation is kept; a look
    // at the end would find the scale back near one.
    for (int i = 0; i < 40; ++i) {
        world.Frames(1);
        firstStray = std::max(firstStray, Stray(first.localScale));
    }
    EXPECT_GT(firstStray, 0.05f) << "the first move's completion still bounces the first exhaust";
    // The hidden exhaust must also finish at home, or a later fitting would start from a displaced
    // part.
    EXPECT_EQ(first.localPosition, home);
    EXPECT_EQ(second.localPosition, home);
    EXPECT_FALSE(first.gameObject().activeSelf());
    // The part list's first entry now names the second exhaust, so a knocked-off part would be the
    // visible one.
    EXPECT_EQ(tuning.power.carPartList[0].partObject, tuning.visuals.exhaustList[2]);
}

// Odd exhausts of the test car are two pipes; spoilers are one piece.
TEST_F(TuningVisualsTest, AModelWithChildrenBouncesAndVanishesByItsChildren) {
    // The children flag says whether the model has child transforms, and swell is the least x
    // scale that must be reached while the part vanishes.
    struct Case {
        TuneType type;
        int index;
        bool children;
        float swell;
    };
    const Case cases[] = {{TuneType::Exhaust, 1, true, 2.0f}, {TuneType::Spoiler, 0, false, 1.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(TuneTypeName(c.type));
        GameWorld world;
        CarTuningManager& tuning = Start(world);
        tuning.TuneCar(c.type, c.index);
        engine::Transform& model = tuning.power.carPartList.at(0).partObject->transform();
        // Guards the table against the test car: if the model were built differently, the branches
        // below would check the wrong transforms.
        ASSERT_EQ(model.childCount() > 0, c.children);
        float modelStray = 0.0f, childStray = 0.0f, childPeak = 0.0f, modelPeak = 0.0f;
        // Steps one frame at a time and keeps the largest values seen, since both the bounce and
        // the swell pass. Child peaks count only when knockOff is set, so the fitting bounce can't
        // be mistaken for the swell.
        auto watch = [&](int frames, bool knockOff) {
            for (int i = 0; i < frames; ++i) {
                world.Frames(1);
                modelStray = std::max(modelStray, Stray(model.localScale));
                modelPeak = std::max(modelPeak, model.localScale.x);
                for (engine::Transform* child : model.children()) {
                    childStray = std::max(childStray, Stray(child->localScale));
                    if (knockOff) childPeak = std::max(childPeak, child->localScale.x);
                }
            }
        };
        watch(60, false);
        if (c.children) {
            EXPECT_EQ(modelStray, 0.0f) << "the exhaust's children bounce, not the exhaust";
            EXPECT_GT(childStray, 0.05f);
        } else {
            EXPECT_GT(modelStray, 0.05f);
        }
        EXPECT_EQ(model.localScale, engine::Vec3::one) << "a bounce ends where it started";

        // The model's peak was also gathered during the fitting bounce, so it starts again from
        // zero before the part is knocked off.
        modelPeak = 0.0f;
        // One part has been fitted in this new world, so the random choice falls on it.
        tuning.RemoveRandomPart();
        watch(40, true);
        EXPECT_TRUE(model.gameObject().activeSelf()) << "left switched on at zero scale";
        if (c.children) {
            // The swell and the shrink to zero happen on the children, while the parent keeps its
            // scale of one throughout.
            EXPECT_EQ(model.localScale, engine::Vec3::one);
            EXPECT_GE(childPeak, c.swell);
            for (engine::Transform* child : model.children())
                EXPECT_EQ(child->localScale, engine::Vec3::zero);
        } else {
            EXPECT_GE(modelPeak, c.swell);
            EXPECT_EQ(model.localScale, engine::Vec3::zero);
        }

        tuning.TuneCar(c.type, c.index);
        // No frame has run since the refitting, so TuneCar itself must restore the scale;
        // otherwise the part would stay invisible at zero.
        EXPECT_EQ(model.localScale, engine::Vec3::one) << "fitted again at full size";
        for (engine::Transform* child : model.children()) EXPECT_EQ(child->localScale, engine::Vec3::one);
    }
}

// A wall's hit throws the part off the car: it leaves its place backwards, rises first and
// tumbles; fitted again it sits at home, upright.
TEST_F(TuningVisualsTest, AKnockedOffPartFliesOffTheCarTumbling) {
    // A new world for each kind keeps a single part on the car, so the random removal hits the one
    // being watched.
    for (TuneType type : {TuneType::Exhaust, TuneType::Spoiler, TuneType::Engine}) {
        SCOPED_TRACE(TuneTypeName(type));
        GameWorld world;
        CarTuningManager& tuning = Start(world);
        tuning.TuneCar(type, 0);
        world.Frames(60);
        engine::Transform& model = tuning.power.carPartList.at(0).partObject->transform();
        // Home and upright are taken after 60 frames, when the moving in is over; read earlier,
        // they would hold a place on the way.
        const Vector3 home = model.localPosition;
        const engine::Quaternion upright = model.localRotation;
        tuning.RemoveRandomPart();
        float highest = home.y, turn = 0.0f;
        // Height and turn are tracked as maxima because the part rises and then falls, and a
        // spinning part can come back close to upright. The z position is judged at the end alone.
        for (int i = 0; i < 24; ++i) {
            world.Frames(1);
            highest = std::max(highest, model.localPosition.y);
            turn = std::max(turn, engine::Quat::Angle(upright, model.localRotation));
        }
        EXPECT_LT(model.localPosition.z, home.z) << "left behind the car";
        EXPECT_GT(highest, home.y) << "thrown up first";
        EXPECT_GT(turn, 90.0f) << "tumbling";
        tuning.TuneCar(type, 0);
        world.Frames(60);
        EXPECT_EQ(model.localPosition, home);
        // The position must match exactly, while the rotation gets a small tolerance in degrees
        // for rounding in the angle.
        EXPECT_LT(engine::Quat::Angle(upright, model.localRotation), 0.01f);
    }
}

TEST_F(TuningVisualsTest, TwoPaintsInARowEndInTheSecondColour) {
    GameWorld world;
    CarTuningManager& tuning = Start(world);
    // A colour entry's colour is that of the entry its index names.
    world.Entry(TuneType::Color, 5).index = 7;
    // Entry 5 will be fitted but now points to entry 7, so the expected colour is read from 7.
    // Using entry 5's own colour would fail here.
    const engine::Color second = world.Entry(TuneType::Color, 7).color;
    engine::Material& body = *tuning.visuals.bodyMesh->material();
    tuning.TuneCar(TuneType::Color, 2);
    world.Frames(20);
    EXPECT_EQ(Sounds(world), std::vector<std::string>{"spraySound"});
    // A value strictly between 0 and 1 proves that the first sweep is still running when the
    // second paint arrives.
    const float firstSweep = body.GetFloat("_Transition");
    EXPECT_GT(firstSweep, 0.0f);
    EXPECT_LT(firstSweep, 1.0f);

    tuning.TuneCar(TuneType::Color, 5);
    // No frame lies between the fitting and this check, so layer B must take the new colour at
    // once, even in the middle of a sweep.
    EXPECT_EQ(body.GetColor("_ColorB"), second);
    EXPECT_EQ(body.GetTexture("_TextureB"), "white");
    world.Frames(2);
    // Sounds reports voices it hasn't returned before, so this single entry is the second paint's
    // own spray and not the first one heard again.
    EXPECT_EQ(Sounds(world), std::vector<std::string>{"spraySound"});
    world.Frames(120);
    // A finished sweep moves layer B's colour and texture into layer A and puts the transition
    // back to 0, ready for the next paint.
    EXPECT_EQ(body.GetColor("_ColorA"), second);
    EXPECT_EQ(body.GetTexture("_TextureA"), "white");
    EXPECT_EQ(body.GetFloat("_Transition"), 0.0f);
    EXPECT_EQ(tuning.power.totalPowerIncrease, 0.0f) << "paint has no power";
}

// Both are fitted in the same frame. They work on separate materials, body and window, so neither
// sweep may disturb the other.
TEST_F(TuningVisualsTest, TintAndCoatingEndWithTheirLayerBInLayerA) {
    GameWorld world;
    CarTuningManager& tuning = Start(world);
    tuning.TuneCar(TuneType::Window, 3);
    tuning.TuneCar(TuneType::Coating, 6);
    engine::Material& body = *tuning.visuals.bodyMesh->material();
    engine::Material& window = *tuning.visuals.windowMesh->material();
    // The base map changes within TuneCar, whereas layer A is checked after 100 frames, when the
    // sweep has ended.
    EXPECT_EQ(body.GetTexture("_BaseMap"), "coating_6") << "at once";
    world.Frames(100);
    EXPECT_EQ(window.GetColor("_ColorA"), world.Entry(TuneType::Window, 3).color);
    EXPECT_EQ(window.GetFloat("_Transition"), 0.0f);
    EXPECT_EQ(body.GetTexture("_TextureA"), "coating_6");
    EXPECT_EQ(body.GetColor("_ColorA"), engine::Color::white);
    EXPECT_EQ(body.GetFloat("_Transition"), 0.0f);
}

TEST_F(TuningVisualsTest, RimsFlyInSideBySideAndEndOnTheWheels) {
    GameWorld world;
    CarTuningManager& tuning = Start(world);
    const engine::Vector3 size = tuning.visuals.frontLeftTyre->localScale;
    // Position 3 now points to mesh 6, so the test can tell whether the entry's index or its place
    // in the list picks the rim.
    world.Entry(TuneType::Rim, 3).index = 6;
    tuning.TuneCar(TuneType::Rim, 3);
    EXPECT_TRUE(tuning.visuals.frontLeftRimAnimating->activeSelf());
    EXPECT_TRUE(tuning.visuals.frontRightRimAnimating->activeSelf());
    // Gives "none" for a wheel without a mesh, so the comparisons work even before a rim has been
    // fitted.
    auto mesh = [](const Ref<engine::Transform>& wheel) {
        const auto& m = wheel->gameObject().GetComponent<engine::MeshFilter>()->sharedMesh;
        return m ? m->name : std::string("none");
    };
    const std::string left = tuning.visuals.leftRimMeshList.at(6)->name,
                      right = tuning.visuals.rightRimMeshList.at(6)->name;
    const std::string rightBefore = mesh(tuning.visuals.frontRightTyre);
    // If the right wheel already had the new mesh, the later check that it hasn't changed yet
    // would prove nothing.
    ASSERT_NE(rightBefore, right);
    world.Frames(16);  // the left pair has landed, the right pair not yet
    EXPECT_EQ(mesh(tuning.visuals.frontLeftTyre), left);
    EXPECT_EQ(mesh(tuning.visuals.rearLeftTyre), left);
    EXPECT_EQ(mesh(tuning.visuals.frontRightTyre), rightBefore);
    // The flying rim is a separate object: it is switched off on landing, when the wheel itself
    // shows the new mesh.
    EXPECT_FALSE(tuning.visuals.frontLeftRimAnimating->activeSelf());
    world.Frames(60);
    EXPECT_EQ(mesh(tuning.visuals.frontRightTyre), right);
    EXPECT_EQ(mesh(tuning.visuals.rearRightTyre), right);
    EXPECT_FALSE(tuning.visuals.rearRightRimAnimating->activeSelf());
    EXPECT_EQ(tuning.visuals.frontLeftTyre->localScale, size) << "the wheels' punch ends at their size";
    EXPECT_EQ(tuning.power.rimsPowerIncrease, 4.0f);
}

}  // namespace
}  // namespace game_testing
