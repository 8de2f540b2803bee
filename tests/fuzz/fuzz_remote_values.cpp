// A remote-configuration answer, read and converted as the game's values are.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/services/RemoteConfigClient.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The process id in the name keeps fuzzers running side by side from overwriting each other's
    // file.
    static const std::string path = "/tmp/geargate-fuzz-remote-" + std::to_string(getpid()) + ".json";
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    engine::RemoteConfigClient::Options options;
    options.source = path;
    const std::atomic<bool> cancel{false};
    const engine::RemoteConfigClient::FetchResult result = engine::RemoteConfigClient::Read(options, cancel);
    // An answer that Read refuses is a valid outcome, so nothing more is asked of it.
    if (result.ok) {
        engine::RemoteConfigClient client(options);
        bool done = false;
        // The callback holds a reference to done, and the loop below pumps Dispatch until it has
        // run, so the flag outlives its use.
        client.Fetch([&](const engine::RemoteConfigClient::FetchResult&) { done = true; });
        while (!done) client.Dispatch();
        client.Activate();
        for (const auto& [key, value] : result.values) {
            (void)client.GetLong(key);
            // Any text may be asked for as a number, but NaN must not come out.
            if (std::isnan(client.GetDouble(key))) __builtin_trap();
            (void)client.GetString(key);
            (void)client.GetBool(key);
        }
    }
    engine::Console::Clear();
    return 0;
}
