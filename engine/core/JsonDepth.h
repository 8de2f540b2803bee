#pragma once
// Every JSON text from outside (settings, content, remote answers, protocol lines, replays, the
// browser page's data) is parsed through ParseJson, or ParseJsonObject of JsonReader.h for a
// document that must be an object: a text nested deeper than kMaxJsonDepth is refused before
// anything is built from it, so that no recursive walk over the value (writing it, comparing
// it, freeing it) can run out of stack.
#include <string>
#include <string_view>

namespace engine {

// The deepest nesting of arrays and objects that any file or message of the game needs is 8.
constexpr int kMaxJsonDepth = 64;

// Whether the arrays and objects of `text` nest at most `limit` deep. One pass, no recursion;
// brackets inside strings do not count. It does not check that the text is JSON.
bool JsonDepthWithin(std::string_view text, int limit = kMaxJsonDepth);

// `Json` is an nlohmann json type. The parsed value, or a discarded one with `error` (when
// given) saying why: nested too deep or not valid JSON. Never throws.
template <class Json>
Json ParseJson(std::string_view text, std::string* error = nullptr) {
    if (!JsonDepthWithin(text)) {
        if (error) *error = "nested more than " + std::to_string(kMaxJsonDepth) + " deep";
        return Json(Json::value_t::discarded);
    }
    Json parsed = Json::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded() && error) *error = "not valid JSON";
    return parsed;
}

}  // namespace engine
