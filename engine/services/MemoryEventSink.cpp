/*
 * Buffers events in memory up to a limit, and Take hands them over and leaves the buffer empty.
 */
#include "engine/services/MemoryEventSink.h"

#include <utility>

namespace engine {

void MemoryEventSink::Write(const nlohmann::ordered_json& event) {
    // At 20000 events the oldest 5000 go together, so the costly shift happens once per 5000
    // further writes.
    if (events_.size() >= kMaxEvents) events_.erase(events_.begin(), events_.begin() + kMaxEvents / 4);
    events_.push_back(event);
}

std::vector<nlohmann::ordered_json> MemoryEventSink::Take() { return std::exchange(events_, {}); }

}  // namespace engine
