/*
 * Keeps the preferences in one browser storage item: a header line, then one JSON pair of key and
 * encoded value per line. Opening reads that item, or gathers the older layout of one item per key
 * and then removes those items. Each change copies the map lines_, edits the copy and rewrites the
 * whole item in a single write; the copy replaces lines_ only once storage has taken it. Browser
 * storage and an in-memory map sit behind the same WebStorage interface, so loading and saving run
 * the same way on both. A refused write leaves a message in problem_, a refused purchase one in
 * refusal_, and later successes clear them.
 */
#include "engine/prefs/WebPrefStore.h"
#include "engine/core/JsonDepth.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/core/JsonDepth.h"
#include "engine/core/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

namespace {

using Json = nlohmann::json;

// Room set aside before a purchase: more than any one batch adds to the item.
constexpr size_t kHeadroom = 1024;
constexpr const char* kProbe = "geargate.probe";
// Must stay the same character that geargate_storage_text puts in for a lone surrogate, since both
// loaders search for it to reject damaged text.
constexpr char kBadUnit = '\x01';

// A key as a console line may show it.
std::string Printable(std::string_view text) {
    std::string out(text);
    // The cast matters where char is signed: the UTF-8 bytes of an accented letter would be
    // negative there and turn into question marks.
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20) c = '?';
    return out;
}

// One entry of the item, such as ["coins","i:5"]. JSON escapes a newline inside a key or value, so
// an entry stays on one line, which the splitting in LoadItem relies on. The replace handler swaps
// invalid UTF-8 for U+FFFD where dump would otherwise throw.
std::string Line(const std::string& key, const std::string& text) {
    return Json::array({key, text}).dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

#ifdef __EMSCRIPTEN__
// clang-format off
EM_JS(int, geargate_storage_available, (), {
    try {
        const probe = "geargate.probe";
        window.localStorage.setItem(probe, "1");
        window.localStorage.removeItem(probe);
        return 1;
    } catch (e) {
        return 0;
    }
});
// The item's text, or with no key every key of the origin as a JSON array; each lone surrogate
// as U+0001, so the text is valid UTF-8. Null when there is none; the caller frees it.
EM_JS(char*, geargate_storage_text, (const char* key), {
    const clean = t => {
        try {
            // Throws on a lone surrogate, so well-formed text returns here without the loop below.
            encodeURIComponent(t);
            return t;
        } catch (e) {
        }
        let o = "";
        for (let i = 0; i < t.length; ++i) {
            const c = t.charCodeAt(i);
            // A high surrogate followed by a low one is a valid pair and is copied whole. At the
            // last character charCodeAt gives NaN, which the mask turns into 0, so a high
            // surrogate there counts as lone.
            if (c >= 0xD800 && c < 0xDC00 && (t.charCodeAt(i + 1) & 0xFC00) == 0xDC00) {
                o += t[i] + t[i + 1];
                ++i;
            } else {
                o += (c & 0xF800) == 0xD800 ? String.fromCharCode(1) : t[i];
            }
        }
        return o;
    };
    let v = null;
    try {
        const s = window.localStorage;
        if (key) {
            v = s.getItem(UTF8ToString(key));
        } else {
            const keys = [];
            for (let i = 0; i < s.length; ++i) {
                const k = s.key(i);
                if (k !== null)
                    keys.push(clean(k));
            }
            v = JSON.stringify(keys);
        }
    } catch (e) {
    }
    if (v === null) return 0;
    v = clean(v);
    const size = lengthBytesUTF8(v) + 1;
    const out = _malloc(size);
    stringToUTF8(v, out, size);
    return out;
});
// A full storage makes setItem throw and leaves the former value in place, so 0 means the item is
// unchanged.
EM_JS(int, geargate_storage_write, (const char* key, const char* value), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
        return 1;
    } catch (e) {
        return 0;
    }
});
EM_JS(void, geargate_storage_remove, (const char* key), {
    try {
        window.localStorage.removeItem(UTF8ToString(key));
    } catch (e) {
    }
});
// clang-format on

