/*
 * Shows app-open adverts, paced by counters kept in the preferences. Awake restores the counters,
 * Update advances the play time, and ShowAdIfReady compares them with the limits before it shows
 * anything, so Awake has to run first.
 */
#include "game/sdk/AppOpenAdsController.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/prefs/Preferences.h"
#include "engine/services/Services.h"

namespace game {

using engine::AdFormat;
using engine::Preferences;

engine::AdNetwork& AppOpenAdsController::Ads() const { return scene().System<engine::Services>().ads; }

void AppOpenAdsController::Awake() {
    _playtime = Preferences::GetFloat(Playtime, 0.0f);
    _lastAppOpen = Preferences::GetFloat(LastAppOpen, 0.0f);
    // The first run counts as 1, so with the default minimum of 2 adverts can begin in the second.
    _sessionCount = Preferences::GetInt(SessionCount, 0) + 1;
    Preferences::SetInt(SessionCount, _sessionCount);
    _lastSavedPlaytime = _playtime;
}

void AppOpenAdsController::Update() {
    if (!isEnabled) return;
    _playtime += engine::Time::deltaTime;
    if (_playtime - _lastSavedPlaytime > 2.0f) {
        Preferences::SetFloat(Playtime, _playtime);
        _lastSavedPlaytime = _playtime;
    }
}

void AppOpenAdsController::LoadAppOpenAds() {
    if (isEnabled) Ads().Load(AdFormat::AppOpen, adUnitID);
}

void AppOpenAdsController::ShowAdIfReady(bool checkPlaytime) {
    if (!isEnabled) return;
    if (!IsReady()) {
        // This call shows nothing; a later one can use the advert once it has loaded.
        LoadAppOpenAds();
        return;
    }
    // With the last advert at 100 s and the play time at 120 s, 20 is under the default 30 and
    // nothing is shown.
    if (checkPlaytime && _playtime - _lastAppOpen < appOpenPlaytime) return;
    if (_sessionCount < minSessionCountToShowAppOpen) return;
    _lastAppOpen = _playtime;
    Preferences::SetFloat(LastAppOpen, _lastAppOpen);
    Ads().Show(AdFormat::AppOpen, adUnitID);
}

bool AppOpenAdsController::IsReady() const { return Ads().IsReady(AdFormat::AppOpen, adUnitID); }

}  // namespace game
