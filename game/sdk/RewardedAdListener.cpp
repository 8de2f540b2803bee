/*
 * Turns changes of the manager's rewarded state into the two scene events. Awake subscribes to the
 * manager's static signal, and Update, in OnActive mode, adds one report of the current state on
 * the first frame after activation, which OnDisable re-arms.
 */
#include "game/sdk/RewardedAdListener.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/sdk/ZephlinSDKManager.h"

namespace ZephlinSDK::Scripts {

using State = ZephlinSDKManager::RewardedState;

void RewardedAdListener::Awake() {
    stateChanged_ = ZephlinSDKManager::RewardedAdStateChanged.Connect([this](State state) {
        // An OnActive listener stays quiet while its object is inactive; Update reports the state
        // once it is back.
        if (listenerUpdateType == ListenerUpdateType::OnRewardStateChanged ||
            gameObject().activeInHierarchy())
            Raise(state == State::Ready);
    });
}

void RewardedAdListener::Update() {
    if (_isActive) return;
    _isActive = true;
    if (listenerUpdateType != ListenerUpdateType::OnActive) return;
    const ZephlinSDKManager* sdk = ZephlinSDKManager::Instance.Get();
    Raise(sdk && sdk->GetRewardedState() == State::Ready);
}

void RewardedAdListener::Raise(bool ready) {
    if (ready)
        onRewardedReady.Invoke();
    else
        onRewardedNotReady.Invoke();
}

void RewardedAdListener::RewardedReadyTest() { engine::Debug::Log("Rewarded Ready"); }

void RewardedAdListener::RewardedNotReadyTest() { engine::Debug::Log("Rewarded not Ready"); }

}  // namespace ZephlinSDK::Scripts
