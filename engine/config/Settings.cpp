/*
 * Merges three layers of settings into one flat JSON object and answers typed lookups on it. Load
 * reads the files and passes their text to LoadText, which installs the defaults and then sends
 * the user's members and the overrides, in that order, through ApplyOne, so a later layer wins. A
 * fault ends the load with a message, while a number out of range is logged and skipped. The rest
 * finds folders and masks secrets.
 */
#include "engine/config/Settings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
std::string TypeName(const nlohmann::json& v) {
    if (v.is_boolean()) return "true or false";
    if (v.is_number()) return "a number";
    if (v.is_string()) return "a string";
    return "a value of another kind";
}
struct NumberRange {
    const char* key;
    double min, max;
};
// Numbers a deployment may choose; any other number setting must be finite and within
// kAnyNumber. A value outside keeps the default, so the game runs with a sound one.
constexpr NumberRange kNumberRanges[] = {
    {"ads_fill_rate", 0, 1},
    {"ads_load_latency_seconds", 0, 60},
    {"ads_advert_seconds", 0, 600},
    {"remote_config_timeout_seconds", 0, 600},
};
constexpr double kAnyNumber = 1e9;

constexpr const char* kSecretKeys[] = {"sdk_mediation_key",         "sdk_attribution_key",
                                       "sdk_attribution_app_token", "sdk_android_game_key",
                                       "sdk_android_secret_key",    "sdk_ios_game_key",
                                       "sdk_ios_secret_key",        "sdk_android_banner_key",
                                       "sdk_android_inter_key",     "sdk_android_rewarded_key",
                                       "sdk_ios_banner_key",        "sdk_ios_inter_key",
                                       "sdk_ios_rewarded_key",      "sdk_ad_network_android_app_id",
                                       "sdk_ad_network_ios_app_id"};

// "ORIGIN: is nested more than 64 deep" or "ORIGIN: is not a JSON object".
std::optional<std::string> ParseFault(const std::string& origin, const JsonParse<nlohmann::json>& parsed) {
    if (parsed.ok()) return std::nullopt;
    return origin + ": is " + (parsed.fault == JsonParseFault::TooDeep ? parsed.error : "not a JSON object");
}

// A key without a row gets a null key and plus or minus kAnyNumber, so callers can use min and max
// without a test.
NumberRange RangeOf(const std::string& key) {
    for (const NumberRange& r : kNumberRanges)
        if (key == r.key) return r;
    return {nullptr, -kAnyNumber, kAnyNumber};
}

// Falls back to the working directory when HOME is unset or empty, where UserDataDir returns an
// empty path instead.
std::string Home() {
    const char* home = std::getenv("HOME");
    return home && *home ? home : ".";
}

// An XDG base folder must be absolute: a relative one is ignored, as if unset.
const char* AbsoluteXdg(const char* name) {
    const char* dir = std::getenv(name);
    return dir && dir[0] == '/' ? dir : nullptr;
}
}  // namespace

std::string ContentDir() {
    // An empty variable counts as unset. After it comes the folder compiled in, if any, then
    // "content" relative to the working directory.
    if (const char* dir = std::getenv("GEARGATE_CONTENT_DIR"); dir && *dir) return dir;
#ifdef GEARGATE_DEFAULT_CONTENT_DIR
    return GEARGATE_DEFAULT_CONTENT_DIR;
#else
    return "content";
#endif
}

std::string UserDataDir() {
    if (const char* xdg = AbsoluteXdg("XDG_DATA_HOME")) return std::string(xdg) + "/geargate";
    const char* home = std::getenv("HOME");
    if (!home || !*home) return {};
    return std::string(home) + "/.local/share/geargate";
}

std::string Settings::UserSettingsPath() {
    if (const char* xdg = AbsoluteXdg("XDG_CONFIG_HOME")) return std::string(xdg) + "/geargate/settings.json";
    return Home() + "/.config/geargate/settings.json";
}

Settings& Settings::Current() {
    // Made on first use and empty until loaded; until then the getters answer an empty string, 0
    // or false.
    static Settings settings;
    return settings;
}

std::optional<std::string> Settings::Load(const std::string& defaultsPath, const std::string& userPath,
                                          const std::vector<std::pair<std::string, std::string>>& overrides) {
    auto defaults = ReadTextFile(defaultsPath);
    if (!defaults) return "cannot read the settings defaults " + defaultsPath;
    std::string user;
    // A user file that cannot be read leaves the text empty, which LoadText takes as no user
    // settings.
    if (!userPath.empty())
        if (auto text = ReadTextFile(userPath)) user = *text;
    const std::string origin = userPath.empty() ? std::string("user settings") : userPath;
    auto error = LoadText(*defaults, user, origin, overrides);
    // LoadText knows the defaults only as "defaults", so those nine characters, colon included,
    // give way to the path: "defaults: is not a JSON object" becomes "content/settings.json is not
    // a JSON object".
    if (error && error->rfind("defaults:", 0) == 0) return defaultsPath + error->substr(9);
    return error;
}

