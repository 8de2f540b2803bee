/*
 * Runs the remote configuration as a chain of callbacks: dependency check, defaults, fetch,
 * activation, then a copy of each client value into its static through the RemoteConfigValues
 * field table. The static isInit guards the announcement: whichever comes first of an activation,
 * a failed check or SetTimeOut raises OnRemoteConfigFinished, and a later activation stays silent
 * unless _isForced is set. The client's callbacks hold a Ref to the component and stop if it has
 * gone.
 */
#include "game/sdk/RemoteConfig.h"

#include <cstdint>
#include <map>
#include <string>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/services/Services.h"

namespace ZephlinSDK {

namespace {

using ConfigClient = engine::RemoteConfigClient;

const char* StatusName(ConfigClient::DependencyStatus status) {
    return status == ConfigClient::DependencyStatus::Available ? "Available" : "Unavailable";
}

}  // namespace

namespace {
// isInit has to fall back to false between scenes, or the next component would load its values
// without announcing them.
void ResetRun() {
    RemoteConfig::isTimeOut = false;
    RemoteConfig::isRemoteReady = false;
    RemoteConfig::isServicesReady = false;
    RemoteConfig::isInit = false;
    RemoteConfigValues::ResetToDefaults();
}
}  // namespace

void RemoteConfig::Awake() {
    ResetRun();

    testConfig_ = OnRemoteConfigFinished.Connect([this](bool ok) { TestConfig(ok); });
    LoadRemoteConfig();
}

void RemoteConfig::OnDestroy() { ResetRun(); }

engine::RemoteConfigClient& RemoteConfig::Client() const {
    return scene().System<engine::Services>().remoteConfig;
}

void RemoteConfig::LoadRemoteConfig() {
    engine::Ref<RemoteConfig> self(this);
    Client().CheckDependencies([self](ConfigClient::DependencyStatus status) {
        if (!self) return;
        RemoteConfig& rc = *self;
        if (status != ConfigClient::DependencyStatus::Available) {
            engine::Debug::LogError(std::string("Remote config: not all dependencies of the cloud services "
                                                "could be resolved: ") +
                                    StatusName(status));
            isRemoteReady = false;
            // A time-out may have announced already, so the failed check is announced only if
            // nothing has been.
            if (!isInit) {
                isInit = true;
                OnRemoteConfigFinished.Invoke(false);
            }
            return;
        }
        rc.app = &rc.Client();
        // From here on a forced reload skips the dependency check and starts at AddDefaults.
        isServicesReady = true;
        rc.AddDefaults();
        OnServicesReady.Invoke();
    });
}

void RemoteConfig::AddDefaults() {
    ConfigClient::Values defaults;
    // The visit copies the value behind each pointer as it is now. If an earlier fetch set
    // interCooldown to 45, a reload registers 45 as the default, not 0.
    for (const RemoteConfigValues::Field& field : RemoteConfigValues::Fields())
        std::visit([&](auto* value) { defaults[field.name] = *value; }, field.value);
    Client().SetDefaults(std::move(defaults));
    // Setting defaults completes at once here: the fetch follows on the same main-thread turn.
    FetchDataAsync();
}

void RemoteConfig::FetchDataAsync() {
    isRemoteReady = false;
    engine::Ref<RemoteConfig> self(this);
    // A failed fetch activates too: whatever the client holds (defaults or earlier values) applies.
    Client().Fetch([self](const ConfigClient::FetchResult& result) {
        if (!self) return;
        // Only chooses the log line in ActivateComplete; the announcement is true after a failed
        // fetch as well.
        self->_isFetchFailed = !result.ok;
        self->Client().Activate();
        self->ActivateComplete();
    });
}

void RemoteConfig::ActivateComplete() {
    const ConfigClient& client = Client();
    // Numbers from the server enter here and only here: outside its range a field keeps its
    // compiled-in default, 0.
    auto inRange = [](const RemoteConfigValues::Field& field, double v, const std::string& shown) {
        // Both ends are allowed: for interCooldown (0 to 3600) 3600 passes, while 3601 is logged
        // and becomes 0. NaN fails both comparisons and is refused too.
        if (v >= field.min && v <= field.max) return true;
        engine::Debug::LogError(
            fmt::format("Remote config: {} from the server is {}, not from {} to {}; it stays 0", field.name,
                        shown, field.min, field.max));
        return false;
    };
    for (const RemoteConfigValues::Field& field : RemoteConfigValues::Fields()) {
        const std::string key = field.name;
        if (auto* v = std::get_if<int*>(&field.value)) {
            // Read wide and narrowed only after the range check, so a number too large for int is
            // not cast to it.
            const long long got = client.GetLong(key);
            **v = inRange(field, static_cast<double>(got), std::to_string(got)) ? static_cast<int>(got) : 0;
        } else if (auto* f = std::get_if<float*>(&field.value)) {
            const double got = client.GetDouble(key);
            **f = inRange(field, got, fmt::format("{}", got)) ? static_cast<float>(got) : 0.0f;
        } else if (auto* s = std::get_if<std::string*>(&field.value))
            **s = client.GetString(key);
        else if (auto* b = std::get_if<bool*>(&field.value))
            **b = client.GetBool(key);
    }
    isRemoteReady = true;
    // After a time-out the late values have still been copied above; only the second announcement
    // is held back.
    if (isInit && !_isForced) return;
    _isForced = false;
    if (_isFetchFailed)
        engine::Debug::LogWarning("Remote config: no data collected; the defaults or earlier values apply");
    else
        engine::Debug::Log("Remote config: data collected");
    isInit = true;
    OnRemoteConfigFinished.Invoke(true);
}

void RemoteConfig::SetTimeOut() {
    if (isInit) return;
    isTimeOut = true;
    engine::Debug::Log("Timeout");
    // Raised before the signal, so a handler that calls SetTimeOut again cannot announce twice.
    isInit = true;
    OnRemoteConfigFinished.Invoke(false);
}

void RemoteConfig::LoadForNoConnection() {
    // Lasts for one announcement: ActivateComplete clears it once it has let the result through.
    _isForced = true;
    if (isServicesReady)
        AddDefaults();
    else
        LoadRemoteConfig();
}

void RemoteConfig::InitializeRemoteConfig() { AddDefaults(); }

}  // namespace ZephlinSDK
