/*
 * Forwards sound and haptic requests to whatever game and scene are current at the moment of the
 * call. Sounds look up the manager through GameManager::Instance each time, so no pointer outlives
 * a scene change; pulses bypass the game object and need only the static vibration flag and a
 * current scene.
 */
#include "game/core/Feedback.h"

#include "engine/core/Scene.h"
#include "engine/services/Services.h"
#include "game/core/GameManager.h"
#include "game/core/ManagerInterfaces.h"

namespace game {
namespace {

IAudioManager* Audio() {
    GameManager* game = GameManager::Instance.Get();
    return game ? game->audioManager.As<IAudioManager>() : nullptr;
}

class GameFeedback final : public IFeedback {
public:
    void PlaySound(GeneralAudioTypes type) override {
        if (IAudioManager* audio = Audio()) audio->PlaySound(type);
    }
    void StartDriftSound() override {
        if (IAudioManager* audio = Audio()) audio->StartDriftSound();
    }
    void EndDriftSound() override {
        if (IAudioManager* audio = Audio()) audio->EndDriftSound();
    }
    void Haptic(engine::HapticKind kind) override {
        // HasCurrent is tested before Current() is used below.
        if (!GameManager::IsVibrationEnabled || !engine::Scene::HasCurrent()) return;
        engine::Scene::Current().System<engine::Services>().haptics().Pulse(kind);
    }
};

}  // namespace

IFeedback& Feedback() {
    static GameFeedback feedback;
    return feedback;
}

}  // namespace game
