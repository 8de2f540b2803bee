#include "game/sdk/AttributionManager.h"

#include "engine/core/Scene.h"
#include "engine/services/Services.h"
#include "game/sdk/ZephlinSDKManager.h"

namespace ZephlinSDK {

namespace {

engine::Attribution& CurrentAttribution() {
    return engine::Scene::Current().System<engine::Services>().attribution;
}

}  // namespace

void AttributionManager::StartAttribution() {
    scene().System<engine::Services>().attribution.Start(_attributionKey, attributionEnvironment,
                                                         /*sendInBackground=*/true);
}

bool AttributionManager::CheckOptInValue() const { return ZephlinSDKManager::isOptIn; }

void AttributionManager::SendCustomEvent(const std::string& eventString) {
    CurrentAttribution().TrackEvent(eventString);
}

void AttributionManager::SendCustomEventValue(const std::string& eventString, int value) {
    CurrentAttribution().TrackEvent(eventString, {{"value", std::to_string(value)}});
}

}  // namespace ZephlinSDK
