#include "game/sdk/BannerAdController.h"

#include "engine/core/Scene.h"
#include "engine/services/Services.h"

namespace ZephlinSDK {

using engine::AdFormat;

engine::AdNetwork& BannerAdController::Ads() const { return scene().System<engine::Services>().ads; }

void BannerAdController::SetKeys(const std::string& androidKey, const std::string& iosKey) {
    androidAdUnitId = androidKey;
    IOSadUnitId = iosKey;
    SetPlatformKey();
}

// The stand-in draws banners at the bottom centre on a clear background, as this one is created.
void BannerAdController::InitializeBannerAds() {
    adEvents_.clear();
    adEvents_.push_back(Ads().Events(AdFormat::Banner).loaded.Connect([this](const engine::AdInfo& info) {
        if (info.adUnitId == bannerAdUnitId) ShowBanner();
    }));
    Ads().Load(AdFormat::Banner, bannerAdUnitId);
}

void BannerAdController::ShowBanner() { Ads().ShowBanner(bannerAdUnitId); }

void BannerAdController::HideBanner() { Ads().HideBanner(bannerAdUnitId); }

}  // namespace ZephlinSDK
