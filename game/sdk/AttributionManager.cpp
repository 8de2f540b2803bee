/*
 * Forwards the start, custom events and the push token to the attribution service. Awake sets up
 * the token's path: readiness leads to a request, whose answer goes to SendPushToken.
 * StartAttribution uses the stored key, so SetKey has to come before it.
 */
#include "game/sdk/AttributionManager.h"

#include "engine/core/Scene.h"
#include "engine/services/Services.h"
#include "game/sdk/RemoteConfig.h"
#include "game/sdk/ZephlinSDKManager.h"

namespace ZephlinSDK {

namespace {

// The event senders are static and have no object to ask for its scene, so they go through the
// current one.
engine::Attribution& CurrentAttribution() {
    return engine::Scene::Current().System<engine::Services>().attribution;
}

}  // namespace

void AttributionManager::Awake() {
    servicesReady_ = RemoteConfig::OnServicesReady.Connect([this] { RequestPushToken(); });
    // Covers services that became ready before this object subscribed.
    if (RemoteConfig::isServicesReady) RequestPushToken();
}

// The token arrives later, on the main thread; by then this object may be gone.
void AttributionManager::RequestPushToken() {
    engine::Ref<AttributionManager> self(this);
    scene().System<engine::Services>().push.GetToken([self](const std::string& token) {
        if (self) self->SendPushToken(token);
    });
}

void AttributionManager::SendPushToken(const std::string& pushNotificationsToken) {
    scene().System<engine::Services>().attribution.SetDeviceToken(pushNotificationsToken);
}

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
