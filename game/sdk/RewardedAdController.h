#pragma once
// Rewarded adverts: loads with back-off, shows on request and reports the outcome once the
// advert has closed: the reward is granted only after it, never during it.
//
// Scene: nothing; the SDK manager gives it its ad unit ids (SetKeys) when it is created.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Signal.h"

namespace engine {
class AdNetwork;
}

namespace ZephlinSDK {

class RewardedAdController : public engine::Component {
public:
    using Callback = std::function<void()>;

    engine::Signal<bool> OnRewardedFinished;  // true: the reward was received
    engine::Signal<> OnRewardedShown;
    engine::Signal<> OnRewardReceived;
    engine::Signal<> OnRewardedHidden;
    engine::Signal<> OnRewardedLoaded;

    void Awake() override { SetPlatformKey(); }

    void InitializeRewardedAds();
    // Exactly one of the three runs for this request; any may be null. While an earlier
    // request's advert is on screen, this one fails to display at once and the earlier one
    // keeps its callbacks.
    void ShowRewarded(Callback onFailedToDisplay, Callback onAdHiddenWithRewardReceived,
                      Callback onAdHiddenWithoutRewardReceived);
    void ShowRewarded();
    bool HasRewarded() const;
    void LoadRewardedAd();

    void SetKeys(const std::string& androidKey, const std::string& iosKey);
    void SetPlatformKey() { adUnitId = androidAdUnitId; }

private:
    engine::AdNetwork& Ads() const;
    void Remember(Callback failed, Callback withReward, Callback withoutReward);
    engine::Routine LoadAfterRealtime(float seconds);

    std::string adUnitId;
    std::string androidAdUnitId;
    std::string IOSadUnitId;
    int retryAttempt = 0;
    bool _isRewardReceived = false;
    bool _isShowing = false;  // a show was asked for and has not yet closed or failed
    Callback _onFailedToDisplay;
    Callback _onAdHiddenWithRewardReceived;
    Callback _onAdHiddenWithoutRewardReceived;

    std::vector<engine::ScopedConnection> adEvents_;
};

}  // namespace ZephlinSDK
