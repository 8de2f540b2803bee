#pragma once
// The platform stand-ins of one scene, driven by its frame loop: after the components'
// Update, remote-configuration results, push tokens and review answers are handed over and the ad
// network advances by the unscaled frame time. Every callback of these services therefore
// runs on the main thread, inside the frame.
//
// It starts as the headless host wants it: memory event logs, no remote source, online,
// console haptics. A host swaps parts before the game starts:
//   auto& services = scene.System<Services>();
//   services.analytics.log.SetSink(std::make_unique<FileEventSink>(dir + "/analytics.jsonl"));
//   services.reachability.SetProbe(Reachability::NetworkInterfaceUp);
#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/Analytics.h"
#include "engine/services/Attribution.h"
#include "engine/services/Haptics.h"
#include "engine/services/InAppReview.h"
#include "engine/services/PushMessaging.h"
#include "engine/services/Reachability.h"
#include "engine/services/RemoteConfigClient.h"

namespace engine {

class Services : public SceneSystem {
public:
    explicit Services(Scene&);

    void AfterUpdate() override;

    // A key, token or ad unit id that no analytics or attribution event may contain. The two
    // logs share their secrets, so the app token that attribution starts with is masked in
    // analytics too.
    void AddSecret(const std::string& value);

    Haptics& haptics() { return *haptics_; }
    // Null restores the console haptics.
    void SetHaptics(std::unique_ptr<Haptics> haptics);

    AdNetwork ads;
    RemoteConfigClient remoteConfig;
    PushMessaging push;
    Analytics analytics;
    Attribution attribution;
    InAppReview review;
    Reachability reachability;

private:
    std::unique_ptr<Haptics> haptics_;
};

}  // namespace engine