std::optional<std::string> Settings::LoadText(
    const std::string& defaultsText, const std::string& userText, const std::string& userOrigin,
    const std::vector<std::pair<std::string, std::string>>& overrides) {
    const JsonParse<Json> defaults = ParseJsonObject<Json>(defaultsText);
    if (auto e = ParseFault("defaults", defaults)) return e;
    JsonReader check("defaults", {.separator = " "});
    // Defaults must be flat, since their types decide what later layers may hold. JSON null counts
    // as primitive, so it is refused separately.
    check.Root(defaults.value).Members([](const std::string&, const JsonNode<Json>& value) {
        value.Check(value.json().is_primitive() && !value.json().is_null(),
                    "must be a string, number or bool");
    });
    if (!check.ok()) return check.fault();
    // From here on the previous values are gone: a fault returned below leaves the defaults plus
    // whatever was applied before it.
    values_ = defaults.value;
    userText_ = userText;
    // Blank text is not a JSON object and would fail to parse, so it is skipped as if there were
    // no user file.
    if (userText.find_first_not_of(" \t\r\n") != std::string::npos) {
        const JsonParse<Json> user = ParseJsonObject<Json>(userText);
        if (auto e = ParseFault(userOrigin, user)) return e;
        JsonReader reader(userOrigin, {.separator = " "});
        reader.Root(user.value).Members([&](const std::string& key, const JsonNode<Json>& value) {
            ApplyOne(key, value);
        });
        if (!reader.ok()) return reader.fault();
    }
    for (const auto& [key, text] : overrides) {
        // Looked up before ApplyOne because the type of the value already stored decides how the
        // text is read: "5" stays a string for a string setting and becomes 5.0 for a number.
        auto it = values_.find(key);
        if (it == values_.end()) return "--set " + key + ": unknown setting";
        Json value;
        if (it->is_string()) {
            value = text;
        } else if (it->is_boolean()) {
            if (text != "true" && text != "false") return "--set " + key + ": must be true or false";
            value = text == "true";
        } else {
            char* end = nullptr;
            const double d = std::strtod(text.c_str(), &end);
            // strtod must use up the whole text: "1.5x" stops at the x and is refused. Empty text
            // needs its own test, since there end already equals the end of the text. "nan" and
            // "inf" pass here and are turned away by the range check in ApplyOne.
            if (text.empty() || end != text.c_str() + text.size())
                return "--set " + key + ": must be a number";
            value = d;
        }
        JsonReader reader("--set", {.separator = " "});
        ApplyOne(key, reader.Root(value).Named(key));
        if (!reader.ok()) return reader.fault();
    }
    return std::nullopt;
}

void Settings::ApplyOne(const std::string& key, const JsonNode<Json>& value) {
    auto it = values_.find(key);
    if (it == values_.end()) return value.reader().Fail("", "unknown setting " + key);
    const Json& v = value.json();
    // Integers and floating-point numbers count as one type, so a default of 1 accepts 0.5.
    const bool sameType = (it->is_string() && v.is_string()) || (it->is_boolean() && v.is_boolean()) ||
                          (it->is_number() && v.is_number());
    if (!value.Check(sameType, "must be " + TypeName(*it))) return;
    if (v.is_number()) {
        // A refused number leaves what is stored now, which may come from an earlier layer: with
        // 0.8 from the user file for ads_fill_rate, an override of 1.5 is logged and 0.8 stays.
        // The reader records no fault, so loading goes on.
        const NumberRange range = RangeOf(key);
        const double d = v.get<double>();
        // Negated so that NaN is refused too.
        if (!(d >= range.min && d <= range.max)) {
            Debug::LogError(fmt::format("{}: {} is {}, not a number from {} to {}; it keeps {}",
                                        value.reader().prefix(), key, d, range.min, range.max,
                                        it->get<double>()));
            return;
        }
    }
    *it = v;
}

std::span<const char* const> Settings::SecretKeys() { return kSecretKeys; }

bool Settings::IsSecret(std::string_view key) {
    // key is a string_view, so the comparison is by characters and not by pointer; the whole key
    // must match.
    return std::find(std::begin(kSecretKeys), std::end(kSecretKeys), key) != std::end(kSecretKeys);
}

std::string Settings::Masked(std::string_view key, const std::string& value) {
    return IsSecret(key) && !value.empty() ? std::string(kSecretMark) : value;
}

std::string Settings::MaskedUserText() const {
    if (userText_.find_first_not_of(" \t\r\n") == std::string::npos) return userText_;
    // Works on a parsed copy, so userText_ keeps the real values.
    JsonParse<Json> parsed = ParseJsonObject<Json>(userText_);
    if (!parsed.ok()) return {};
    Json& user = parsed.value;
    for (auto& [key, value] : user.items())
        if (value.is_string()) value = Masked(key, value.get<std::string>());
    // Written on one line without indentation. The replace handler substitutes invalid UTF-8,
    // where the default handler would throw.
    return user.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// An unknown key and a setting of another type both give the empty string; Has tells whether the
// key exists.
std::string Settings::GetString(const std::string& key) const {
    auto it = values_.find(key);
    return it != values_.end() && it->is_string() ? it->get<std::string>() : std::string();
}
double Settings::GetNumber(const std::string& key) const {
    auto it = values_.find(key);
    return it != values_.end() && it->is_number() ? it->get<double>() : 0.0;
}
// Keys keep their prefix in the result, and numbers and bools are left out even when their key
// matches. An empty prefix matches every string setting.
std::map<std::string, std::string, std::less<>> Settings::StringsWithPrefix(std::string_view prefix) const {
    std::map<std::string, std::string, std::less<>> out;
    for (auto it = values_.begin(); it != values_.end(); ++it)
        if (it.value().is_string() && it.key().starts_with(prefix))
            out.emplace(it.key(), it.value().get<std::string>());
    return out;
}
bool Settings::GetBool(const std::string& key) const {
    auto it = values_.find(key);
    return it != values_.end() && it->is_boolean() && it->get<bool>();
}

}  // namespace engine
