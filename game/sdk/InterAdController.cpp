/*
 * Loads and shows interstitials and runs the caller's callback whether or not one appears.
 * InitializeInterstitialAds subscribes to the network's events and starts the first load; after
 * that the events drive retries, reloads and the callback. ShowInterAd either shows a loaded
 * advert and leaves the callback to the hidden or display-failed event, or runs it at once.
 */
#include "game/sdk/InterAdController.h"

#include <utility>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/services/Services.h"
#include "game/sdk/AdLoadRetry.h"
#include "game/sdk/RemoteConfig.h"
#include "game/sdk/RemoteConfigValues.h"

namespace ZephlinSDK {

using engine::AdFormat;

engine::AdNetwork& InterAdController::Ads() const { return scene().System<engine::Services>().ads; }

void InterAdController::Awake() {
    SetPlatformKey();
    remoteFinished_ = RemoteConfig::OnRemoteConfigFinished.Connect([this](bool ok) { SetCooldown(ok); });
}

// Whatever the outcome: after a time-out the remote value is still the default.
void InterAdController::SetCooldown(bool) {
    // Applies from the next advert shown; a countdown already running keeps its length.
    _cooldown = static_cast<float>(RemoteConfigValues::interCooldown);
}

void InterAdController::SetKeys(const std::string& androidKey, const std::string& iosKey) {
    androidAdUnitId = androidKey;
    IOSadUnitId = iosKey;
    SetPlatformKey();
}

void InterAdController::Update() {
    // The countdown stands still while an advert is on screen, so it measures time between
    // adverts.
    if (_interCooldown > 0.0f && !_isInterDisplayed) _interCooldown -= engine::Time::deltaTime;
}

void InterAdController::InitializeInterstitialAds() {
    engine::AdEvents& events = Ads().Events(AdFormat::Interstitial);
    // Dropping the old connections first keeps a second call from doubling each handler.
    adEvents_.clear();
    adEvents_.push_back(events.loaded.Connect([this](const engine::AdInfo& info) {
        if (info.adUnitId == adUnitId) retryAttempt = 0;
    }));
    adEvents_.push_back(events.loadFailed.Connect([this](const std::string& unit, const engine::AdError&) {
        if (unit != adUnitId) return;
        ++retryAttempt;
        // The first failure waits 2 s, the second 4 s, and from the sixth on 64 s.
        Invoke("LoadInterstitial", AdLoadRetryDelay(retryAttempt), [this] { LoadInterstitial(); });
    }));
    adEvents_.push_back(events.hidden.Connect([this](const engine::AdInfo& info) {
        if (info.adUnitId != adUnitId) return;
        // Real time, so a time scale of 0 does not hold up the reload.
        StartCoroutine(LoadAfterRealtime(2.0f));
        // Cleared before the callback, which may ask for another advert and would otherwise be
        // answered as if one were still on screen.
        _isInterDisplayed = false;
        OnInterFinished.Invoke();
        RunCallback();
    }));
    adEvents_.push_back(
        events.displayFailed.Connect([this](const engine::AdInfo& info, const engine::AdError&) {
            if (info.adUnitId != adUnitId) return;
            // Reloads without the 2 s wait and, unlike a closed advert, does not raise
            // OnInterFinished.
            LoadInterstitial();
            _isInterDisplayed = false;
            RunCallback();
        }));
    LoadInterstitial();
}

void InterAdController::LoadInterstitial() { Ads().Load(AdFormat::Interstitial, adUnitId); }

engine::Routine InterAdController::LoadAfterRealtime(float seconds) {
    co_await engine::WaitForSecondsRealtime{seconds};
    LoadInterstitial();
}

// A request while one is on screen continues at once and leaves the pending callback alone.
void InterAdController::ShowInterAd(std::function<void()> callback) {
    if (_isInterDisplayed) {
        if (callback) callback();
        return;
    }
    _onInterFinishedCallback = std::move(callback);
    if (Ads().IsReady(AdFormat::Interstitial, adUnitId) && _interCooldown <= 0.0f) {
        Ads().Show(AdFormat::Interstitial, adUnitId);
        _isInterDisplayed = true;
        _interCooldown = _cooldown;
        return;
    }
    RunCallback();
}

// Taken out before it runs, so that no later outcome can run it a second time.
void InterAdController::RunCallback() {
    auto callback = std::exchange(_onInterFinishedCallback, nullptr);
    if (callback) callback();
}

}  // namespace ZephlinSDK