namespace {

class LocalStorage final : public WebStorage {
public:
    std::optional<std::string> Read(const std::string& key) override {
        char* text = geargate_storage_text(key.c_str());
        if (!text) return std::nullopt;
        std::string out(text);
        // The buffer came from _malloc on the JavaScript side, which is the same heap that free
        // returns it to.
        std::free(text);
        return out;
    }
    bool Write(const std::string& key, const std::string& text) override {
        return geargate_storage_write(key.c_str(), text.c_str()) != 0;
    }
    void Remove(const std::string& key) override { geargate_storage_remove(key.c_str()); }
    // Returns a finished list, so Open can remove items while walking it without the browser's
    // indexes shifting underneath.
    std::vector<std::string> Keys() override {
        char* text = geargate_storage_text(nullptr);
        Json parsed = ParseJson<Json>(text ? std::string_view(text) : std::string_view());
        std::free(text);
        std::vector<std::string> keys;
        if (parsed.is_array())
            for (const Json& k : parsed)
                if (k.is_string()) keys.push_back(k.get<std::string>());
        return keys;
    }
};

}  // namespace

std::unique_ptr<WebPrefStore> WebPrefStore::Open(std::string& error) {
    if (!geargate_storage_available()) {
        error = "prefs: the browser gives this page no localStorage; progress lasts until the page closes";
        return nullptr;
    }
    return Open(std::make_unique<LocalStorage>());
}
#endif

namespace {

// Storage in memory whose Write accepts everything, so a store built on it never meets a full
// storage.
class ItemStorage final : public WebStorage {
public:
    std::optional<std::string> Read(const std::string& key) override {
        auto it = items.find(key);
        if (it == items.end()) return std::nullopt;
        return it->second;
    }
    bool Write(const std::string& key, const std::string& text) override {
        items[key] = text;
        return true;
    }
    void Remove(const std::string& key) override { items.erase(key); }
    std::vector<std::string> Keys() override {
        std::vector<std::string> keys;
        for (const auto& item : items) keys.push_back(item.first);
        return keys;
    }
    std::map<std::string, std::string> items;
};

}  // namespace

// Goes through the same Open as the browser store, so the items may hold either layout. When a key
// appears twice the later pair wins.
std::unique_ptr<WebPrefStore> WebPrefStore::FromItems(
    const std::vector<std::pair<std::string, std::string>>& items) {
    auto storage = std::make_unique<ItemStorage>();
    for (const auto& [key, text] : items) storage->items[key] = text;
    return Open(std::move(storage));
}

// The earlier items are removed only after the one item can be read back. If writing it was
// refused they stay, and the next start gathers them again.
std::unique_ptr<WebPrefStore> WebPrefStore::Open(std::unique_ptr<WebStorage> storage) {
    std::unique_ptr<WebPrefStore> store(new WebPrefStore(std::move(storage)));
    if (auto text = store->storage_->Read(std::string(kItem)))
        store->LoadItem(*text);
    else
        store->LoadEarlierItems();
    // Items an earlier build wrote are in the one item now (or were moments ago, when a
    // start was cut between the two steps).
    if (store->storage_->Read(std::string(kItem)))
        for (const std::string& key : store->storage_->Keys())
            if (key.compare(0, kPrefix.size(), kPrefix) == 0) store->storage_->Remove(key);
    return store;
}

