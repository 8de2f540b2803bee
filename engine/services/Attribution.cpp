/*
 * Turns attribution calls into records of one event log, gated by a flag that the first successful
 * start sets and nothing here clears. Each tracking call asks Ready first, which drops the call
 * with a console line while the flag is unset. Values that must not be written are registered with
 * the log before the record that follows them.
 */
#include "engine/services/Attribution.h"

#include "engine/core/Log.h"

namespace engine {

void Attribution::Start(const std::string& appToken, AttributionEnvironment environment,
                        bool sendInBackground) {
    // A second start changes nothing: the first token and environment stay in force.
    if (started_) return;
    if (appToken.empty()) {
        Debug::Log("Attribution: no app token; not started");
        return;
    }
    log.AddSecret(appToken);
    started_ = true;
    log.Record({{"type", "start"},
                {"environment", environment == AttributionEnvironment::Sandbox ? "Sandbox" : "Production"},
                {"sendInBackground", sendInBackground}});
}

bool Attribution::Ready(std::string_view what) {
    if (!started_) Debug::Log("Attribution: not started; " + std::string(what) + " dropped");
    return started_;
}

void Attribution::TrackEvent(std::string_view eventToken, const Parameters& callbackParameters) {
    if (!Ready("event")) return;
    EventLog::Json parameters = EventLog::Json::object();
    // A repeated key keeps its last value, since each pair assigns into the object.
    for (const auto& [key, value] : callbackParameters) parameters[key] = value;
    log.Record({{"type", "event"}, {"token", std::string(eventToken)}, {"parameters", parameters}});
}

void Attribution::TrackAdRevenue(const AdRevenueRecord& record) {
    if (!Ready("ad revenue")) return;
    log.Record({{"type", "ad_revenue"},
                {"source", record.source},
                {"revenue", record.revenue},
                {"currency", record.currency},
                {"network", record.network},
                {"adUnit", record.adUnit},
                {"placement", record.placement}});
}

void Attribution::SetDeviceToken(const std::string& token) {
    if (!Ready("device token")) return;
    // Registering first lets the log mask the token in this very record.
    log.AddSecret(token);
    log.Record({{"type", "device_token"}, {"token", token}});
}

}  // namespace engine
