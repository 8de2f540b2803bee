#pragma once
// Lets a screen react to the rewarded advert becoming ready or not ready.
//
// Scene: listenerUpdateType, and the handlers added to onRewardedReady and onRewardedNotReady
// (RewardedReadyTest and RewardedNotReadyTest log a line, for trying it out).
#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/ui/UiEvent.h"

namespace ZephlinSDK::Scripts {

class RewardedAdListener : public engine::Component {
public:
    enum class ListenerUpdateType { OnActive = 0, OnRewardStateChanged = 1 };

    ListenerUpdateType listenerUpdateType = ListenerUpdateType::OnActive;
    engine::UiEvent<> onRewardedReady;
    engine::UiEvent<> onRewardedNotReady;

    // Subscribed for the component's whole life, disabled or not.
    void Awake() override;
    void Update() override;
    void OnDisable() override { _isActive = false; }

    void RewardedReadyTest();
    void RewardedNotReadyTest();

private:
    void Raise(bool ready);

    bool _isActive = false;  // the first frame since the object became active has passed
    engine::ScopedConnection stateChanged_;
};

}  // namespace ZephlinSDK::Scripts
