/*
 * Connects the game's advert requests to the ad controllers and forwards paid impressions to
 * analytics and attribution. Awake reads the no-ads flag, subscribes to the controllers and hands
 * out the keys; Start then initialises the network, whose onInitialized signal leads to InitAds
 * and the staggered controller set-up. Requests to show are tested against isActive, the no-ads
 * flag or both, and the finish signals write the times that pace later interstitials.
 */
#include "game/sdk/ZephlinSDKManager.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/prefs/Preferences.h"
#include "engine/services/Services.h"

namespace ZephlinSDK {

using engine::AdFormat;

namespace {

float Now() { return static_cast<float>(engine::Time::time); }

}  // namespace

engine::Services& ZephlinSDKManager::Services() const { return scene().System<engine::Services>(); }

void ZephlinSDKManager::Awake() {
    Instance = this;
    engine::Debug::SetFilterLogType(engine::LogType::Exception);
    CheckNoAds();
    SetRewardedState(RewardedState::NotReady);

    if (rewardedAdController) {
        connections_.push_back(rewardedAdController->OnRewardedHidden.Connect(
            [this] { SetRewardedState(RewardedState::NotReady); }));
        connections_.push_back(rewardedAdController->OnRewardedLoaded.Connect(
            [this] { SetRewardedState(RewardedState::Ready); }));
        // Only a granted reward moves the time; an advert that ends without one does not hold back
        // the next interstitial.
        connections_.push_back(rewardedAdController->OnRewardedFinished.Connect([this](bool rewarded) {
            if (rewarded) _lastRewardedTime = Now();
        }));
    }
    if (interAdController)
        connections_.push_back(
            interAdController->OnInterFinished.Connect([this] { _lastInterTime = Now(); }));

    // An empty configuration takes the place of a null one, so the reads below and in Start can
    // dereference it.
    if (!zephlinSDKData) zephlinSDKData = std::make_shared<const ZephlinSDKData>();
    const ZephlinSDKData& data = *zephlinSDKData;
    _mediationSDKKey = data.mediationSDKKey;
    if (mmpController) mmpController->SetKey(data.attributionKey);
    if (bannerAdController) bannerAdController->SetKeys(data.androidBannerKey, data.IOSBannerKey);
    if (interAdController) interAdController->SetKeys(data.androidInterKey, data.IOSInterKey);
    if (rewardedAdController) rewardedAdController->SetKeys(data.androidRewardedKey, data.IOSRewardedKey);

    // App-open impressions are not reported.
    for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Banner, AdFormat::MRec}) {
        // Each of the four formats gets two handlers, so one paid impression is reported once to
        // analytics and once to attribution.
        engine::Signal<const engine::AdInfo&>& paid = Services().ads.Events(format).revenuePaid;
        connections_.push_back(
            paid.Connect([this](const engine::AdInfo& i) { OnAdRevenuePaidEventAnalytics(i); }));
        connections_.push_back(
            paid.Connect([this](const engine::AdInfo& i) { OnAdRevenuePaidEventAttribution(i); }));
    }
}

void ZephlinSDKManager::OnDestroy() {
    // A newer manager may already have set Instance in its Awake; the older one must not clear it
    // when it goes.
    if (Instance.Get() != this) return;
    Instance = nullptr;
}

void ZephlinSDKManager::Start() {
    engine::Services& services = Services();
    // Connected before Initialize, so the signal is caught even if the network raises it during
    // that call.
    connections_.push_back(services.ads.onInitialized.Connect([this] { OnMediationInitialized(); }));
    // The host reports the app going to the background and coming back.
    connections_.push_back(
        engine::Application::pauseChanged.Connect([this](bool paused) { OnApplicationPause(paused); }));
    services.ads.Initialize(_mediationSDKKey);
    if (mmpController) mmpController->StartAttribution();
    services.analytics.Initialize(zephlinSDKData->androidGameKey, zephlinSDKData->androidSecretKey);
}

void ZephlinSDKManager::OnMediationInitialized() {
    // Set ahead of InitAds, which can start the first app-open load straight away.
    Services().ads.SetDataProcessingOptions({{"LDU"}, /*country=*/0, /*state=*/0});
    InitAds();
    OnMediationSDKInitialized.Invoke();
}

// The delays count from here: banners after 3, rewarded adverts after 5 and interstitials after
// 10, while the app-open load starts at once. With the no-ads flag set, only the rewarded step is
// scheduled.
void ZephlinSDKManager::InitAds() {
    // Rewarded adverts are set up even with the no-ads flag.
    Invoke("InitializeRewardedAds", RewardedLoadTime, [this] {
        if (rewardedAdController) rewardedAdController->InitializeRewardedAds();
    });
    if (_isPurchasedNoAds) return;

    connections_.push_back(
        Services().ads.Events(AdFormat::AppOpen).hidden.Connect([this](const engine::AdInfo&) {
            if (appOpenAdsController) appOpenAdsController->LoadAppOpenAds();
        }));
    if (appOpenAdsController) appOpenAdsController->LoadAppOpenAds();

    Invoke("InitializeInterstitialAds", InterLoadTime, [this] {
        if (interAdController) interAdController->InitializeInterstitialAds();
    });
    Invoke("InitializeBannerAds", BannerLoadTime, [this] {
        if (bannerAdController) bannerAdController->InitializeBannerAds();
    });
}

