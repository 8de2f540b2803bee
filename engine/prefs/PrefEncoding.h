#pragma once
// The two encodings the store lacks, on the installed store (Preferences):
//   flag:     an int, 1 for true and 0 for false; true exactly when the stored int is 1.
//   int list: a string holding the Base64 text of a byte block: the type tag 1, then every
//             element as a 32-bit two's-complement integer, little-endian.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class PrefEncoding {
public:
    static constexpr uint8_t kInt32ListTag = 1;
    // The element type's name in the console line for a list of another type.
    static constexpr const char* kInt32TypeName = "Int32";

    // defaultValue is what an absent key reads; any stored int other than 1 reads false.
    static bool GetFlag(std::string_view key, bool defaultValue = false);
    static void SetFlag(std::string_view key, bool value);

    // An absent key reads empty. A malformed value reads empty and logs one line:
    // "Corrupt preference file for KEY" when the text is not Base64 or its length is not
    // 1 plus a multiple of 4, "KEY is not a Int32 array" when the tag is not 1.
    static std::vector<int> GetIntList(std::string_view key);
    static void SetIntList(std::string_view key, const std::vector<int>& values);

    enum class IntListStatus { Ok, Corrupt, WrongType };
    static std::string EncodeIntList(const std::vector<int>& values);
    // out is empty unless the status is Ok.
    static IntListStatus DecodeIntList(std::string_view text, std::vector<int>& out);
};

}  // namespace engine
