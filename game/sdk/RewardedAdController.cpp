/*
 * Turns the ad network's rewarded events into one outcome per request. A show request stores its
 * callbacks and raises _isShowing; the reward event only sets _isRewardReceived, and the hidden
 * event reads that flag to choose which callback runs. Closing an advert starts the next load at
 * once, while failed loads and failed shows retry after a delay. SetKeys must come before
 * InitializeRewardedAds, because loading and the event filters both use adUnitId.
 */
#include "game/sdk/RewardedAdController.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/services/Services.h"
#include "game/sdk/AdLoadRetry.h"

namespace ZephlinSDK {

using engine::AdFormat;

engine::AdNetwork& RewardedAdController::Ads() const { return scene().System<engine::Services>().ads; }

void RewardedAdController::SetKeys(const std::string& androidKey, const std::string& iosKey) {
    androidAdUnitId = androidKey;
    IOSadUnitId = iosKey;
    // adUnitId takes the Android id just stored, so the copy has to follow the assignments.
    SetPlatformKey();
}

void RewardedAdController::InitializeRewardedAds() {
    engine::AdEvents& events = Ads().Events(AdFormat::Rewarded);
    // Dropping the old connections first keeps a second call from handling each event twice.
    adEvents_.clear();
    adEvents_.push_back(events.loaded.Connect([this](const engine::AdInfo& info) {
        // The signals are shared by the whole rewarded format, so events of other ad units are
        // filtered out here and in the handlers below.
        if (info.adUnitId != adUnitId) return;
        retryAttempt = 0;
        OnRewardedLoaded.Invoke();
    }));
    adEvents_.push_back(events.loadFailed.Connect([this](const std::string& unit, const engine::AdError&) {
        if (unit != adUnitId) return;
        // Counted before the delay is worked out, so the first failure asks for the delay of
        // attempt 1; a successful load sets the count back to 0.
        ++retryAttempt;
        Invoke("LoadRewardedAd", AdLoadRetryDelay(retryAttempt), [this] { LoadRewardedAd(); });
    }));
    adEvents_.push_back(events.displayed.Connect([this](const engine::AdInfo& info) {
        if (info.adUnitId == adUnitId) OnRewardedShown.Invoke();
    }));
    adEvents_.push_back(
        events.rewardReceived.Connect([this](const engine::AdInfo& info, const engine::AdReward& reward) {
            if (info.adUnitId != adUnitId) return;
            engine::Debug::Log("Rewarded user: " + std::to_string(reward.amount) + " " + reward.label);
            // Only noted here: the request's callback waits for the hidden event.
            _isRewardReceived = true;
            OnRewardReceived.Invoke();
        }));
    adEvents_.push_back(events.hidden.Connect([this](const engine::AdInfo& info) {
        if (info.adUnitId != adUnitId) return;
        _isShowing = false;
        LoadRewardedAd();
        OnRewardedHidden.Invoke();
        // The callbacks are moved out before one runs, so a callback that asks for another advert
        // can store new ones without their being wiped.
        auto withReward = std::exchange(_onAdHiddenWithRewardReceived, nullptr);
        auto withoutReward = std::exchange(_onAdHiddenWithoutRewardReceived, nullptr);
        _onFailedToDisplay = nullptr;
        if (_isRewardReceived) {
            if (withReward) withReward();
            OnRewardedFinished.Invoke(true);
        } else {
            if (withoutReward) withoutReward();
            OnRewardedFinished.Invoke(false);
        }
    }));
    adEvents_.push_back(
        events.displayFailed.Connect([this](const engine::AdInfo& info, const engine::AdError&) {
            if (info.adUnitId != adUnitId) return;
            _isShowing = false;
            StartCoroutine(LoadAfterRealtime(3.0f));
            // Taken out before Remember clears all three. OnRewardedFinished is not raised on this
            // path.
            auto failed = std::exchange(_onFailedToDisplay, nullptr);
            Remember(nullptr, nullptr, nullptr);
            if (failed) failed();
        }));
    LoadRewardedAd();
}

void RewardedAdController::LoadRewardedAd() { Ads().Load(AdFormat::Rewarded, adUnitId); }

engine::Routine RewardedAdController::LoadAfterRealtime(float seconds) {
    co_await engine::WaitForSecondsRealtime{seconds};
    LoadRewardedAd();
}

void RewardedAdController::Remember(Callback failed, Callback withReward, Callback withoutReward) {
    _onFailedToDisplay = std::move(failed);
    _onAdHiddenWithRewardReceived = std::move(withReward);
    _onAdHiddenWithoutRewardReceived = std::move(withoutReward);
}

void RewardedAdController::ShowRewarded(Callback onFailedToDisplay, Callback onAdHiddenWithRewardReceived,
                                        Callback onAdHiddenWithoutRewardReceived) {
    // Answers the new request without touching the stored callbacks, which belong to the advert on
    // screen.
    if (_isShowing) {
        if (onFailedToDisplay) onFailedToDisplay();
        return;
    }
    Remember(std::move(onFailedToDisplay), std::move(onAdHiddenWithRewardReceived),
             std::move(onAdHiddenWithoutRewardReceived));
    // Cleared for each request, or a reward from the previous advert would count for this one.
    _isRewardReceived = false;
    if (HasRewarded()) {
        // Set before Show, so that a failure reported during the call can lower it again and the
        // flag does not stay up.
        _isShowing = true;
        Ads().Show(AdFormat::Rewarded, adUnitId);
        return;
    }
    // No advert is ready: the request ends here, and the emptied slots leave nothing for a later
    // event to run.
    auto failed = std::exchange(_onFailedToDisplay, nullptr);
    Remember(nullptr, nullptr, nullptr);
    if (failed) failed();
}

// An advert shown without callbacks must not run those of an earlier request.
void RewardedAdController::ShowRewarded() {
    if (_isShowing || !HasRewarded()) return;
    Remember(nullptr, nullptr, nullptr);
    _isRewardReceived = false;
    _isShowing = true;
    Ads().Show(AdFormat::Rewarded, adUnitId);
}

bool RewardedAdController::HasRewarded() const { return Ads().IsReady(AdFormat::Rewarded, adUnitId); }

}  // namespace ZephlinSDK
