#pragma once
// Where analytics and attribution events go: a file natively, memory in tests and headless
// runs, the console in the browser.
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class EventSink {
public:
    virtual ~EventSink() = default;
    // One event, already stamped and free of secrets.
    virtual void Write(const nlohmann::ordered_json& event) = 0;
    // The events written since the last Take, oldest first, for sinks that keep them.
    virtual std::vector<nlohmann::ordered_json> Take() { return {}; }
};

}  // namespace engine
