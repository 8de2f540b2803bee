#pragma once
// Keeps events until they are taken (the automation protocol's events command, tests).
#include <vector>

#include "engine/services/EventSink.h"

namespace engine {

class MemoryEventSink : public EventSink {
public:
    // Past this many untaken events the oldest quarter is dropped.
    static constexpr size_t kMaxEvents = 20000;

    void Write(const nlohmann::ordered_json& event) override;
    std::vector<nlohmann::ordered_json> Take() override;

private:
    std::vector<nlohmann::ordered_json> events_;
};

}  // namespace engine
