/*
 * Joins the secrets of the two event logs when the scene's services are built, then pumps the
 * services once a frame in a fixed order: remote configuration, push, review, ads.
 */
#include "engine/services/Services.h"

#include "engine/core/Time.h"

namespace engine {

// haptics_ is filled here because haptics() dereferences it without a test.
Services::Services(Scene&) : haptics_(std::make_unique<Haptics>()) {
    analytics.log.ShareSecretsWith(attribution.log);
}

void Services::AfterUpdate() {
    remoteConfig.Dispatch();
    push.Dispatch();
    review.Dispatch();
    ads.Update(Time::unscaledDeltaTime);
}

void Services::AddSecret(const std::string& value) { analytics.log.AddSecret(value); }

void Services::SetHaptics(std::unique_ptr<Haptics> haptics) {
    haptics_ = haptics ? std::move(haptics) : std::make_unique<Haptics>();
}

}  // namespace engine
