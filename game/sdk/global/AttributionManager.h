#pragma once
// A second attribution starter outside the SDK layer's namespace, with its own app token (the
// sdk_attribution_app_token setting). Nothing in the game starts it.
//
// Scene: attributionEnvironment (default Production).
#include <string>

#include "engine/core/Component.h"
#include "engine/services/Attribution.h"

class AttributionManager : public engine::Component {
public:
    static constexpr const char* AppTokenSetting = "sdk_attribution_app_token";

    engine::AttributionEnvironment attributionEnvironment = engine::AttributionEnvironment::Production;

    // Takes the app token from the settings.
    void Awake() override;
    void StartAttribution();

private:
    std::string _attributionKey;  // the app token: a secret, never printed
};
