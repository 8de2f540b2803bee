#pragma once
// The settings a page's address may give (?key=value): those of the shipped defaults except
// the deployment's SDK keys, and addresses only on the page's own origin, so that a shared link
// with tracking parameters still starts the game and no link points it at another server.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

using SettingPairs = std::vector<std::pair<std::string, std::string>>;

struct AddressSettingsRules {
    // The keys of the shipped defaults.
    std::vector<std::string> known;
    // The address as the page would fetch it when it is on the page's own origin, else empty.
    std::function<std::string(const std::string&)> sameOrigin;
};

// The pairs to apply, in order; what is left out is named in one console line per reason.
SettingPairs FilterAddressSettings(const SettingPairs& fromAddress, const AddressSettingsRules& rules);

}  // namespace engine
