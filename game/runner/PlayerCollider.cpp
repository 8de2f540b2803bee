/*
 * Reacts to the tagged triggers the car enters and passes the effects on to the tuning, level,
 * interface, camera and feedback code. Gates take a longer path: GatePassed ignores closed groups
 * and parks gates touched only at the edge in grazedGates_, which FixedUpdate tries again each
 * physics step. An accepted gate ends in RewardedGateAction, at once for a plain gate or from the
 * advert's callback for a rewarded one.
 */
#include "game/runner/PlayerCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/ReferenceList.h"
#include "engine/physics/ColliderShape.h"
#include "game/core/Feedback.h"
#include "game/core/GameManager.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/core/ManagerInterfaces.h"
#include "game/core/Tags.h"
#include "game/runner/Gate.h"
#include "game/runner/GateGroup.h"
#include "game/runner/PlayerController.h"
#include "game/runner/SmoothFollow.h"
#include "game/sdk/ZephlinSDKManager.h"
#include "game/tuning/CarTuningManager.h"

namespace game {
namespace {

using engine::HapticKind;

// The jolt of breaking through a wall: short enough not to hide the next gate.
constexpr float kWallShakeSeconds = 0.35f;
constexpr float kWallShakeDegrees = 2.5f;

// Gives null when the game, its level manager or the level is not there, so callers test the
// result.
Level* CurrentLevel() {
    GameManager* game = GameManager::Instance.Get();
    LevelManager* levels = game ? game->levelManager.Get() : nullptr;
    return levels ? levels->currentLevel.Get() : nullptr;
}

IUIManager* Ui() {
    GameManager* game = GameManager::Instance.Get();
    return game ? game->uiManager.As<IUIManager>() : nullptr;
}

void Play(GeneralAudioTypes sound) { Feedback().PlaySound(sound); }

// Less than this across the track is edge contact, metres: the triggers of a pair meet the car
// edge to edge when it runs on the centre line.
constexpr float kEdgeContact = 1e-3f;

// How far the shape reaches from its centre along the unit direction n.
float Reach(const engine::ColliderShape& shape, const engine::Vector3& n) {
    if (shape.kind == engine::ColliderShape::Kind::Sphere) return shape.radius;
    const glm::mat3 axes = glm::mat3_cast(shape.rotation);
    float reach = 0.0f;
    // Sums each half extent's share along n. Half extents 1, 0.5 and 2 reach 1 along x unrotated,
    // but 2 after a quarter turn about y. Any shape that is not a sphere is measured as a box.
    for (int i = 0; i < 3; ++i) reach += std::abs(glm::dot(axes[i], n)) * shape.halfExtents[i];
    return reach;
}

// How deep the car reaches into the gate's trigger along the gate's own x axis (across the track).
float DepthAcross(const engine::Collider& car, const engine::Collider& gate) {
    const engine::ColliderShape a = car.WorldShape();
    const engine::ColliderShape b = gate.WorldShape();
    const engine::Vector3 n = gate.transform().right();
    // Positive is overlap, zero is edge contact and negative is a gap. Reaches of 0.9 and 1.75
    // with centres 2 apart across the track give a depth of 0.65. The absolute value makes the
    // side the car comes from irrelevant.
    return Reach(a, n) + Reach(b, n) - std::abs(glm::dot(a.center - b.center, n));
}

}  // namespace

void PlayerCollider::OnTriggerEnter(engine::Collider& other) {
    GameManager* game = GameManager::Instance.Get();
    if (other.CompareTag(Tags::Gate)) GatePassed(other);
    if (other.CompareTag(Tags::RunnerEnd)) {
        // The game is told that the runner phase is over before the level switches to the drag
        // race.
        if (game) game->OnRunnerPhaseEnded();
        if (Level* level = CurrentLevel()) level->SwitchToDragRaceGame();
        if (playerController->smoothFollowReference)
            playerController->smoothFollowReference->target = nullptr;
        Feedback().EndDriftSound();
        Feedback().Haptic(HapticKind::MediumImpact);
    }
    if (other.CompareTag(Tags::NosObject)) {
        playerController->NitroCollected();
        Feedback().Haptic(HapticKind::LightImpact);
        Play(GeneralAudioTypes::CollectSound);
    }
    if (other.CompareTag(Tags::MoneyObject)) {
        playerController->MoneyCollected();
        Feedback().Haptic(HapticKind::LightImpact);
        Play(GeneralAudioTypes::CollectSound);
    }
    if (other.CompareTag(Tags::BrickWallCollider)) {
        if (game && game->currentTuningManager) game->currentTuningManager->RemoveRandomPart();
        if (playerController && playerController->smoothFollowReference)
            playerController->smoothFollowReference->Shake(kWallShakeSeconds, kWallShakeDegrees);
        Feedback().Haptic(HapticKind::Failure);
        Play(GeneralAudioTypes::WallBreakingSound);
    }
    if (other.CompareTag(Tags::DriftStartCollider)) {
        if (IUIManager* ui = Ui()) ui->ShowDriftTimeText();
        playerController->EnteredDriftArea();
        Feedback().Haptic(HapticKind::MediumImpact);
    }
    if (other.CompareTag(Tags::DriftEndCollider)) {
        playerController->LeftDriftArea();
        Feedback().Haptic(HapticKind::MediumImpact);
    }
    if (other.CompareTag(Tags::MoneyStartCollider)) {
        if (IUIManager* ui = Ui()) ui->ShowMoneyCollectionTimeText();
        Feedback().Haptic(HapticKind::MediumImpact);
    }
    if (other.CompareTag(Tags::MoneyEndCollider)) {
        if (IUIManager* ui = Ui()) ui->HideMoneyCollectionTimeText();
        Feedback().Haptic(HapticKind::MediumImpact);
    }
}

void PlayerCollider::OnTriggerExit(engine::Collider& other) {
    // A gate the car has left must be forgotten, or FixedUpdate would keep testing it.
    std::erase(grazedGates_, engine::Ref<engine::Collider>(&other));
}

void PlayerCollider::FixedUpdate() {
    // A gate hidden meanwhile is out of reach.
    std::erase_if(grazedGates_, [](const engine::Ref<engine::Collider>& gate) {
        return !gate || !gate->isActiveAndEnabled();
    });
    // GatePassed removes entries from grazedGates_, so the loop walks a copy. When both gates of a
    // pair are listed and the first is accepted, its group closes and the second is turned away
    // and dropped.
    const std::vector<engine::Ref<engine::Collider>> grazed = grazedGates_;
    for (const engine::Ref<engine::Collider>& gate : grazed)
        if (gate) GatePassed(*gate);
}

void PlayerCollider::GatePassed(engine::Collider& other) {
    Gate* gate = other.GetComponent<Gate>();
    if (!gate) return;
    const engine::Ref<engine::Collider> ref(&other);
    const GateGroup* group = other.gameObject().GetComponentInParent<GateGroup>();
    if (group && group->IsClosed()) {
        std::erase(grazedGates_, ref);
        return;
    }
    const engine::Collider* car = GetComponent<engine::Collider>();
    // Without a collider of its own the car cannot be measured, and the gate counts as passed.
    if (car && DepthAcross(*car, other) < kEdgeContact) {
        // FixedUpdate brings a grazed gate back here every step, so it is added only if it is not
        // listed yet.
        if (std::find(grazedGates_.begin(), grazedGates_.end(), ref) == grazedGates_.end())
            grazedGates_.push_back(ref);
        return;
    }
    // From here the gate is accepted; taking it off the list stops the next physics step from
    // passing it again.
    std::erase(grazedGates_, ref);
    passedGate = gate;
    if (!passedGate->isRewardedGate) {
        RewardedGateAction();
        return;
    }
    // Without the SDK manager a rewarded gate does nothing, and its group stays open.
    if (!ZephlinSDK::ZephlinSDKManager::Instance) return;
    // The reward fits the gate that asked for it, whatever gate the car has passed since.
    ZephlinSDK::ZephlinSDKManager::Instance->ShowRewarded(
        nullptr,
        [self = engine::Ref<PlayerCollider>(this), rewardedGate = engine::Ref<Gate>(gate)] {
            // The callback can run after the car or the gate is gone, so both references are
            // tested first.
            if (!self || !rewardedGate) return;
            self->passedGate = rewardedGate;
            self->RewardedGateAction();
        },
        nullptr);
}

// Plain gates come through here as well, straight from GatePassed. The group is closed first, so a
// later contact with its other gate finds it closed and fits nothing.
void PlayerCollider::RewardedGateAction() {
    if (!passedGate) return;
    if (GateGroup* group = passedGate->gameObject().GetComponentInParent<GateGroup>()) group->Close();
    // Must come before the re-evaluation below, because net powers are measured against the part
    // fitted now.
    carTuningManager->TuneCar(passedGate->type, passedGate->index);
    if (passedGate->gateParent) passedGate->gateParent->SetActive(false);
    if (Level* level = CurrentLevel()) level->ReEvalueteGatePowersAndColors();
    Feedback().Haptic(HapticKind::MediumImpact);
}

void PlayerCollider::DescribeReferences(engine::ReferenceList& refs) const {
    refs.Required("carTuningManager", carTuningManager);
    refs.Required("playerController", playerController);
}

}  // namespace game
