#pragma once
// What the tuning tests share: a started game world on a fresh store, and read-outs of what the
// player sees and hears of a fitting.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "tests/engine/prefs/PrefsTestSupport.h"
#include "tests/game/core/GameTestWorld.h"
#include "tests/support/LogCapture.h"

namespace game_testing {

class TuningTest : public testing::Test {
protected:
    prefs_testing::ScopedPrefStore store;
    testing_support::LogCapture log;

    // The game started and one frame run, so that the car and its fly texts have started.
    static CarTuningManager& Start(GameWorld& world) {
        world.StartGame();
        world.Frames(1);
        return *world.Tuning();
    }
    // The fly texts showing now, in pool order: "+5 green", "-2 red".
    static std::vector<std::string> FlyTexts(GameWorld& world) {
        std::vector<std::string> out;
        for (const Ref<engine::Text>& text : world.Tuning()->powerTextComponent->flyTextPool)
            if (text->color.a > 0.0f)
                out.push_back(text->text +
                              (text->color.r == 1.0f && text->color.g == 0.0f ? " red" : " green"));
        return out;
    }
    // The one-shot sounds started since the last call (the looping drift and engine sounds are
    // left out).
    std::vector<std::string> Sounds(GameWorld& world) {
        auto& backend =
            static_cast<engine::NullAudioBackend&>(world.scene.System<engine::AudioSystem>().backend());
        std::vector<std::string> out;
        for (const auto& voice : backend.Voices())
            if (!voice.loop && heard_.insert(voice.id).second) out.push_back(voice.clip);
        return out;
    }
    // The engine sound's pitch, which the tuning sound raises and lowers.
    static float EnginePitch(GameWorld& world) {
        return world.RaceManager()->dragVehicle->EngineAudioSource->pitch;
    }
    // Long enough for a fly text to fade, the label to count and the parts to settle.
    static void Settle(GameWorld& world) { world.Frames(60); }

private:
    std::set<engine::VoiceId> heard_;
};

}  // namespace game_testing
