#pragma once
// The banner: created at the bottom centre when initialised, shown as soon as it has loaded.
// A banner that fails to load is not retried.
//
// Scene: nothing; the SDK manager gives it its ad unit ids (SetKeys) when it is created.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Signal.h"

namespace engine {
class AdNetwork;
}

namespace ZephlinSDK {

class BannerAdController : public engine::Component {
public:
    void Awake() override { SetPlatformKey(); }

    void InitializeBannerAds();
    void ShowBanner();
    void HideBanner();

    void SetKeys(const std::string& androidKey, const std::string& iosKey);
    void SetPlatformKey() { bannerAdUnitId = androidAdUnitId; }

private:
    engine::AdNetwork& Ads() const;

    std::string bannerAdUnitId;
    std::string IOSadUnitId;
    std::string androidAdUnitId;

    std::vector<engine::ScopedConnection> adEvents_;
};

}  // namespace ZephlinSDK
