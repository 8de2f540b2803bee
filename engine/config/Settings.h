#pragma once
// Values a deployment changes without a rebuild. Defaults ship in content/settings.json;
// the user's settings file overrides them, and --set key=value overrides both. Every key
// must exist in the defaults, and an override must keep the default's type.
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/FileRead.h"
#include "engine/core/JsonReader.h"

namespace engine {

class Settings {
public:
    using Json = nlohmann::json;

    // Loads defaults, then the user file (a missing user file is fine), then overrides.
    // On a fault returns one line naming the file or option and the key.
    std::optional<std::string> Load(const std::string& defaultsPath, const std::string& userPath,
                                    const std::vector<std::pair<std::string, std::string>>& overrides);
    // The same from text already read (the browser reads its files itself).
    std::optional<std::string> LoadText(const std::string& defaultsText, const std::string& userText,
                                        const std::string& userOrigin,
                                        const std::vector<std::pair<std::string, std::string>>& overrides);

    std::string GetString(const std::string& key) const;
    double GetNumber(const std::string& key) const;
    bool GetBool(const std::string& key) const;
    bool Has(const std::string& key) const { return values_.contains(key); }
    // Every string setting whose key starts with prefix, by key.
    std::map<std::string, std::string, std::less<>> StringsWithPrefix(std::string_view prefix) const;
    // The user file's text as loaded (empty without one), so that a replay needs no file of
    // the machine it plays on.
    const std::string& userText() const { return userText_; }

    // The SDK configuration asset's keys, app tokens and ids: their values are never written.
    static std::span<const char* const> SecretKeys();
    static bool IsSecret(std::string_view key);
    // What files hold in place of a secret value that is set (an empty one stays empty, so
    // that what depends on a value being set behaves the same).
    static constexpr const char* kSecretMark = "***";
    // A secret's value as it may be written: kSecretMark, or empty when it is empty.
    static std::string Masked(std::string_view key, const std::string& value);
    // userText() with every secret value masked; empty when that text is not a JSON object.
    std::string MaskedUserText() const;

    // The process's settings, for code far from start-up (the privacy-policy page).
    static Settings& Current();

    // $XDG_CONFIG_HOME/geargate/settings.json or ~/.config/geargate/settings.json.
    static std::string UserSettingsPath();

private:
    // Sets one known key to a value of its type; a fault is kept by the value's reader, a
    // number out of its range keeps the default with one log line.
    void ApplyOne(const std::string& key, const JsonNode<Json>& value);
    Json values_ = Json::object();
    std::string userText_;
};

// Where content/ is: $GEARGATE_CONTENT_DIR, or the folder the build was made from.
std::string ContentDir();
// The user data folder, which holds every file the game writes: $XDG_DATA_HOME/geargate when
// that is absolute, else ~/.local/share/geargate; empty without HOME. Not created.
std::string UserDataDir();

}  // namespace engine
