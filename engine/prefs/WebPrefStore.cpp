/*
 * Turns preferences into tagged text and back and, in browser builds, moves that text in and out
 * of localStorage through small JavaScript functions. Opening first proves that storage works,
 * then brings the prefixed items over as one JSON text, which FromItems decodes into a new store.
 * From then on each change is written straight through by the Persist methods, whose result says
 * whether the browser took it. Encode and Decode have to stay exact mirrors, since what one
 * session writes a later one reads.
 */
#include "engine/prefs/WebPrefStore.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <nlohmann/json.hpp>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__
// Storage calls answer 0 when the browser refuses (no storage, quota exceeded).
// clang-format off
EM_JS(int, geargate_storage_available, (), {
    try {
        // Reading window.localStorage can itself throw, and it can exist yet refuse writes, so
        // only a real write and removal proves it usable.
        const probe = "geargate/.probe";
        window.localStorage.setItem(probe, "1");
        window.localStorage.removeItem(probe);
        return 1;
    } catch (e) {
        return 0;
    }
});
// Every item under the prefix as a JSON array of [key, value]; the caller frees the text.
EM_JS(char*, geargate_storage_items, (const char* prefix), {
    const p = UTF8ToString(prefix);
    const items = [];
    try {
        const s = window.localStorage;
        // If the browser throws part way, the items gathered so far are still returned, at worst
        // "[]", so the caller gets valid JSON either way.
        for (let i = 0; i < s.length; ++i) {
            const k = s.key(i);
            if (k !== null && k.startsWith(p)) items.push([ k, s.getItem(k) ]);
        }
    } catch (e) {
    }
    const text = JSON.stringify(items);
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});
EM_JS(int, geargate_storage_set, (const char* key, const char* value), {
    try {
        // setItem throws when the quota is exceeded, which is how a full storage becomes the 0
        // that PersistSet reports.
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
        return 1;
    } catch (e) {
        return 0;
    }
});
EM_JS(int, geargate_storage_remove, (const char* key), {
    try {
        // Removing an item that does not exist does not throw, so deleting an absent key counts as
        // success.
        window.localStorage.removeItem(UTF8ToString(key));
        return 1;
    } catch (e) {
        return 0;
    }
});
EM_JS(int, geargate_storage_remove_prefixed, (const char* prefix), {
    try {
        const p = UTF8ToString(prefix);
        const s = window.localStorage;
        const keys = [];
        // The keys are collected before anything is removed because each removal renumbers the
        // rest: with matches at 0 and 1, removing 0 would move the other to 0 and a loop going on
        // to 1 would miss it.
        for (let i = 0; i < s.length; ++i)
            if (s.key(i) !== null && s.key(i).startsWith(p)) keys.push(s.key(i));
        for (const k of keys) s.removeItem(k);
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

std::unique_ptr<WebPrefStore> WebPrefStore::Open(std::string& error) {
    if (!geargate_storage_available()) {
        error = "prefs: the browser gives this page no localStorage; progress lasts until the page closes";
        return nullptr;
    }
    const std::string prefix(kPrefix);
    char* text = geargate_storage_items(prefix.c_str());
    // With exceptions turned off, malformed text gives a discarded value that is not an array, so
    // the store starts empty instead of the page failing.
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    // The text came from _malloc on the JavaScript side and the parsed value holds its own copies,
    // so it can be freed here.
    std::free(text);
    std::vector<std::pair<std::string, std::string>> items;
    if (parsed.is_array())
        for (const auto& item : parsed)
            if (item.is_array() && item.size() == 2 && item[0].is_string() && item[1].is_string())
                items.emplace_back(item[0].get<std::string>(), item[1].get<std::string>());
    return FromItems(items);
}

bool WebPrefStore::PersistSet(std::string_view key, const PrefValue& value) {
    const std::string item = std::string(kPrefix) + std::string(key);
    // The encoded temporary lives until the end of this condition, long enough for the JavaScript
    // side to copy it.
    if (geargate_storage_set(item.c_str(), Encode(value).c_str())) return true;
    Debug::LogWarning("prefs: the browser did not store " + std::string(key) + " (storage full or refused)");
    return false;
}

bool WebPrefStore::PersistDelete(std::string_view key) {
    const std::string item = std::string(kPrefix) + std::string(key);
    if (geargate_storage_remove(item.c_str())) return true;
    Debug::LogWarning("prefs: the browser did not delete " + std::string(key));
    return false;
}

bool WebPrefStore::PersistDeleteAll() {
    // Limiting the removal to the prefix leaves other items of the same origin in place.
    if (geargate_storage_remove_prefixed(std::string(kPrefix).c_str())) return true;
    Debug::LogWarning("prefs: the browser did not delete the stored keys");
    return false;
}
#else
// Natively nothing is persisted: the store is only built from items, for tests.
bool WebPrefStore::PersistSet(std::string_view, const PrefValue&) { return true; }
bool WebPrefStore::PersistDelete(std::string_view) { return true; }
bool WebPrefStore::PersistDeleteAll() { return true; }
#endif

// The letter before the colon records the type, so the int 1 ("i:1") and the string "1" ("s:1")
// come back as different values. Strings are written as they are, without escaping, because Decode
// takes everything after the first two characters.
std::string WebPrefStore::Encode(const PrefValue& value) {
    switch (TypeOf(value)) {
        case PrefType::Int:
            return "i:" + std::to_string(std::get<int>(value));
        case PrefType::Float: {
            // Nine significant digits bring every float back exactly.
            char text[32];
            // The longest results, such as "f:-1.17549435e-38", take 17 characters and the
            // terminator, well within the buffer. 0.1f becomes "f:0.100000001", which strtof reads
            // back as the same float.
            std::snprintf(text, sizeof text, "f:%.9g", static_cast<double>(std::get<float>(value)));
            return text;
        }
        case PrefType::String:
            return "s:" + std::get<std::string>(value);
    }
    // Reached only for a type outside the three cases; Decode refuses the empty text this gives.
    return {};
}

// Reads the tag, then requires a number to use up the whole body, so "i:42x" is refused rather
// than read as 42. Every refusal is a nullopt, never an exception.
std::optional<PrefValue> WebPrefStore::Decode(std::string_view text) {
    if (text.size() < 2 || text[1] != ':') return std::nullopt;
    const std::string body(text.substr(2));
    // Strings return before the number checks because an empty body or a leading space is valid
    // text: "s:" is the empty string.
    if (text[0] == 's') return PrefValue{body};
    // strtoll and strtof would skip a leading space and read an empty body as 0 without leaving
    // anything at end, so both are refused beforehand.
    if (body.empty() || body.front() == ' ') return std::nullopt;
    char* end = nullptr;
    // The conversions set errno on a range error but do not clear it on success, so an old error
    // would otherwise reject a good number.
    errno = 0;
    if (text[0] == 'i') {
        const long long v = std::strtoll(body.c_str(), &end, 10);
        // The wider type lets values beyond int be seen and refused instead of wrapped: 3000000000
        // parses without error but exceeds INT32_MAX.
        if (errno || *end || v < INT32_MIN || v > INT32_MAX) return std::nullopt;
        return PrefValue{static_cast<int>(v)};
    }
    if (text[0] == 'f') {
        const float v = std::strtof(body.c_str(), &end);
        // ERANGE can also report underflow, so it counts only together with infinity: "f:1e39" is
        // refused, a tiny "f:1e-40" is kept, and "f:inf", which Encode writes for infinity, is
        // accepted because it sets no error.
        if (*end || (errno == ERANGE && std::isinf(v))) return std::nullopt;
        return PrefValue{v};
    }
    return std::nullopt;
}

std::unique_ptr<WebPrefStore> WebPrefStore::FromItems(
    const std::vector<std::pair<std::string, std::string>>& items) {
    // The constructor is private, which std::make_unique could not reach.
    std::unique_ptr<WebPrefStore> store(new WebPrefStore());
    for (const auto& [item, text] : items) {
        if (item.compare(0, kPrefix.size(), kPrefix) != 0) continue;
        // "geargate/coins" becomes the key "coins"; the Persist methods put the prefix back.
        std::string key = item.substr(kPrefix.size());
        // The key is moved only when decoding succeeds, so the warning can still name it.
        if (auto value = Decode(text))
            store->Load(std::move(key), std::move(*value));
        else
            Debug::LogWarning("prefs: ignoring the stored value of " + key + " (not a preference)");
    }
    return store;
}

}  // namespace engine
