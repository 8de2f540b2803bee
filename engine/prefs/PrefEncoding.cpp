/*
 * Stores flags and integer lists through Preferences, which receives them as an int or a string. A
 * list becomes one tag byte and four bytes per value, lowest byte first, then Base64 text; reading
 * reverses these steps and checks the length and tag.
 */
#include "engine/prefs/PrefEncoding.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/prefs/Base64.h"
#include "engine/prefs/Preferences.h"

namespace engine {

bool PrefEncoding::GetFlag(std::string_view key, bool defaultValue) {
    // Only 1 counts as true; a stored 2 reads as false even when the default is true.
    return Preferences::GetInt(key, defaultValue ? 1 : 0) == 1;
}

void PrefEncoding::SetFlag(std::string_view key, bool value) { Preferences::SetInt(key, value ? 1 : 0); }

std::string PrefEncoding::EncodeIntList(const std::vector<int>& values) {
    std::vector<uint8_t> bytes;
    bytes.reserve(1 + 4 * values.size());
    bytes.push_back(kInt32ListTag);
    for (int v : values) {
        // Shifting the unsigned form handles negative values bit by bit: -1 becomes four 255
        // bytes, and 258 becomes 2, 1, 0, 0.
        const uint32_t u = static_cast<uint32_t>(v);
        for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(u >> shift));
    }
    return Base64::Encode(bytes);
}

PrefEncoding::IntListStatus PrefEncoding::DecodeIntList(std::string_view text, std::vector<int>& out) {
    // Cleared first, so out is empty on any failure.
    out.clear();
    const auto bytes = Base64::Decode(text);
    // A lone tag byte is a valid empty list; 6 bytes leave 5 after the tag and are corrupt. Length
    // is checked before the tag, so data failing both reports Corrupt.
    if (!bytes || bytes->empty() || (bytes->size() - 1) % 4 != 0) return IntListStatus::Corrupt;
    if ((*bytes)[0] != kInt32ListTag) return IntListStatus::WrongType;
    out.reserve((bytes->size() - 1) / 4);
    for (size_t i = 1; i < bytes->size(); i += 4) {
        uint32_t u = 0;
        for (size_t k = 0; k < 4; ++k) u |= static_cast<uint32_t>((*bytes)[i + k]) << (8 * k);
        out.push_back(static_cast<int>(u));
    }
    return IntListStatus::Ok;
}

std::vector<int> PrefEncoding::GetIntList(std::string_view key) {
    std::vector<int> values;
    // An absent key returns an empty list without logging; unreadable data also returns one, but
    // leaves a message.
    if (!Preferences::HasKey(key)) return values;
    switch (DecodeIntList(Preferences::GetString(key), values)) {
        case IntListStatus::Ok:
            break;
        case IntListStatus::Corrupt:
            Debug::Log(fmt::format("Corrupt preference file for {}", key));
            break;
        case IntListStatus::WrongType:
            Debug::Log(fmt::format("{} is not a {} array", key, kInt32TypeName));
            break;
    }
    return values;
}

void PrefEncoding::SetIntList(std::string_view key, const std::vector<int>& values) {
    Preferences::SetString(key, EncodeIntList(values));
}

}  // namespace engine
