/*
 * Decides whether a value may sit under a preference key, and words the reason when it may not.
 * Problem looks up the rule with Find, compares the value's type, then applies the range or the
 * text check. The factories Int, Float and Text build the rules; they leave isSuffix false, so a
 * rule for a family of keys needs it set afterwards.
 */
#include "engine/prefs/PrefRules.h"

#include <cmath>

#include <fmt/format.h>

namespace engine {
namespace {

std::string RangeText(const PrefRule& rule) {
    return fmt::format("{} from {} to {}", rule.type == PrefType::Int ? "an int" : "a finite float", rule.min,
                       rule.max);
}

}  // namespace

PrefRule PrefRule::Int(std::string key, double min, double max) {
    PrefRule r;
    r.key = std::move(key);
    r.type = PrefType::Int;
    r.min = min;
    r.max = max;
    return r;
}

PrefRule PrefRule::Float(std::string key, double min, double max) {
    PrefRule r = Int(std::move(key), min, max);
    r.type = PrefType::Float;
    return r;
}

PrefRule PrefRule::Text(std::string key, std::function<std::optional<std::string>(std::string_view)> check) {
    PrefRule r;
    r.key = std::move(key);
    r.type = PrefType::String;
    r.checkText = std::move(check);
    return r;
}

// An exact match ends the search at once, wherever it stands in the list. A suffix matches only a
// key longer than itself: with the suffix "Level", "musicLevel" matches and "Level" does not.
const PrefRule* PrefRules::Find(std::string_view key) const {
    const PrefRule* best = nullptr;
    for (const PrefRule& rule : rules_) {
        if (!rule.isSuffix) {
            if (rule.key == key) return &rule;
        } else if (key.size() > rule.key.size() && key.ends_with(rule.key) &&
                   (!best || rule.key.size() > best->key.size())) {
            best = &rule;
        }
    }
    return best;
}

std::optional<std::string> PrefRules::Problem(std::string_view key, const PrefValue& value) const {
    const PrefRule* rule = Find(key);
    if (!rule) return std::nullopt;
    // The type is settled before the branches below, so the std::get on the text cannot throw.
    if (TypeOf(value) != rule->type)
        return rule->type == PrefType::String
                   ? std::string("not a string")
                   : "not " + RangeText(*rule) + " but " + (TypeOf(value) == PrefType::Int ? "an " : "a ") +
                         PrefTypeName(TypeOf(value));
    if (const int* i = std::get_if<int>(&value)) {
        if (*i < rule->min || *i > rule->max) return "not " + RangeText(*rule);
    } else if (const float* f = std::get_if<float>(&value)) {
        // Negated so that NaN fails too.
        if (!(std::isfinite(*f) && *f >= rule->min && *f <= rule->max)) return "not " + RangeText(*rule);
    } else if (rule->checkText) {
        return rule->checkText(std::get<std::string>(value));
    }
    return std::nullopt;
}

std::string DescribePrefValue(const PrefValue& value) {
    if (const int* i = std::get_if<int>(&value)) return fmt::format("the int {}", *i);
    if (const float* f = std::get_if<float>(&value)) return fmt::format("the float {}", *f);
    const std::string& text = std::get<std::string>(value);
    // The limit counts bytes: a text of 81 bytes shows its first 80, three dots and the full size.
    constexpr size_t kShown = 80;
    return text.size() <= kShown
               ? fmt::format("the string \"{}\"", text)
               : fmt::format("the string \"{}...\" ({} bytes)", text.substr(0, kShown), text.size());
}

}  // namespace engine
