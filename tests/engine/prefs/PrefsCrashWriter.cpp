// The writer half of the crash test: opens the store given as the first argument and writes
// the stream from the number given as the second, until it is killed. Each write is
// reported on standard output, one number a line, once its setter has returned.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/prefs/SqlitePrefStore.h"
#include "tests/engine/prefs/PrefsCrashStream.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: prefs_crash_writer STORE FIRST\n");
        return 2;
    }
    std::string error;
    auto store = engine::SqlitePrefStore::Open(argv[1], error);
    if (!store) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 3;
    }
    // Bounded so that an orphaned writer stops on its own.
    const long long first = std::atoll(argv[2]);
    for (long long n = first; n < first + 10'000'000; ++n) {
        if (!store->Set(prefs_testing::CrashKey(n), prefs_testing::CrashValue(n))) return 4;
        char line[32];
        const int length = std::snprintf(line, sizeof line, "%lld\n", n);
        // Lines shorter than PIPE_BUF reach the pipe whole or not at all.
        if (write(STDOUT_FILENO, line, static_cast<size_t>(length)) != length) return 5;
    }
    return 0;
}
