#pragma once
// Starts the attribution service with the app token from the SDK configuration, sends custom
// events to it and, once the cloud services are ready, gives it their push token.
//
// Scene: attributionEnvironment (default Production). The SDK manager sets the app token
// (SetKey) when it is created and starts attribution when it starts.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/services/Attribution.h"

namespace ZephlinSDK {

class AttributionManager : public engine::Component {
public:
    engine::AttributionEnvironment attributionEnvironment = engine::AttributionEnvironment::Production;

    // Subscribes to the services' readiness, or asks for the token at once if they are ready.
    void Awake() override;

    void StartAttribution();
    void SetKey(const std::string& attributionKey) { _attributionKey = attributionKey; }
    bool CheckOptInValue() const;

    // Track the event whose token is eventString, on the current scene's attribution service.
    static void SendCustomEvent(const std::string& eventString);
    // The same with one callback parameter "value" holding value in decimal.
    static void SendCustomEventValue(const std::string& eventString, int value);
    // Passes the push token on as the attribution service's device token.
    void SendPushToken(const std::string& pushNotificationsToken);

private:
    void RequestPushToken();

    std::string _attributionKey;  // the app token: a secret, never printed
    engine::ScopedConnection servicesReady_;
};

}  // namespace ZephlinSDK
