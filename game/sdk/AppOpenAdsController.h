#pragma once
// App-open adverts, and the counters that pace them across runs: app starts, total play
// time and the play time at the last app-open advert, all in the preference store.
//
// Scene: adUnitID, isEnabled, appOpenPlaytime, minSessionCountToShowAppOpen.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "game/core/PlayerPrefKeys.h"

namespace engine {
class AdNetwork;
}

namespace game {

class AppOpenAdsController : public engine::Component {
public:
    static constexpr std::string_view Playtime = PlayerPrefKeys::AppOpenPlaytime;
    static constexpr std::string_view LastAppOpen = PlayerPrefKeys::AppOpenLastAppOpen;
    static constexpr std::string_view SessionCount = PlayerPrefKeys::AppOpenSessionCount;

    std::string adUnitID;
    bool isEnabled = true;
    // Seconds of play between two adverts shown on return to the foreground.
    float appOpenPlaytime = 30.0f;
    // App starts, this one included, before any app-open advert.
    int minSessionCountToShowAppOpen = 2;

    // Counts this start; reads the play-time counters.
    void Awake() override;
    // Accumulates play time on scaled time, stored whenever more than 2 s have passed since the
    // last write.
    void Update() override;

    void LoadAppOpenAds();
    void ShowAdIfReady(bool checkPlaytime);
    bool ReadyForAppOpen() const { return _sessionCount >= minSessionCountToShowAppOpen; }
    bool IsReady() const;

private:
    engine::AdNetwork& Ads() const;

    float _playtime = 0.0f;
    float _lastAppOpen = 0.0f;
    float _lastSavedPlaytime = 0.0f;
    int _sessionCount = 0;
};

}  // namespace game