// Only a stored 1 counts as purchased; an absent key reads as 0. The result is cached for the
// checks before each advert.
void ZephlinSDKManager::CheckNoAds() { _isPurchasedNoAds = engine::Preferences::GetInt(NoAds, 0) == 1; }

void ZephlinSDKManager::SetRewardedState(RewardedState state) {
    // Stored before the signal goes out, so a handler that calls GetRewardedState sees the new
    // state.
    _rewardedState = state;
    RewardedAdStateChanged.Invoke(state);
}

void ZephlinSDKManager::ShowInterAd(Callback onInterFinishedCallback) {
    // With canShowInterAfterRewarded off and a reward at 50 s, a request at 57 s is skipped (7 <
    // 10) and one at 60 s may go through. A skipped request still runs its callback, so the caller
    // can carry on.
    const bool recentReward = !canShowInterAfterRewarded && Now() - _lastRewardedTime < InterRewardedInterval;
    if (isActive && !_isPurchasedNoAds && !recentReward && interAdController) {
        interAdController->ShowInterAd(std::move(onInterFinishedCallback));
        return;
    }
    if (onInterFinishedCallback) onInterFinishedCallback();
}

// Without adverts (switched off, or no controller in the scene) the reward is granted at once.
void ZephlinSDKManager::ShowRewarded(Callback onFailedToDisplay, Callback onAdHiddenWithRewardReceived,
                                     Callback onAdHiddenWithoutRewardReceived) {
    // The no-ads flag is not tested: players who bought it still watch rewarded adverts for their
    // rewards.
    if (isActive && rewardedAdController) {
        rewardedAdController->ShowRewarded(std::move(onFailedToDisplay),
                                           std::move(onAdHiddenWithRewardReceived),
                                           std::move(onAdHiddenWithoutRewardReceived));
        return;
    }
    if (onAdHiddenWithRewardReceived) onAdHiddenWithRewardReceived();
}

void ZephlinSDKManager::ShowRewarded() {
    // No callbacks were given, so with adverts off there is nothing to grant and the call does
    // nothing.
    if (isActive && rewardedAdController) rewardedAdController->ShowRewarded();
}

bool ZephlinSDKManager::HasRewarded() const {
    return rewardedAdController && rewardedAdController->HasRewarded();
}

bool ZephlinSDKManager::WaitForAppOpen() const {
    return appOpenAdsController && appOpenAdsController->ReadyForAppOpen();
}

bool ZephlinSDKManager::IsReadyAppopenReady() const {
    return appOpenAdsController && appOpenAdsController->IsReady();
}

// The no-ads flag is checked too: the controller would otherwise load an advert to show later.
void ZephlinSDKManager::ShowAppOpenAds() {
    if (isActive && !_isPurchasedNoAds && appOpenAdsController) appOpenAdsController->ShowAdIfReady(false);
}

void ZephlinSDKManager::OnApplicationPause(bool paused) {
    if (paused) return;
    if (isActive && !_isPurchasedNoAds && appOpenAdsController) appOpenAdsController->ShowAdIfReady(true);
}

void ZephlinSDKManager::ShowBanner() {
    if (!_isPurchasedNoAds && bannerAdController) bannerAdController->ShowBanner();
}

void ZephlinSDKManager::HideBanner() {
    if (bannerAdController) bannerAdController->HideBanner();
}

void ZephlinSDKManager::RemoveAds() {
    _isPurchasedNoAds = true;
    engine::Preferences::SetInt(NoAds, 1);
    HideBanner();
}

void ZephlinSDKManager::TurnOffAds() {
    HideBanner();
    isActive = false;
}

void ZephlinSDKManager::ShowDebugger() {
    engine::Debug::Log("Ad debugger: not available for the stand-in network");
}

float ZephlinSDKManager::SinceLastAdShown() const {
    // The larger time is the later advert: with a reward at 40 s, an interstitial at 70 s and the
    // clock at 100 s the result is 30. Before any advert both times are 0, so it equals the clock.
    return Now() - std::max(_lastRewardedTime, _lastInterTime);
}

float ZephlinSDKManager::SinceLastRewardedAdShown() const { return Now() - _lastRewardedTime; }

void ZephlinSDKManager::OnAdRevenuePaidEventAnalytics(const engine::AdInfo& info) {
    // Only an exact match with the long name is shortened; other names pass unchanged. The
    // attribution record keeps the name as reported.
    const std::string source = info.networkName == AdNetworkLongName ? AdNetworkShortName : info.networkName;
    const engine::Analytics::Json parameters = {
        {ParameterName, MediationPlatform},
        {AdSource, source},
        {ADUnitName, info.adUnitId},
        {ADFormat, engine::AdFormatName(info.format)},
        {Value, info.revenue},
        {Currency, USD},
    };
    engine::Analytics& analytics = Services().analytics;
    analytics.LogEvent(CustomADImpression, parameters);
    analytics.LogEvent(ADImpression, parameters);
}

void ZephlinSDKManager::OnAdRevenuePaidEventAttribution(const engine::AdInfo& info) {
    engine::AdRevenueRecord record;
    record.source = AttributionRevenueSource;
    record.revenue = info.revenue;
    record.currency = USD;
    record.network = info.networkName;
    record.adUnit = info.adUnitId;
    record.placement = info.placement;
    Services().attribution.TrackAdRevenue(record);
}

}  // namespace ZephlinSDK