void WebPrefStore::LoadItem(const std::string& text) {
    size_t start = 0;
    int number = 0;
    // The test is <= so that the piece after the last newline is handled too. For "a\nb" start
    // goes 0, 2, 4, and 4 is past the size of 3, which ends the loop.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string_view line(text.data() + start, end - start);
        start = end + 1;
        ++number;
        if (line.find_first_not_of(" \r") == std::string_view::npos) continue;
        // A first line that begins with "geargate prefs" is skipped even if the rest differs from
        // kHeader. Anything else is tried as an entry, so an item without its header still loads.
        if (number == 1) {
            if (line != kHeader)
                Debug::LogWarning("prefs: the browser's stored preferences start with \"" + Printable(line) +
                                  "\", not \"" + std::string(kHeader) + "\"; reading what can be read");
            if (line.rfind("geargate prefs", 0) == 0) continue;
        }
        // A line this store wrote never holds a raw control character: U+0001 marks text the
        // browser could not hand over.
        Json parsed = line.find(kBadUnit) == std::string_view::npos ? ParseJson<Json>(line)
                                                                    : Json(Json::value_t::discarded);
        std::optional<PrefValue> value;
        std::string key;
        if (parsed.is_array() && parsed.size() == 2 && parsed[0].is_string() && parsed[1].is_string()) {
            key = parsed[0].get<std::string>();
            value = Decode(parsed[1].get_ref<const std::string&>());
        }
        if (value && !key.empty()) {
            // Encoding again stores the value in its normal form, so "i:007" becomes "i:7". This
            // line has to come before Load, which is handed the moved key and value. A dropped
            // line never enters lines_, so the next write leaves it out.
            lines_[key] = Encode(*value);
            Load(std::move(key), std::move(*value));
        } else {
            Debug::LogWarning("prefs: dropped line " + std::to_string(number) +
                              " of the browser's stored preferences" +
                              (key.empty() ? std::string(" (unreadable)")
                                           : " (" + Printable(key) + ": not a preference value)"));
        }
    }
}

void WebPrefStore::LoadEarlierItems() {
    bool any = false;
    for (const std::string& item : storage_->Keys()) {
        // Other items of the same origin are passed over.
        if (item.compare(0, kPrefix.size(), kPrefix) != 0) continue;
        any = true;
        const std::string key = item.substr(kPrefix.size());
        const auto text = storage_->Read(item);
        std::optional<PrefValue> value;
        if (text && key.find(kBadUnit) == std::string::npos && text->find(kBadUnit) == std::string::npos)
            value = Decode(*text);
        if (value) {
            lines_[key] = Encode(*value);
            Load(key, std::move(*value));
        } else {
            Debug::LogWarning("prefs: ignoring the stored value of " + Printable(key) +
                              " (not a preference)");
        }
    }
    // Runs even when no value could be decoded; the header alone then makes later starts take the
    // LoadItem path. After a refusal lines_ still holds what was read, so the next write that
    // succeeds carries it.
    if (any && !WriteLines(lines_)) Refused("move the stored preferences into one item");
}

// True means the caller may go on, which includes a stopped store, where nothing is written. On
// false, lines_ keeps its former content.
bool WebPrefStore::WriteLines(std::map<std::string, std::string> lines) {
    if (stopped_) return true;
    std::string text(kHeader);
    for (const auto& [key, value] : lines) {
        text += '\n';
        text += Line(key, value);
    }
    if (!storage_->Write(std::string(kItem), text)) return false;
    lines_ = std::move(lines);
    if (!problem_.empty()) {
        problem_.clear();
        Debug::Log("prefs: the browser's storage takes the game's progress again");
    }
    // A small write that fits does not prove there is room for a purchase, so the refusal stays
    // until the probe succeeds as well.
    if (!refusal_.empty() && HasRoom()) refusal_.clear();
    return true;
}

// Only the first failure in a row is logged: a filled problem_ silences the rest until WriteLines
// succeeds and clears it.
void WebPrefStore::Refused(std::string_view what) {
    if (!problem_.empty()) return;
    problem_ = "Storage is full: progress is not being saved. Free some of this browser's storage.";
    Debug::LogWarning("prefs: the browser's storage is full; could not " + std::string(what) +
                      " (progress is kept until the page closes)");
}

