#pragma once
// Standard Base64 (RFC 4648 alphabet, '=' padding, no line breaks).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Base64 {
public:
    static std::string Encode(const std::vector<uint8_t>& bytes);
    // Null unless text is whole groups of four alphabet characters with padding only at
    // the end; whitespace is not accepted. Unused low bits of the last group are ignored.
    static std::optional<std::vector<uint8_t>> Decode(std::string_view text);
};

}  // namespace engine
