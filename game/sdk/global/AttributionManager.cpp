/*
 * Reads the app token when the object awakes and keeps it until StartAttribution passes it, with
 * the chosen environment, to the engine's attribution service; without the setting the stored
 * token stays empty.
 */
#include "game/sdk/global/AttributionManager.h"

#include "engine/config/Settings.h"
#include "engine/core/Scene.h"
#include "engine/services/Services.h"

void AttributionManager::Awake() {
    const engine::Settings& settings = engine::Settings::Current();
    if (settings.Has(AppTokenSetting)) _attributionKey = settings.GetString(AppTokenSetting);
}

void AttributionManager::StartAttribution() {
    scene().System<engine::Services>().attribution.Start(_attributionKey, attributionEnvironment,
                                                         /*sendInBackground=*/true);
}
