/*
 * Sifts the pairs from a page's address in one pass, keeping order and duplicates: refused keys
 * are gathered for one log line, addresses are checked and rewritten, and the rest pass unchanged.
 */
#include "apps/web/AddressSettings.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

namespace {
bool IsAddressSetting(const std::string& key) {
    return key == "remote_config_url" || key == "privacy_policy_url";
}
}  // namespace

SettingPairs FilterAddressSettings(const SettingPairs& fromAddress, const AddressSettingsRules& rules) {
    SettingPairs kept;
    std::string unknown;
    for (const auto& [key, value] : fromAddress) {
        const bool known = std::find(rules.known.begin(), rules.known.end(), key) != rules.known.end();
        // Searching back from position 0 matches only a prefix, so sdk_ keys are refused even when
        // listed as known.
        if (!known || key.rfind("sdk_", 0) == 0) {
            unknown += (unknown.empty() ? "" : ", ") + key;
            continue;
        }
        // An empty value skips the origin check and is kept empty.
        if (IsAddressSetting(key) && !value.empty()) {
            // Without a sameOrigin function, every non-empty address is refused.
            const std::string address = rules.sameOrigin ? rules.sameOrigin(value) : std::string();
            if (address.empty()) {
                Debug::LogWarning("address: ignoring ?" + key + "=" + value +
                                  " (only an address on this page's origin is taken)");
                continue;
            }
            // Keeps the resolved address, not the text that was given.
            kept.emplace_back(key, address);
            continue;
        }
        kept.emplace_back(key, value);
    }
    if (!unknown.empty()) Debug::Log("address: ignoring " + unknown + " (not settings of the game)");
    return kept;
}

}  // namespace engine
