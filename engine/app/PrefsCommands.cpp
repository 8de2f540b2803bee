/*
 * Lets a protocol client list, write and delete entries of the installed preference store. The two
 * writing handlers check the command's JSON first and touch the store afterwards, so a command
 * refused for its form changes nothing. The helpers return false and fill a ready failure answer,
 * which the handler passes back as it is. The handlers keep no state of their own and ask for the
 * store anew on every call. Registration has to follow the Protocol constructor, which puts
 * refusing placeholders under the same three names.
 */
#include "engine/app/PrefsCommands.h"

#include <cmath>
#include <limits>

#include "engine/app/AnswerFloat.h"
#include "engine/app/Protocol.h"
#include "engine/prefs/Preferences.h"

namespace engine {
namespace {

using Json = Protocol::Json;

Json ValueJson(const PrefValue& value) {
    switch (TypeOf(value)) {
        case PrefType::Int:
            return std::get<int>(value);
        case PrefType::Float:
            return AnswerFloat(std::get<float>(value));
        case PrefType::String:
            return std::get<std::string>(value);
    }
    // Reached only when the type is none of the three cases; the answer then carries a JSON null.
    return nullptr;
}

bool ReadKey(const Json& c, std::string& key, Json& failure) {
    // The order matters: indexing a const object needs the key to exist, and get_ref throws on a
    // value that is not a string.
    if (!c.contains("key") || !c["key"].is_string() || c["key"].get_ref<const std::string&>().empty()) {
        failure = Protocol::Fail("\"key\" must be a non-empty string");
        return false;
    }
    key = c["key"].get<std::string>();
    return true;
}

// The value of setpref as the named type, or a failure saying what was wrong.
bool ReadValue(const Json& c, PrefType type, PrefValue& value, Json& failure) {
    if (!c.contains("value")) {
        failure = Protocol::Fail("missing \"value\"");
        return false;
    }
    const Json& v = c["value"];
    switch (type) {
        case PrefType::Int:
            // A non-negative literal is parsed as unsigned and compared as such:
            // 18446744073709551615 read as int64_t would turn into -1 and pass the range.
            // 2147483648 fails here and is kept out of the signed branch, -5 goes to that branch,
            // and 3.0 is a float and matches neither.
            if (v.is_number_unsigned() &&
                v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())) {
                value = static_cast<int>(v.get<uint64_t>());
                return true;
            }
            if (v.is_number_integer() && !v.is_number_unsigned() &&
                v.get<int64_t>() >= std::numeric_limits<int>::min() &&
                v.get<int64_t>() <= std::numeric_limits<int>::max()) {
                value = static_cast<int>(v.get<int64_t>());
                return true;
            }
            failure =
                Protocol::Fail("an int \"value\" must be a whole number from -2147483648 to 2147483647");
            return false;
        case PrefType::Float:
            // Whole numbers pass too. The range is tested on the double before the cast, so 1e39
            // is refused instead of overflowing, while 0.1 is stored as the nearest float.
            if (v.is_number() && std::fabs(v.get<double>()) <= std::numeric_limits<float>::max()) {
                value = static_cast<float>(v.get<double>());
                return true;
            }
            failure = Protocol::Fail("a float \"value\" must be a number within the float range");
            return false;
        case PrefType::String:
            if (v.is_string()) {
                value = v.get<std::string>();
                return true;
            }
            failure = Protocol::Fail("a string \"value\" must be a JSON string");
            return false;
    }
    return false;
}

}  // namespace

void RegisterPrefsCommands(Protocol& protocol) {
    protocol.Register("prefs", [](const Json&) {
        const std::vector<PrefEntry> entries = Preferences::Store().Entries();
        Json prefs = Json::object();
        // Appended to the object's list as they come: the keys are already unique, and an
        // insert by key would search the list each time (quadratic in the number of keys).
        Json::object_t& members = prefs.get_ref<Json::object_t&>();
        members.reserve(entries.size());
        for (const PrefEntry& e : entries)
            members.emplace_back(
                e.key, Json{{"type", PrefTypeName(TypeOf(e.value))}, {"value", ValueJson(e.value)}});
        return Json{{"ok", true}, {"prefs", std::move(prefs)}};
    });

    protocol.Register("setpref", [](const Json& c) {
        Json failure;
        std::string key;
        if (!ReadKey(c, key, failure)) return failure;
        // A missing type and one that is not a string both end as nullopt and get the same failure
        // as an unknown name.
        const std::optional<PrefType> type = c.contains("type") && c["type"].is_string()
                                                 ? ParsePrefType(c["type"].get<std::string>())
                                                 : std::nullopt;
        if (!type) return Protocol::Fail("\"type\" must be \"int\", \"float\" or \"string\"");
        PrefValue value;
        if (!ReadValue(c, *type, value, failure)) return failure;
        if (!Preferences::Store().Set(key, std::move(value)))
            return Protocol::Fail("the store could not save " + key + " (see the log)");
        return Json{{"ok", true}};
    });

    protocol.Register("deletepref", [](const Json& c) {
        Json failure;
        std::string key;
        if (!ReadKey(c, key, failure)) return failure;
        // Read before the delete, because afterwards the store no longer tells whether the key was
        // there.
        const bool existed = Preferences::HasKey(key);
        if (!Preferences::Store().DeleteKey(key))
            return Protocol::Fail("the store could not delete " + key + " (see the log)");
        return Json{{"ok", true}, {"existed", existed}};
    });
}

}  // namespace engine
