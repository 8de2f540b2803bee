#pragma once
// The upgrade levels of one car, saved under the car's unique name + "_upgrades" as compact
// JSON with the members in declaration order:
//   {"SpeedLevel":2,"HandlingLevel":0,"AccelerationLevel":1}
#include <optional>
#include <string>
#include <string_view>

namespace game {

struct UpgradeLevels {
    int SpeedLevel = 0;
    int HandlingLevel = 0;
    int AccelerationLevel = 0;

    bool operator==(const UpgradeLevels&) const = default;

    std::string ToJson() const;
    // Any JSON object whose members of these names are 32-bit ints; a missing member
    // reads 0 and other members are ignored. Null for anything else.
    static std::optional<UpgradeLevels> FromJson(std::string_view text);

    static std::string PrefKey(std::string_view carName);
    // The car's saved levels. A record that is absent or empty reads all 0 and the zeros
    // are written at once; so does an unreadable one, after the line
    // "Corrupt preference file for " + the key.
    static UpgradeLevels Load(std::string_view carName);
    void Save(std::string_view carName) const;
};

}  // namespace game
