/*
 * Turns analytics calls into JSON records in one shared log. Each method builds a single record
 * and hands it to the log at once, keeping no state of its own; the source field tells game
 * analytics from event analytics.
 */
#include "engine/services/Analytics.h"

namespace engine {

// These names go into the log's status field, so changing one changes the recorded format.
const char* ProgressionStatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "Start";
        case ProgressionStatus::Complete:
            return "Complete";
        case ProgressionStatus::Fail:
            return "Fail";
    }
    return "Unknown";
}

void Analytics::Initialize(const std::string& gameKey, const std::string& secretKey) {
    // Both keys are registered before the first record is made, so the log knows them from its
    // first line here.
    log.AddSecret(gameKey);
    log.AddSecret(secretKey);
    log.Record({{"source", "game"}, {"type", "initialize"}});
}

void Analytics::ProgressionEvent(ProgressionStatus status, std::string_view name) {
    log.Record({{"source", "game"},
                {"type", "progression"},
                {"status", ProgressionStatusName(status)},
                {"name", std::string(name)}});
}

void Analytics::DesignEvent(std::string_view name) {
    log.Record({{"source", "game"}, {"type", "design"}, {"name", std::string(name)}});
}

void Analytics::DesignEvent(std::string_view name, double value) {
    log.Record({{"source", "game"}, {"type", "design"}, {"name", std::string(name)}, {"value", value}});
}

void Analytics::LogEvent(std::string_view name, const Json& parameters) {
    log.Record({{"source", "events"},
                {"type", "event"},
                {"name", std::string(name)},
                {"parameters", parameters.is_object() ? parameters : Json::object()}});
}

}  // namespace engine
