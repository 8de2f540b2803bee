#pragma once
// What each stored key may hold: its type and, for numbers, an inclusive range; for text, a
// check of its own. The store applies the rules where values enter it (loading and every
// write), so readers never see a value outside them: a stored value that breaks its rule reads
// as absent (the reader's default) and a write that breaks it is refused, each with one
// console line naming the key, where the value came from and the value.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/PrefStore.h"

namespace engine {

struct PrefRule {
    // The key, or the end of every key it covers when isSuffix.
    std::string key;
    PrefType type = PrefType::Int;
    // Ints and floats: the inclusive range; floats must also be finite.
    double min = 0;
    double max = 0;
    // Strings: why the text is unsound, or nothing when it is sound. No check: any text.
    std::function<std::optional<std::string>(std::string_view text)> checkText;
    bool isSuffix = false;

    static PrefRule Int(std::string key, double min, double max);
    static PrefRule Float(std::string key, double min, double max);
    static PrefRule Text(std::string key,
                         std::function<std::optional<std::string>(std::string_view)> check = {});
};

class PrefRules {
public:
    PrefRules() = default;
    explicit PrefRules(std::vector<PrefRule> rules) : rules_(std::move(rules)) {}

    // The rule for key: an exact one first, else the longest suffix; null for a key no rule
    // covers, which may hold anything.
    const PrefRule* Find(std::string_view key) const;
    // Why value does not fit key's rule ("not an int from 0 to 2"), nothing when it fits.
    std::optional<std::string> Problem(std::string_view key, const PrefValue& value) const;

private:
    std::vector<PrefRule> rules_;
};

// A value as a console line shows it: numbers in full, text quoted and cut to 80 bytes.
std::string DescribePrefValue(const PrefValue& value);

}  // namespace engine
