#include "game/runner/PlayerCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/ReferenceList.h"
#include "game/core/GameManager.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/core/Tags.h"
#include "game/runner/Gate.h"
#include "game/runner/PlayerController.h"
#include "game/runner/SmoothFollow.h"
#include "game/sdk/ZephlinSDKManager.h"
#include "game/tuning/CarTuningManager.h"
#include "game/ui/AudioManager.h"
#include "game/ui/HapticManager.h"
#include "game/ui/UIManager.h"

namespace game {
namespace {

using engine::HapticKind;

Level* CurrentLevel() {
    GameManager* game = GameManager::Instance.Get();
    LevelManager* levels = game ? game->levelManager.Get() : nullptr;
    return levels ? levels->currentLevel.Get() : nullptr;
}

UIManager* Ui() {
    GameManager* game = GameManager::Instance.Get();
    return game ? game->uiManager.Get() : nullptr;
}

void Play(GeneralAudioTypes sound) {
    GameManager* game = GameManager::Instance.Get();
    if (game) game->audioManager->PlaySound(sound);
}

}  // namespace

void PlayerCollider::OnTriggerEnter(engine::Collider& other) {
    GameManager* game = GameManager::Instance.Get();
    if (other.CompareTag(Tags::Gate)) GatePassed(other);
    if (other.CompareTag(Tags::RunnerEnd)) {
        if (game) game->OnRunnerPhaseEnded();
        if (Level* level = CurrentLevel()) level->SwitchToDragRaceGame();
        if (playerController->smoothFollowReference)
            playerController->smoothFollowReference->target = nullptr;
        if (game) game->audioManager->EndDriftSound();
        HapticManager::Haptic(HapticKind::MediumImpact);
    }
    if (other.CompareTag(Tags::NosObject)) {
        playerController->NitroCollected();
        HapticManager::Haptic(HapticKind::LightImpact);
        Play(GeneralAudioTypes::CollectSound);
    }
    if (other.CompareTag(Tags::MoneyObject)) {
        playerController->MoneyCollected();
        HapticManager::Haptic(HapticKind::LightImpact);
        Play(GeneralAudioTypes::CollectSound);
    }
    if (other.CompareTag(Tags::BrickWallCollider)) {
        if (game && game->currentTuningManager) game->currentTuningManager->RemoveRandomPart();
        HapticManager::Haptic(HapticKind::Failure);
        Play(GeneralAudioTypes::WallBreakingSound);
    }
    if (other.CompareTag(Tags::DriftStartCollider)) {
        if (UIManager* ui = Ui()) ui->ShowDriftTimeText();
        playerController->EnteredDriftArea();
        HapticManager::Haptic(HapticKind::MediumImpact);
    }
    if (other.CompareTag(Tags::DriftEndCollider)) {
        playerController->LeftDriftArea();
        HapticManager::Haptic(HapticKind::MediumImpact);
    }
    if (other.CompareTag(Tags::MoneyStartCollider)) {
        if (UIManager* ui = Ui()) ui->ShowMoneyCollectionTimeText();
        HapticManager::Haptic(HapticKind::MediumImpact);
    }
    if (other.CompareTag(Tags::MoneyEndCollider)) {
        if (UIManager* ui = Ui()) ui->HideMoneyCollectionTimeText();
        HapticManager::Haptic(HapticKind::MediumImpact);
    }
}

void PlayerCollider::GatePassed(engine::Collider& other) {
    passedGate = other.GetComponent<Gate>();
    if (!passedGate) return;
    if (!passedGate->isRewardedGate) {
        RewardedGateAction();
        return;
    }
    if (!ZephlinSDK::ZephlinSDKManager::Instance) return;
    ZephlinSDK::ZephlinSDKManager::Instance->ShowRewarded(
        nullptr,
        [self = engine::Ref<PlayerCollider>(this)] {
            if (self) self->RewardedGateAction();
        },
        nullptr);
}

void PlayerCollider::RewardedGateAction() {
    if (!passedGate) return;
    carTuningManager->TuneCar(passedGate->type, passedGate->index);
    if (passedGate->gateParent) passedGate->gateParent->SetActive(false);
    if (Level* level = CurrentLevel()) level->ReEvalueteGatePowersAndColors();
    HapticManager::Haptic(HapticKind::MediumImpact);
}

void PlayerCollider::DescribeReferences(engine::ReferenceList& refs) const {
    refs.Required("carTuningManager", carTuningManager);
    refs.Required("playerController", playerController);
}

}  // namespace game
