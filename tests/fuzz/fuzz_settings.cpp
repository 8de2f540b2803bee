// The user's settings file and --set overrides over the shipped defaults.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/config/Settings.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string defaults =
        engine::ReadTextFile(engine::ContentDir() + "/settings.json").value_or("{}");
    const std::string input(reinterpret_cast<const char*>(data), size);
    // The first line, when it holds '=', is also a --set override.
    std::vector<std::pair<std::string, std::string>> sets;
    const size_t newline = input.find('\n');
    const std::string first = input.substr(0, newline);
    if (const size_t eq = first.find('='); eq != std::string::npos)
        sets.emplace_back(first.substr(0, eq), first.substr(eq + 1));
    engine::Settings settings;
    if (!settings.LoadText(defaults, input, "user.json", sets)) {
        for (const char* key : {"ads_fill_rate", "ads_advert_seconds", "ads_load_latency_seconds",
                                "remote_config_timeout_seconds"}) {
            const double v = settings.GetNumber(key);
            if (!(v >= 0 && v <= 600)) __builtin_trap();  // a range let a value through
        }
    }
    engine::Console::Clear();
    return 0;
}
