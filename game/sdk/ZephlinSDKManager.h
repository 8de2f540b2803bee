#pragma once
// The game's single entry to adverts and the outside services: starts the ad network, the
// attribution and analytics services, initialises the four ad unit controllers in a staggered
// order, paces interstitials, shows rewarded and app-open adverts, reports ad revenue and
// keeps the rewarded readiness. Every advert request ends in exactly one callback.
//
// Scene: canShowInterAfterRewarded; interAdController, bannerAdController,
// rewardedAdController, appOpenAdsController, mmpController (each may be missing: requests
// that would need it end at once); zephlinSDKData (the sdk_* settings the host hands
// the game; optional: every key empty when not set).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "game/core/ManagerInterfaces.h"
#include "game/core/PlayerPrefKeys.h"
#include "game/sdk/AppOpenAdsController.h"
#include "game/sdk/AttributionManager.h"
#include "game/sdk/BannerAdController.h"
#include "game/sdk/InterAdController.h"
#include "game/sdk/RewardedAdController.h"
#include "game/sdk/ZephlinSDKData.h"

namespace engine {
struct AdInfo;
class Services;
}  // namespace engine

namespace ZephlinSDK {

class ZephlinSDKManager : public engine::Component, public game::IZephlinSDKManager {
public:
    enum class RewardedState { NotReady = 0, Ready = 1 };
    using Callback = std::function<void()>;

    static constexpr float InterRewardedInterval = 10.0f;
    static constexpr float BannerLoadTime = 3.0f;
    static constexpr float RewardedLoadTime = 5.0f;
    static constexpr float InterLoadTime = 10.0f;
    static constexpr std::string_view NoAds = game::PlayerPrefKeys::NoAds;
    static constexpr const char* USD = "USD";
    static constexpr const char* ADImpression = "ad_impression";
    static constexpr const char* CustomADImpression = "custom_ad_impression";
    static constexpr const char* ParameterName = "ad_platform";
    static constexpr const char* AdSource = "ad_source";
    static constexpr const char* ADUnitName = "ad_unit_name";
    static constexpr const char* ADFormat = "ad_format";
    static constexpr const char* Currency = "currency";
    static constexpr const char* Value = "value";
    static constexpr const char* MediationPlatform = "Stand-in Mediation";
    // The network whose long name is reported under its short one.
    static constexpr const char* AdNetworkLongName = "Stand-in";
    static constexpr const char* AdNetworkShortName = "standin";
    // The attribution service's source identifier for this mediation platform.
    static constexpr const char* AttributionRevenueSource = "standin_mediation";

    static inline engine::Ref<ZephlinSDKManager> Instance;
    static inline bool isOptIn = false;  // never set by the game
    bool canShowInterAfterRewarded = false;
    static inline engine::Signal<> OnMediationSDKInitialized;
    static inline engine::Signal<RewardedState> RewardedAdStateChanged;
    std::shared_ptr<const ZephlinSDKData> zephlinSDKData;
    // Optional, each: without a controller its adverts never show and a rewarded request
    // grants at once.
    engine::Ref<InterAdController> interAdController;
    engine::Ref<BannerAdController> bannerAdController;
    engine::Ref<RewardedAdController> rewardedAdController;
    engine::Ref<game::AppOpenAdsController> appOpenAdsController;
    engine::Ref<AttributionManager> mmpController;

    void Awake() override;
    void Start() override;
    // Clears Instance and the rewarded state, so that the next scene starts unannounced.
    void OnDestroy() override;

    // callback runs once: after the interstitial closes, or at once when none may or can show.
    void ShowInterAd(Callback onInterFinishedCallback) override;
    void ShowRewarded(Callback onFailedToDisplay, Callback onAdHiddenWithRewardReceived,
                      Callback onAdHiddenWithoutRewardReceived);
    void ShowRewarded();
    bool HasRewarded() const;

    // Start-up waits for an app-open advert only once the app has been started often enough.
    bool WaitForAppOpen() const;
    bool IsReadyAppopenReady() const;
    void ShowAppOpenAds();
    // The host's report of going to (true) or coming back from (false) the background.
    void OnApplicationPause(bool paused);

    RewardedState GetRewardedState() const { return _rewardedState; }

    void ShowBanner();
    void HideBanner();
    // Adverts off until the app restarts: rewarded requests grant at once, interstitials skip.
    void TurnOffAds();
    void ShowDebugger();
    float SinceLastAdShown() const;
    float SinceLastRewardedAdShown() const;

    void CheckNoAds();

private:
    engine::Services& Services() const;
    void OnMediationInitialized();
    void InitAds();
    void SetRewardedState(RewardedState state);
    void RemoveAds();
    void OnAdRevenuePaidEventAnalytics(const engine::AdInfo& info);
    void OnAdRevenuePaidEventAttribution(const engine::AdInfo& info);

    std::string _mediationSDKKey;  // a secret, never printed
    bool _isPurchasedNoAds = false;
    bool isActive = true;
    float _lastRewardedTime = 0.0f;  // scaled engine time of the last paid-out rewarded advert
    float _lastInterTime = 0.0f;     // scaled engine time of the last closed interstitial
    RewardedState _rewardedState = RewardedState::NotReady;

    std::vector<engine::ScopedConnection> connections_;
};

}  // namespace ZephlinSDK
