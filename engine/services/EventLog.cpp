/*
 * Builds a stamped copy of each event, masks secrets in its strings and member names, cleans its
 * text encoding and passes it to the sink. Record drives this through Masked, which walks the JSON
 * tree and calls Mask for the text. The secret list sits behind a shared pointer, so several logs
 * can mask from one list.
 */
#include "engine/services/EventLog.h"

#include <algorithm>
#include <string_view>

#include "engine/core/Time.h"
#include "engine/services/MemoryEventSink.h"

namespace engine {

EventLog::EventLog() : sink_(std::make_unique<MemoryEventSink>()) {}

void EventLog::SetSink(std::unique_ptr<EventSink> sink) {
    // A null sink becomes a memory sink, so sink_ can be used without a check. The old sink is
    // destroyed along with any events not yet taken.
    sink_ = sink ? std::move(sink) : std::make_unique<MemoryEventSink>();
}

void EventLog::AddSecret(const std::string& value) {
    std::vector<std::string>& secrets = *secrets_;
    // An empty secret would match at every position in Mask, so it must never enter the list.
    if (value.empty() || std::find(secrets.begin(), secrets.end(), value) != secrets.end()) return;
    secrets.push_back(value);
    // With secrets "abcd" and "bc", "xabcdx" becomes "x***x"; the shorter one first would leave
    // "xa***dx".
    std::stable_sort(secrets.begin(), secrets.end(),
                     [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
}

void EventLog::ShareSecretsWith(EventLog& other) {
    if (secrets_ == other.secrets_) return;
    // The other log's secrets are merged in before its pointer is switched to this list, or they
    // would be lost.
    for (const std::string& secret : *other.secrets_) AddSecret(secret);
    other.secrets_ = secrets_;
}

std::string EventLog::Mask(std::string text) const {
    for (const std::string& secret : *secrets_) {
        // The search resumes after the inserted mask, so a secret made of asterisks cannot match
        // its own replacement forever.
        for (size_t at = text.find(secret); at != std::string::npos;
             at = text.find(secret, at + std::string_view(kMask).size()))
            text.replace(at, secret.size(), kMask);
    }
    return text;
}

EventLog::Json EventLog::Masked(const Json& value) const {
    if (value.is_string()) return Mask(value.get<std::string>());
    if (value.is_array()) {
        Json out = Json::array();
        for (const Json& item : value) out.push_back(Masked(item));
        return out;
    }
    if (value.is_object()) {
        Json out = Json::object();
        for (auto it = value.begin(); it != value.end(); ++it) out[Mask(it.key())] = Masked(it.value());
        return out;
    }
    return value;
}

void EventLog::Record(const Json& event) {
    Json stamped = Json::object();
    stamped["time"] = Time::unscaledTime;
    // Members are copied after the stamp, so an event with its own "time" overrides it. A
    // non-object event leaves just the stamp.
    if (event.is_object())
        for (auto it = event.begin(); it != event.end(); ++it) stamped[it.key()] = it.value();
    // Through text and back, so that a string with bad UTF-8 cannot fail a later dump.
    const std::string text = Masked(stamped).dump(-1, ' ', false, Json::error_handler_t::replace);
    // Parsing without exceptions yields a discarded value on failure, and such an event is not
    // written.
    Json clean = Json::parse(text, nullptr, false);
    if (!clean.is_discarded()) sink_->Write(clean);
}

}  // namespace engine
