// One content file replaced by the input (the first byte picks which), then parsed and checked.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/config/Settings.h"
#include "engine/core/Log.h"
#include "game/scene/Content.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static game::ContentFiles shipped = [] {
        game::ContentFiles files;
        if (game::ReadContentFiles(engine::ContentDir(), files)) __builtin_trap();
        return files;
    }();
    if (size == 0) return 0;
    game::ContentFiles files = shipped;
    nlohmann::json* targets[] = {&files.tuning,  &files.cars,  &files.levels,
                                 &files.economy, &files.texts, &files.dragRace};
    nlohmann::json& target = *targets[data[0] % 6];
    target = nlohmann::json::parse(reinterpret_cast<const char*>(data) + 1,
                                   reinterpret_cast<const char*>(data) + size, nullptr, false);
    if (target.is_discarded()) return 0;
    game::Content content;
    try {
        (void)game::ParseContent(files, content);
    } catch (const std::exception&) {
        __builtin_trap();  // a fault must come back as a line, not an exception
    }
    engine::Console::Clear();
    return 0;
}
