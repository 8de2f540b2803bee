#pragma once
// The stream of writes of the crash test, shared by the writer process and the test: write
// n sets CrashKey(n) to CrashValue(n). Keys repeat, so most writes replace a value, and
// the types rotate, so a key changes type as well.
#include <string>

#include <fmt/format.h>

#include "engine/prefs/PrefStore.h"

namespace prefs_testing {

inline std::string CrashKey(long long n) { return fmt::format("key{}", n % 61); }

inline engine::PrefValue CrashValue(long long n) {
    switch (n % 3) {
        case 0:
            return static_cast<int>(n);
        case 1:
            return static_cast<float>(n) + 0.5f;
        default:
            return fmt::format("value {} {}", n, std::string(static_cast<size_t>(n % 50), 'x'));
    }
}

}  // namespace prefs_testing
