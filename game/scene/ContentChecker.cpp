/*
 * Tests JSON values one field at a time and keeps the first fault as text, under a path the
 * callers build up. The lookups hand back a pointer into the caller's document, or null as the
 * sign to leave the target alone. Once a fault is held they return null, so a parser can run on
 * without testing after each field. The number sweep has to come before values are converted to
 * int or float.
 */
#include "game/scene/ContentChecker.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

namespace game {

// The strings stand in enumerator order, since the type's value is the index; a new or moved kind
// must be matched here.
std::string_view TuneListKey(TuneType type) {
    static constexpr std::array<std::string_view, kTuneTypeCount> keys{
        "exhaustTuneList", "spoilerTuneList",    "colorTuneList",       "rimTuneList",    "windowTuneList",
        "engineTuneList",  "rearLightsTuneList", "frontLightsTuneList", "coatingTuneList"};
    return keys[static_cast<size_t>(type)];
}

const ContentChecker::json* ContentChecker::Field(const json& record, const std::string& where,
                                                  const char* key, json::value_t kind) {
    if (!ok()) return nullptr;
    if (!record.is_object() || !record.contains(key)) {
        Fail(where + (where.empty() ? "" : ".") + key, "missing");
        return nullptr;
    }
    const json& v = record[key];
    // The JSON parser stores 5 as unsigned, so comparing types alone would refuse it as an
    // integer; is_number_integer takes both forms. 5 also passes where a float is wanted.
    const bool good = kind == json::value_t::number_float     ? v.is_number()
                      : kind == json::value_t::number_integer ? v.is_number_integer()
                                                              : v.type() == kind;
    if (!good) {
        Fail(where + (where.empty() ? "" : ".") + key, "has the wrong type");
        return nullptr;
    }
    return &v;
}

const ContentChecker::json* ContentChecker::Optional(const json& record, const std::string& where,
                                                     const char* key, json::value_t kind) {
    // A field set to null counts as present and fails on its type.
    if (!ok() || !record.is_object() || !record.contains(key)) return nullptr;
    return Field(record, where, key, kind);
}

bool ContentChecker::Vec2(const json& record, const std::string& where, const char* key) {
    const json* v = Field(record, where, key, json::value_t::array);
    if (!v) return false;
    if (v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number()) {
        Fail(where + "." + key, "must be two numbers");
        return false;
    }
    return true;
}

void ContentChecker::Numbers(const json& v, const std::string& where) {
    if (!ok()) return;
    if (v.is_object()) {
        for (auto it = v.begin(); it != v.end(); ++it)
            Numbers(it.value(), where + (where.empty() ? "" : ".") + it.key());
    } else if (v.is_array()) {
        for (size_t i = 0; i < v.size(); ++i) Numbers(v[i], fmt::format("{}[{}]", where, i));
    } else if (v.is_number_unsigned()) {
        // Unsigned goes first because is_number_integer is true for it too: 18446744073709551615
        // read as int64_t would turn into -1 and pass.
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

bool ContentChecker::ColorValue(const json& v, const std::string& where) {
    if (!v.is_array() || v.size() != 4) {
        Fail(where, "must be four numbers r, g, b, a from 0 to 1");
        return false;
    }
    for (const json& c : v)
        if (!c.is_number() || c.get<double>() < 0 || c.get<double>() > 1) {
            Fail(where, "must be four numbers r, g, b, a from 0 to 1");
            return false;
        }
    return true;
}

void ContentChecker::Drawable(std::string_view text, const std::string& where) {
    for (size_t i = 0; i < text.size() && ok(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // UTF-8 bytes beyond ASCII are 0x80 or more, so an accented letter fails at its first
        // byte.
        if (byte < 0x20 || byte > 0x7E)
            Fail(where,
                 fmt::format("\"{}\" has a character the game's font does not hold (at byte {})", text, i));
    }
}

}  // namespace game
