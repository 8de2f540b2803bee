#pragma once
// Interstitial adverts: loads with back-off, shows on request when one is loaded and the
// cooldown has run down, and ends every request in exactly one callback.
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

class InterAdController : public engine::Component {
public:
    engine::Signal<> OnInterFinished;

    void Awake() override;
    void Update() override;

    void InitializeInterstitialAds();
    // callback runs once: when the advert closes or fails to show, or at once when none shows.
    void ShowInterAd(std::function<void()> callback);
    void ResetTimer() { _isInterDisplayed = false; }
    void LoadInterstitial();

    void SetKeys(const std::string& androidKey, const std::string& iosKey);
    void SetPlatformKey() { adUnitId = androidAdUnitId; }

private:
    engine::AdNetwork& Ads() const;
    void SetCooldown(bool);
    void RunCallback();
    engine::Routine LoadAfterRealtime(float seconds);

    std::string androidAdUnitId;
    std::string IOSadUnitId;
    float _interCooldown = 0.0f;  // seconds of game time left before the next may show
    float _cooldown = 0.0f;       // armed after each shown interstitial
    bool _isInterDisplayed = false;
    std::string adUnitId;
    std::function<void()> _onInterFinishedCallback;
    int retryAttempt = 0;

    engine::ScopedConnection remoteFinished_;
    std::vector<engine::ScopedConnection> adEvents_;
};

}  // namespace ZephlinSDK
