/*
 * Checks raw content values before they are used, reporting each fault with the path of the value
 * at fault. Numbers walks a whole document and Drawable scans one text; both stop once a fault is
 * recorded.
 */
#include "game/scene/ContentChecker.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

namespace game {

std::string_view TuneListKey(TuneType type) {
    // The keys stand in the order of TuneType's values, so a change to that order must be repeated
    // here.
    static constexpr std::array<std::string_view, kTuneTypeCount> keys{
        "exhaustTuneList", "spoilerTuneList",    "colorTuneList",       "rimTuneList",    "windowTuneList",
        "engineTuneList",  "rearLightsTuneList", "frontLightsTuneList", "coatingTuneList"};
    return keys[static_cast<size_t>(type)];
}

void ContentChecker::Numbers(const json& v, const std::string& where) {
    if (!ok()) return;
    if (v.is_object()) {
        // Extends the path at each level, giving for example podiums[2].price.
        for (auto it = v.begin(); it != v.end(); ++it)
            Numbers(it.value(), where + (where.empty() ? "" : ".") + it.key());
    } else if (v.is_array()) {
        // Unsigned values must be tested first: is_number_integer accepts them too, and reading
        // 18446744073709551615 as int64_t would give -1 and pass.
        for (size_t i = 0; i < v.size(); ++i) Numbers(v[i], fmt::format("{}[{}]", where, i));
    } else if (v.is_number_unsigned()) {
        if (v.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max()))
            Fail(where, fmt::format("{} is beyond the int range", v.dump()));
    } else if (v.is_number_integer()) {
        if (v.get<int64_t>() < std::numeric_limits<int>::min() ||
            v.get<int64_t>() > std::numeric_limits<int>::max())
            Fail(where, fmt::format("{} is beyond the int range", v.dump()));
    } else if (v.is_number()) {
        // Written as a negated comparison so that NaN fails as well.
        if (!(std::fabs(v.get<double>()) <= kMaxNumber))
            Fail(where, fmt::format("{} is beyond -{} to {}", v.dump(), kMaxNumber, kMaxNumber));
    }
}

void ContentChecker::Drawable(std::string_view text, const std::string& where) {
    // An empty text passes; a tab, a line break or the first byte of a multi-byte UTF-8 character
    // fails.
    for (size_t i = 0; i < text.size() && ok(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte > 0x7E)
            Fail(where,
                 fmt::format("\"{}\" has a character the game's font does not hold (at byte {})", text, i));
    }
}

}  // namespace game
