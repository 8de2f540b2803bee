/*
 * Builds the table of what each stored preference may hold: a numeric range, or a check function
 * for text. Make lists the fixed keys, then adds one suffix rule for the cars' upgrade records and
 * one rule for each permanent upgrade name, and returns the table shared and read-only. The
 * upgrade check parses with the same FromJson that UpgradeLevels::Load uses, so both agree on what
 * counts as a record.
 */
#include "game/core/PlayerPrefRules.h"

#include <limits>

#include <fmt/format.h>

#include "engine/prefs/PrefEncoding.h"
#include "game/core/PlayerPrefKeys.h"
#include "game/core/UpgradeLevels.h"

namespace game {
namespace {

using engine::PrefRule;
using K = PlayerPrefKeys;

std::string Key(std::string_view key) { return std::string(key); }

// Flags and presence marks: any int (only 1 means set).
PrefRule AnyInt(std::string_view key) {
    return PrefRule::Int(Key(key), std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

// Returns nullopt to accept the text, or the reason for refusing it. The list must decode before
// its length and entries can be judged.
std::optional<std::string> CheckOwnedCars(std::string_view text) {
    std::vector<int> owned;
    switch (engine::PrefEncoding::DecodeIntList(text, owned)) {
        case engine::PrefEncoding::IntListStatus::Corrupt:
            return std::string("not a Base64 int list");
        case engine::PrefEncoding::IntListStatus::WrongType:
            return std::string("not a list of Int32");
        case engine::PrefEncoding::IntListStatus::Ok:
            break;
    }
    if (owned.size() > static_cast<size_t>(PlayerPrefRules::kMaxCars))
        return fmt::format("a list of {} cars, more than {}", owned.size(), PlayerPrefRules::kMaxCars);
    // One flag per car: 1,0,1 passes, while 1,2 is refused with a message naming the 2.
    for (int o : owned)
        if (o != 0 && o != 1) return fmt::format("a list holding {}, where each car is 0 or 1", o);
    return std::nullopt;
}

std::optional<std::string> CheckUpgradeLevels(std::string_view text) {
    // Empty reads as absent already.
    if (text.empty()) return std::nullopt;
    const std::optional<UpgradeLevels> levels = UpgradeLevels::FromJson(text);
    if (!levels) return std::string("not an upgrade record");
    // FromJson accepts any 32-bit int, so the range is enforced here: a level of -1 parses but is
    // refused, and 10000 is the last one accepted.
    for (int level : {levels->SpeedLevel, levels->HandlingLevel, levels->AccelerationLevel})
        if (level < 0 || level > PlayerPrefRules::kMaxUpgradeLevel)
            return fmt::format("an upgrade level of {}, not from 0 to {}", level,
                               PlayerPrefRules::kMaxUpgradeLevel);
    return std::nullopt;
}

}  // namespace

std::shared_ptr<const engine::PrefRules> PlayerPrefRules::Make(const std::vector<std::string>& upgradeNames) {
    // Both bounds are inclusive. An id therefore stops one below the car limit, at 999, while
    // UnlockCounter is a count and may reach 1000.
    std::vector<PrefRule> rules{
        AnyInt(K::DidClaimRewardMultiplier),
        PrefRule::Int(Key(K::CurrentLevelIndex), 0, kMaxCount),
        PrefRule::Int(Key(K::LoopingLevelIndex), 0, kMaxCount),
        PrefRule::Int(Key(K::BossCounter), 0, kMaxCount),
        PrefRule::Int(Key(K::TotalWinCount), 0, kMaxCount),
        PrefRule::Int(Key(K::DayEnd), 0, 3),
        PrefRule::Float(Key(K::Money), 0, kMaxMoney),
        PrefRule::Int(Key(K::SelectedCarID), 0, kMaxCars - 1),
        PrefRule::Int(Key(K::UnlockCounter), 0, kMaxCars),
        PrefRule::Text(Key(K::OwnedCars), CheckOwnedCars),
        PrefRule::Float(Key(K::UnlockFillAmount), 0, 1),
        AnyInt(K::UnlockedSign),
        AnyInt(K::IsVibrationEnabled),
        AnyInt(K::IsAudioEnabled),
        PrefRule::Int(Key(K::Quality), 0, 2),
        AnyInt(K::NoAds),
        PrefRule::Float(Key(K::AppOpenPlaytime), 0, kMaxSeconds),
        PrefRule::Float(Key(K::AppOpenLastAppOpen), 0, kMaxSeconds),
        PrefRule::Int(Key(K::AppOpenSessionCount), 0, kMaxCount),
        AnyInt(K::DragRaceShiftTutorialDone),
        AnyInt(K::DragRaceNosTutorialDone),
        AnyInt("IsReviewChecked"),
    };
    // Car names are not known here, so one rule covers every key that ends in the suffix, whatever
    // name comes before it.
    PrefRule upgrades = PrefRule::Text(Key(K::UpgradesSuffix), CheckUpgradeLevels);
    upgrades.isSuffix = true;
    rules.push_back(std::move(upgrades));
    for (const std::string& name : upgradeNames) rules.push_back(PrefRule::Int(name, 0, kMaxUpgradeLevel));
    return std::make_shared<const engine::PrefRules>(std::move(rules));
}

}  // namespace game
