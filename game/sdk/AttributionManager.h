#pragma once
// Starts the attribution service with the app token from the SDK configuration, and sends
// custom events to it.
//
// Scene: attributionEnvironment (default Production). The SDK manager sets the app token
// (SetKey) when it is created and starts attribution when it starts.
#include <string>

#include "engine/core/Component.h"
#include "engine/services/Attribution.h"

namespace ZephlinSDK {

class AttributionManager : public engine::Component {
public:
    engine::AttributionEnvironment attributionEnvironment = engine::AttributionEnvironment::Production;

    void StartAttribution();
    void SetKey(const std::string& attributionKey) { _attributionKey = attributionKey; }
    bool CheckOptInValue() const;

    // Track the event whose token is eventString, on the current scene's attribution service.
    static void SendCustomEvent(const std::string& eventString);
    // The same with one callback parameter "value" holding value in decimal.
    static void SendCustomEventValue(const std::string& eventString, int value);

private:
    std::string _attributionKey;  // the app token: a secret, never printed
};

}  // namespace ZephlinSDK