// Tries the space out by writing kHeadroom blanks under a separate key and removing them, so the
// preferences item is not touched.
bool WebPrefStore::HasRoom() {
    if (!storage_->Write(kProbe, std::string(kHeadroom, ' '))) return false;
    storage_->Remove(kProbe);
    return true;
}

// Meant to be asked before a purchase changes anything. Unlike Refused, it logs every refusal.
bool WebPrefStore::CanSave() {
    if (stopped_) return true;
    if (HasRoom()) {
        refusal_.clear();
        return true;
    }
    refusal_ = "Storage is full, so the purchase was not made. Free some of this browser's storage.";
    CountProblem();
    Debug::LogWarning("prefs: the browser's storage is full; a purchase was refused before any money moved");
    return false;
}

bool WebPrefStore::PersistSet(std::string_view key, const PrefValue& value) {
    return PersistBatch({{std::string(key), value}});
}

bool WebPrefStore::PersistDelete(std::string_view key) {
    return PersistBatch({{std::string(key), std::nullopt}});
}

// Writes an item with only the header instead of removing it, so the next Open still finds it and
// does not look for earlier items.
bool WebPrefStore::PersistDeleteAll() {
    if (WriteLines({})) return true;
    Refused("delete the stored keys");
    return false;
}

bool WebPrefStore::PersistBatch(const std::vector<PrefChange>& changes) {
    // Working on a copy makes the batch all or nothing. Changes apply in order, so the last one
    // for a key decides, and a change without a value erases the key.
    auto lines = lines_;
    for (const PrefChange& change : changes)
        if (change.value)
            lines[change.key] = Encode(*change.value);
        else
            lines.erase(change.key);
    if (WriteLines(std::move(lines))) return true;
    Refused(changes.size() == 1 ? "save " + Printable(changes.front().key)
                                : "save " + std::to_string(changes.size()) + " changes together");
    return false;
}

std::string WebPrefStore::Encode(const PrefValue& value) {
    switch (TypeOf(value)) {
        case PrefType::Int:
            return "i:" + std::to_string(std::get<int>(value));
        case PrefType::Float: {
            // Nine significant digits bring every float back exactly.
            char text[32];
            // The longest results, such as "f:-1.17549435e-38" with 17 characters, fit the buffer
            // easily.
            std::snprintf(text, sizeof text, "f:%.9g", static_cast<double>(std::get<float>(value)));
            return text;
        }
        case PrefType::String:
            return "s:" + std::get<std::string>(value);
    }
    return {};
}

// Reverses Encode and gives nullopt for text it cannot read. Only the first two characters form
// the tag, so "s:a:b" yields "a:b" and "s:" yields an empty string.
std::optional<PrefValue> WebPrefStore::Decode(std::string_view text) {
    if (text.size() < 2 || text[1] != ':') return std::nullopt;
    const std::string body(text.substr(2));
    if (text[0] == 's') return PrefValue{body};
    // Without this check strtoll and strtof would read an empty body as 0 and skip a leading
    // blank.
    if (body.empty() || body.front() == ' ') return std::nullopt;
    char* end = nullptr;
    // Both functions set errno on failure but do not reset it on success, so an older error would
    // spoil the checks below.
    errno = 0;
    if (text[0] == 'i') {
        const long long v = std::strtoll(body.c_str(), &end, 10);
        // "12x" stops at the x and is refused; 3000000000 fits a long long but not an int, so the
        // range test refuses it.
        if (errno || *end || v < INT32_MIN || v > INT32_MAX) return std::nullopt;
        return PrefValue{static_cast<int>(v)};
    }
    if (text[0] == 'f') {
        const float v = std::strtof(body.c_str(), &end);
        // "1e50" overflows to infinity with ERANGE and is refused. A stored "inf" sets no error
        // and is kept, as is a tiny value that sets ERANGE without being infinite.
        if (*end || (errno == ERANGE && std::isinf(v))) return std::nullopt;
        return PrefValue{v};
    }
    return std::nullopt;
}

}  // namespace engine
