#pragma once
// The analytics stand-in: game analytics (progression and design events) and event
// analytics (named events with parameters), both into one event log.
//
// Lines, after "time":
//   {"source":"game","type":"initialize"}
//   {"source":"game","type":"progression","status":"Start"|"Complete"|"Fail","name":N}
//   {"source":"game","type":"design","name":N[,"value":V]}
//   {"source":"events","type":"event","name":N,"parameters":{...}}
#include <string>
#include <string_view>

#include "engine/services/EventLog.h"

namespace engine {

enum class ProgressionStatus { Start, Complete, Fail };
const char* ProgressionStatusName(ProgressionStatus status);

class Analytics {
public:
    using Json = EventLog::Json;

    // The keys become secrets of the log; they are not written.
    void Initialize(const std::string& gameKey, const std::string& secretKey);
    void ProgressionEvent(ProgressionStatus status, std::string_view name);
    void DesignEvent(std::string_view name);
    void DesignEvent(std::string_view name, double value);
    // Parameters other than a JSON object are written as an empty object.
    void LogEvent(std::string_view name, const Json& parameters = Json::object());

    EventLog log;
};

}  // namespace engine
