// The stored-text decoders: int lists, upgrade records, the browser store's item text.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/prefs/PrefEncoding.h"
#include "engine/prefs/WebPrefStore.h"
#include "game/core/PlayerPrefRules.h"
#include "game/core/UpgradeLevels.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<int> list;
    // Refused text is a normal outcome here; the checks start once a decode succeeds.
    if (engine::PrefEncoding::DecodeIntList(text, list) == engine::PrefEncoding::IntListStatus::Ok) {
        // A list that decodes survives a write and a read.
        std::vector<int> again;
        engine::PrefEncoding::DecodeIntList(engine::PrefEncoding::EncodeIntList(list), again);
        if (again != list) __builtin_trap();
    }
    // The comparison is between optionals, so a record that fails to read back is empty, differs
    // from the first one and traps as well.
    if (auto levels = game::UpgradeLevels::FromJson(text))
        if (game::UpgradeLevels::FromJson(levels->ToJson()) != levels) __builtin_trap();
    // Runs both directions to find crashes; the encoded text is not compared with the input.
    if (auto value = engine::WebPrefStore::Decode(text)) (void)engine::WebPrefStore::Encode(*value);
    // Static, so one rule set is built on the first input and reused afterwards.
    static const auto rules = game::PlayerPrefRules::Make({"INCOME"});
    (void)rules->Problem("ownedCars", engine::PrefValue{std::string(text)});
    (void)rules->Problem("car_upgrades", engine::PrefValue{std::string(text)});
    return 0;
}
