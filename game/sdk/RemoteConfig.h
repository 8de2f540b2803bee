#pragma once
// Loads the remote tuning values at start-up and announces once that configuration is
// settled: fetched (true), failed or timed out (false).
//
// Scene: set remoteConfigValues (the RemoteConfigValues component). The client is the scene's
// Services remote-configuration client; every continuation of it runs on the main thread,
// inside the frame's service hand-over.
//
// The statics belong to the run: a RemoteConfig resets them (and the values) when it is
// created and when it is destroyed, so that each scene of a process starts unannounced.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "game/sdk/RemoteConfigValues.h"

namespace engine {
class RemoteConfigClient;
}

namespace ZephlinSDK {

class RemoteConfig : public engine::Component {
public:
    engine::Ref<RemoteConfigValues> remoteConfigValues;
    bool isWorkOnEditor = false;  // kept for the scene; nothing reads it

    // The announcement was made by the time-out.
    static inline bool isTimeOut = false;
    // Fetched values are active; false while a fetch runs and after a failed dependency check.
    static inline bool isRemoteReady = false;
    // Raised once per run (and again for a forced reload): true = fetched and activated.
    static inline engine::Signal<bool> OnRemoteConfigFinished;
    static inline engine::Signal<> OnServicesReady;
    static inline bool isServicesReady = false;
    // The announcement has been made.
    static inline bool isInit = false;

    void Awake() override;
    // Clears the statics and the values again, as Awake does.
    void OnDestroy() override;

    // The start-up sequence: dependency check, then defaults, fetch and activation.
    void LoadRemoteConfig();
    // Announces false unless the announcement was made already.
    static void SetTimeOut();
    // Registers every value field's current value as its key's default, then fetches.
    void AddDefaults();
    void FetchDataAsync();
    // Copies the client's values into the value fields and announces if still due.
    void ActivateComplete();
    // A forced reload: its result is announced even after an earlier announcement.
    void LoadForNoConnection();
    void InitializeRemoteConfig();

private:
    engine::RemoteConfigClient& Client() const;
    void TestConfig(bool) {}

    engine::RemoteConfigClient* app = nullptr;  // the services' client once they passed their check
    bool _isForced = false;
    bool _isFetchFailed = false;  // the last fetch failed: its activation applies no new data
    engine::ScopedConnection testConfig_;
};

}  // namespace ZephlinSDK
