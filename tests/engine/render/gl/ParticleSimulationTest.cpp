/*
 * Checks how particles are emitted, moved, aged and removed when the simulation is stepped once
 * per scene frame. The component holds the settings and the play state, while the simulation holds
 * the live particles. Each frame must run before its step, because the step takes its matrix and
 * Time::deltaTime from the state the frame leaves. Counts that depend on a rate are compared with
 * some slack, as an emission may fall on either side of a frame boundary.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/gl/ParticleSimulation.h"

using namespace engine;

namespace {

class ParticleSimulationTest : public testing::Test {
protected:
    void SetUp() override {
        // Time is static and shared by the tests in this program, so each one starts it afresh.
        Time::Reset();
        object = scene.CreateGameObject("Smoke");
        system = object->AddComponent<ParticleSystem>();
        system->rateOverTime = 10;
        system->startLifetime = 1.0f;
        system->startSpeed = 2.0f;
    }
    // Frames of 0.1 s, stepping the simulation as the backend does after each.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            scene.Frame(0.1f);
            sim.Step(*system, object->transform().localToWorldMatrix(), Time::deltaTime);
        }
    }

    Scene scene;
    GameObject* object = nullptr;
    ParticleSystem* system = nullptr;
    ParticleSimulation sim{7};
};

TEST_F(ParticleSimulationTest, EmitsAtItsRateAndParticlesLiveTheirTime) {
    Run(5);  // 0.5 s at 10 a second
    EXPECT_NEAR(static_cast<double>(sim.particles().size()), 5.0, 1.0);
    // 10 a second times a life of 1 s gives about 10 alive; the bounds below allow 3 either way.
    Run(20);  // steady: about rate x lifetime alive
    EXPECT_GE(sim.particles().size(), 7u);
    EXPECT_LE(sim.particles().size(), 13u);
    for (const auto& p : sim.particles()) EXPECT_LT(p.age, p.lifetime);
}

TEST_F(ParticleSimulationTest, ParticlesLeaveAlongTheObjectsForward) {
    object->transform().SetEulerAngles({-90, 0, 0});  // forward turned to +y
    system->shapeAngle = 0;
    Run(5);
    ASSERT_FALSE(sim.particles().empty());
    for (const auto& p : sim.particles()) {
        // With a shape angle of 0 there is no spread, so the whole start speed of 2 lies along y.
        EXPECT_GT(p.velocity.y, 1.99f);
        EXPECT_GE(p.position.y, 0.0f);
    }
}

TEST_F(ParticleSimulationTest, PauseFreezesAndStopLetsTheLastOnesDie) {
    Run(5);
    system->Pause();
    // This has to be a copy: a reference would follow the simulation and compare it with itself.
    const auto before = sim.particles();
    Run(3);
    ASSERT_EQ(sim.particles().size(), before.size());
    EXPECT_EQ(sim.particles().front().age, before.front().age);

    system->Stop();
    Run(2);
    EXPECT_FALSE(sim.particles().empty());  // no new ones, the old ones still alive
    // After the first two frames the youngest particle is about 0.2 s old; 1.5 s more takes all of
    // them past their life of 1 s.
    Run(15);
    EXPECT_TRUE(sim.particles().empty());
}

TEST_F(ParticleSimulationTest, BurstComesOnceACycle) {
    system->rateOverTime = 0;
    system->burstCount = 12;
    system->duration = 1.0f;
    system->startLifetime = 0.3f;
    Run(1);
    EXPECT_EQ(sim.particles().size(), 12u);
    Run(5);
    EXPECT_TRUE(sim.particles().empty());
    // The first burst, with a life of 0.3 s, is gone by 0.6 s. These frames reach 1.1 s, so the
    // second burst is at most about 0.1 s old and still whole.
    Run(5);  // past 1 s: the loop's next cycle bursts again
    EXPECT_EQ(sim.particles().size(), 12u);
}

TEST_F(ParticleSimulationTest, SizeAndColourRunOverLife) {
    system->startSize = 2.0f;
    system->endSizeMultiplier = 3.0f;
    system->startColor = Color::white;
    system->endColor = Color::clear;
    ParticleSimulation::Particle p;
    p.lifetime = 2.0f;
    p.age = 1.0f;
    // At half its life the multiplier is midway between 1 and 3, so 2 x 2 = 4; alpha is midway
    // between 1 and 0.
    EXPECT_FLOAT_EQ(ParticleSimulation::SizeOf(p, *system), 4.0f);
    EXPECT_FLOAT_EQ(ParticleSimulation::ColorOf(p, *system).a, 0.5f);
}

}  // namespace

namespace {

// The render quality's particle rate thins rate and bursts alike; a burst keeps one particle.
TEST_F(ParticleSimulationTest, AnEmissionShareThinsRateAndBurstsButKeepsOneOfABurst) {
    system->rateOverTime = 20;
    system->startLifetime = 5.0f;
    struct Case {
        int burst;
        size_t full, half;
    };
    // Life is 5 s, so nothing dies in the one second counted. At half share the rate gives 10; a
    // burst of 4 adds 2, and a burst of 1 still adds 1 rather than rounding away.
    const Case cases[] = {{0, 20, 10}, {1, 21, 11}, {4, 24, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.burst);
        system->burstCount = c.burst;
        // Restarts the system so that each case gets its burst within the second it counts.
        system->Stop();
        system->Play();
        // Both are built alike and see the same frames, so the share passed to Step is what sets
        // them apart.
        ParticleSimulation full{3}, half{3};
        for (int i = 0; i < 10; ++i) {  // one second
            scene.Frame(0.1f);
            full.Step(*system, object->transform().localToWorldMatrix(), Time::deltaTime, 1.0f);
            half.Step(*system, object->transform().localToWorldMatrix(), Time::deltaTime, 0.5f);
        }
        EXPECT_NEAR(static_cast<double>(full.particles().size()), static_cast<double>(c.full), 1.0);
        EXPECT_NEAR(static_cast<double>(half.particles().size()), static_cast<double>(c.half), 1.0);
    }
}

}  // namespace
