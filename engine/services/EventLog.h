#pragma once
// The common part of the analytics and attribution stand-ins: stamps each event, masks the
// secrets (keys, app tokens, ad unit ids) wherever they appear in it, and hands it to a sink.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/services/EventSink.h"

namespace engine {

class EventLog {
public:
    using Json = nlohmann::ordered_json;
    static constexpr const char* kMask = "***";

    // Starts with a memory sink.
    EventLog();
    void SetSink(std::unique_ptr<EventSink> sink);

    // A value that no event may contain; empty values are ignored.
    void AddSecret(const std::string& value);
    // From now on both logs mask the secrets either knows or learns.
    void ShareSecretsWith(EventLog& other);
    // Writes {"time": unscaled seconds, ...event's members}, with every occurrence of a
    // secret in a string or a member name replaced by kMask and bad UTF-8 replaced.
    void Record(const Json& event);
    // The sink's kept events since the last Take (none for a file sink).
    std::vector<Json> Take() { return sink_->Take(); }

private:
    std::string Mask(std::string text) const;
    Json Masked(const Json& value) const;

    std::unique_ptr<EventSink> sink_;
    // Longest first, so that a secret inside another goes with it.
    std::shared_ptr<std::vector<std::string>> secrets_ = std::make_shared<std::vector<std::string>>();
};

}  // namespace engine
