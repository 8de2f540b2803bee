// The rules between content records, and loading: read, turn into records, check.
#include "game/scene/Content.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "engine/config/Settings.h"
#include "engine/core/Log.h"
#include "game/assets/GameModelLibrary.h"
#include "game/assets/GameModels.h"
#include "game/assets/GameSprites.h"
#include "game/scene/ContentChecker.h"

namespace game {

namespace {

constexpr int kMinCatalogueEntries = 10;
// Seconds of runner a track gives at the car templates' speeds.
constexpr double kShortestRunner = 20.0;
constexpr double kLongestRunner = 45.0;

// Any tier other than B, A or S ranks last, which is how S+ gets its place after S.
int TierRank(std::string_view tier) {
    if (tier == "B") return 0;
    if (tier == "A") return 1;
    if (tier == "S") return 2;
    return 3;
}

// Every catalogue entry names a model each car has (models.json gives every car the same
// GameModelLibrary::kPartCount exhausts, spoilers, engines and rims), a colour entry of its own list,
// and every coating position a body texture.
void CheckTuningModels(const TuningContent& tuning, ContentChecker& c) {
    // The loops here ask c.ok() before each round, so checking ends at the first fault.
    for (int k = 0; k < kTuneTypeCount && c.ok(); ++k) {
        const TuneType kind = static_cast<TuneType>(k);
        const bool model = kind == TuneType::Exhaust || kind == TuneType::Spoiler || kind == TuneType::Rim ||
                           kind == TuneType::Engine;
        const bool colour = kind == TuneType::Color || kind == TuneType::Window;
        const std::vector<Tune>& entries = tuning.List(kind);
        // Part kinds are limited by the models each car has, colour kinds by their own list: 12
        // colours allow indexes 0 to 11. Kinds that are neither skip the inner loop.
        const int limit = model ? GameModelLibrary::kPartCount : static_cast<int>(entries.size());
        for (size_t i = 0; (model || colour) && i < entries.size() && c.ok(); ++i) {
            const int index = entries[i].index;
            if (index < 0 || index >= limit)
                c.Fail(fmt::format("{}[{}].index", TuneListKey(kind), i),
                       model ? fmt::format("{} names no model: every car has {} of this kind", index, limit)
                             : fmt::format("{} is beyond {} ({} entries)", index, TuneListKey(kind), limit));
        }
    }
    // Coatings are checked by count instead of by index, because an entry's position in the list
    // picks its texture.
    const size_t coatings = tuning.List(TuneType::Coating).size();
    if (c.ok() && coatings > static_cast<size_t>(GameSprites::kCoatingCount))
        c.Fail("coatingTuneList",
               fmt::format("has {} entries for {} body textures", coatings, GameSprites::kCoatingCount));
}

// List sizes come first, then the entries, then the settings; the fault returned is empty when all
// of them pass.
std::optional<std::string> CheckTuning(const TuningContent& tuning) {
    ContentChecker c("tuning.json");
    for (int k = 0; k < kTuneTypeCount && c.ok(); ++k) {
        const TuneType kind = static_cast<TuneType>(k);
        const size_t n = tuning.List(kind).size();
        if (static_cast<int>(n) < kMinCatalogueEntries)
            c.Fail(std::string(TuneListKey(kind)),
                   fmt::format("has {} entries; every catalogue list needs at least {}", n,
                               kMinCatalogueEntries));
    }
    if (c.ok()) CheckTuningModels(tuning, c);
    const CarTuningSettings& s = tuning.carTuning;
    // Both ends of a range are allowed: an elasticity of 1 passes and 1.01 fails.
    const std::tuple<const char*, double, double, double> ranges[] = {
        {"vibratoVal", s.vibratoVal, 1, 100},
        {"elasticity", s.elasticity, 0, 1},
        {"time", s.time, 0.01, 10},
        {"bounceMultiplier", s.bounceMultiplier, 0, 10},
        {"flyTextCount", s.flyTextCount, 1, 50},
        {"flyTime", s.flyTime, 0.01, 10},
        {"flyDistance", s.flyDistance, -100, 100}};
    for (const auto& [key, value, min, max] : ranges)
        if (c.ok() && (value < min || value > max))
            c.Fail(std::string("carTuning.") + key, fmt::format("must lie from {} to {}", min, max));
    return c.fault();
}

// Podiums and car templates are matched by position, so podium i and template i must show the same
// car. Podiums are checked first, as the later steps rely on their number and order.
std::optional<std::string> CheckCars(const CarsContent& cars) {
    ContentChecker c("cars.json");
    const auto& podiums = cars.podiums;
    if (podiums.size() < 2) c.Fail("podiums", "needs at least two podiums");
    int lastRank = -1;
    std::set<PodiumCars> seen;
    for (size_t i = 0; i < podiums.size() && c.ok(); ++i) {
        const std::string where = fmt::format("podiums[{}].CarSelection", i);
        if (!seen.insert(podiums[i].CarSelection).second)
            c.Fail(where, "shows a car that another podium shows");
        const int rank = TierRank(PodiumCarsTier(podiums[i].CarSelection));
        // Equal ranks may follow each other, lower ones may not: B, A, A, S passes, while B, S, A
        // fails at the third podium because 1 is below 2.
        if (rank < lastRank) c.Fail(where, "breaks the tier order B, A, S, S+");
        lastRank = rank;
    }
    // Must stay ahead of the next loop, which runs over the templates but also reads podiums[i];
    // equal sizes keep that index in range.
    if (c.ok() && cars.carTemplates.size() != podiums.size())
        c.Fail("carTemplates",
               fmt::format("has {} entries for {} podiums; one car template per podium is needed",
                           cars.carTemplates.size(), podiums.size()));
    for (size_t i = 0; i < cars.carTemplates.size() && c.ok(); ++i) {
        const std::string where = fmt::format("carTemplates[{}]", i);
        const CarTemplate& t = cars.carTemplates[i];
        const std::pair<const char*, float> speeds[] = {{"movementSpeed", t.movementSpeed},
                                                        {"sideMovementSpeed", t.sideMovementSpeed},
                                                        {"rotateSpeed", t.rotateSpeed},
                                                        {"wheelRotateSpeed", t.wheelRotateSpeed},
                                                        {"vehicleBodyRotateSpeed", t.vehicleBodyRotateSpeed}};
        for (const auto& [key, value] : speeds)
            if (value < 0) c.Fail(where + "." + key, "must not be negative");
        // Zero passes the test above but not this one: track times are found by dividing by this
        // speed, and RunnerSpeeds takes 0 to mean that no speed has been seen yet.
        if (c.ok() && !(t.movementSpeed > 0)) c.Fail(where + ".movementSpeed", "must be above 0 m/s");
        // A share of the sideways gap closed per frame, and its cap in metres.
        if (c.ok() && !(t.sideMovementSpeed > 0 && t.sideMovementSpeed <= 1))
            c.Fail(where + ".sideMovementSpeed", "must be above 0 and at most 1");
        if (c.ok() && t.CarSelection != podiums[i].CarSelection)
            c.Fail(where + ".CarSelection", "must be the model of podium " + std::to_string(i));
    }
    for (size_t i = 0; i < cars.offerableIndexes.size() && c.ok(); ++i) {
        const int k = cars.offerableIndexes[i];
        // The last podium cannot be offered: with five podiums the indexes 0 to 3 are valid. The
        // subtraction in the message cannot wrap, since this loop is reached only with at least
        // two podiums.
        if (k < 0 || k + 1 >= static_cast<int>(podiums.size()))
            c.Fail(fmt::format("offerableIndexes[{}]", i),
                   fmt::format("must name an unlockable car from 0 to {}", podiums.size() - 2));
    }
    return c.fault();
}

// The runner's forward speeds of the car templates, slowest and fastest.
std::pair<double, double> RunnerSpeeds(const CarsContent& cars) {
    // Zero stands for no speed yet, so the first template sets both values. Speeds of 12, 10 and
    // 15 give 10 and 15; without templates both stay 0 and CheckTemplates skips its time limits.
    double slowest = 0, fastest = 0;
    for (const CarTemplate& t : cars.carTemplates) {
        const double v = t.movementSpeed;
        slowest = slowest == 0 ? v : std::min(slowest, v);
        fastest = std::max(fastest, v);
    }
    return {slowest, fastest};
}

// Adds up the straight lines between neighbouring points, in all three axes: (0,0,0), (0,0,60),
// (80,0,60) gives 60 + 80 = 140 m. Fewer than two points give 0.
double TrackLength(const LevelTemplate& t) {
    double length = 0;
    for (size_t p = 1; p < t.track.size(); ++p) {
        const engine::Vector3& a = t.track[p - 1];
        const engine::Vector3& b = t.track[p];
        length += std::hypot(static_cast<double>(b.x) - a.x, static_cast<double>(b.y) - a.y,
                             static_cast<double>(b.z) - a.z);
    }
    return length;
}

// Besides checking the tracks, fills trackLength by template name; CheckLevels needs it to find
// each record's template and the length its distances are held against.
void CheckTemplates(const LevelsContent& levels, const CarsContent& cars, ContentChecker& c,
                    std::map<std::string, double>& trackLength) {
    for (size_t i = 0; i < levels.templates.size() && c.ok(); ++i) {
        const std::string where = fmt::format("templates[{}].track", i);
        const LevelTemplate& t = levels.templates[i];
        if (t.track.size() < 2) c.Fail(where, "needs at least two points");
        const double length = TrackLength(t);
        if (c.ok() && length < 100) c.Fail(where, "is shorter than 100 m");
        // About half a minute of runner for every car, with some slack either way.
        const auto [slowest, fastest] = RunnerSpeeds(cars);
        // The fastest car is held against the shortest time and the slowest against the longest,
        // so every car in between fits too. With speeds of 10 and 16 m/s, 400 m take 40 s and 25 s
        // and pass; 300 m take the fast car 18.75 s and fail.
        if (c.ok() && fastest > 0 && length / fastest < kShortestRunner)
            c.Fail(where, fmt::format("{:.0f} m take {:.1f} s at the fastest car's {} m/s; a runner needs "
                                      "{:.0f} to {:.0f} s",
                                      length, length / fastest, fastest, kShortestRunner, kLongestRunner));
        if (c.ok() && slowest > 0 && length / slowest > kLongestRunner)
            c.Fail(where, fmt::format("{:.0f} m take {:.1f} s at the slowest car's {} m/s; a runner needs "
                                      "{:.0f} to {:.0f} s",
                                      length, length / slowest, slowest, kShortestRunner, kLongestRunner));
        // A second template with the same name would replace the length stored for the first.
        trackLength[t.name] = length;
    }
}

void CheckSlot(const LevelSettings& s, const std::string& where, const TuningContent& tuning,
               ContentChecker& c) {
    // Switched-off and rewarded gate groups pass with any index.
    if (s.deactivateGate || s.rewardedGate) return;
    // Each index points into the catalogue list of the gate's own type, so the same number can be
    // valid for one type and beyond the end for another.
    auto gate = [&](const char* indexKey, TuneType type, int index) {
        const size_t n = tuning.List(type).size();
        if (index < 0 || static_cast<size_t>(index) >= n)
            c.Fail(where + "." + indexKey,
                   fmt::format("{} is beyond {} ({} entries)", index, TuneListKey(type), n));
    };
    // Only the indexes of the chosen layout are tested: a single gate's record may hold anything
    // in its left and right fields, and the other way round.
    if (s.singleGate) {
        gate("singleGateIndex", s.singleGateType, s.singleGateIndex);
    } else {
        gate("leftGateIndex", s.leftGateType, s.leftGateIndex);
        gate("rightGateIndex", s.rightGateType, s.rightGateIndex);
    }
}

// The length passed in is that of the record's own template, so the same distances can pass on one
// track and fail on a shorter one.
void CheckRecord(const LevelData& r, const std::string& where, double length, const Content& content,
                 ContentChecker& c) {
    if (r.levelSettings.size() < 2) c.Fail(where + ".levelSettings", "needs at least two gate groups");
    for (size_t k = 0; k < r.levelSettings.size() && c.ok(); ++k)
        CheckSlot(r.levelSettings[k], fmt::format("{}.levelSettings[{}]", where, k), content.tuning, c);
    for (const auto& [list, items] : {std::pair{"nosPositionList", &r.nosPositionList},
                                      std::pair{"brickWallPositionList", &r.brickWallPositionList}})
        for (size_t k = 0; k < items->size() && c.ok(); ++k) {
            // The y part is the distance along the track in metres; both the very start and the
            // very end are allowed.
            const float d = (*items)[k].y;
            if (d < 0 || d > length)
                c.Fail(fmt::format("{}.{}[{}]", where, list, k),
                       fmt::format("distance {} is off the track ({:.0f} m)", d, length));
        }
    const std::tuple<const char*, bool, engine::Vector2> sections[] = {
        {"driftStartEndPositions", r.hasDriftSection, r.driftStartEndPositions},
        {"moneyStartEndPositions", r.hasMoneyCollectSection, r.moneyStartEndPositions}};
    for (const auto& [range, has, span] : sections) {
        // A section that is switched off may keep any positions.
        if (!has || !c.ok()) continue;
        const double a = span.x, b = span.y;
        // Start and end must differ: a section of zero length fails just like one that runs
        // backwards.
        if (!(a < b) || a < 0 || b > length)
            c.Fail(where + "." + range, fmt::format("must run forward within the track ({:.0f} m)", length));
        if (std::string(range) == "moneyStartEndPositions" && c.ok()) {
            // Rows stand 3 m apart, with 6 m of the section kept free, and hold four coins each. A
            // section from 100 to 130 m gives floor(24 / 3) + 1 = 9 rows, so the pool must hold 36
            // coins. Sections shorter than 6 m come to no rows and pass.
            const int rows = static_cast<int>(std::floor((b - a - 6) / 3)) + 1;
            if (rows * 4 > content.economy.moneyPoolCount)
                c.Fail(where + "." + range,
                       fmt::format("needs {} coins but economy.json moneyPoolCount is {}", rows * 4,
                                   content.economy.moneyPoolCount));
        }
    }
}

// Takes the whole content rather than the levels alone, because the rules reach into other
// records: car speeds for the track times, catalogue lists for the gates and the coin pool for the
// money section.
std::optional<std::string> CheckLevels(const Content& content) {
    ContentChecker c("levels.json");
    const LevelsContent& levels = content.levels;
    if (levels.templates.empty()) c.Fail("templates", "needs at least one level template");
    if (levels.levelData.empty()) c.Fail("levelData", "needs at least one level record");
    if (levels.cities.empty()) c.Fail("cities", "needs at least one city");
    // Tested only once levelData is known to hold a record, so a valid index can exist.
    if (c.ok() &&
        (levels.debugLevelIndex < 0 || levels.debugLevelIndex >= static_cast<int>(levels.levelData.size())))
        c.Fail("debugLevelIndex", fmt::format("{} is beyond levelData ({} records)", levels.debugLevelIndex,
                                              levels.levelData.size()));
    std::map<std::string, double> trackLength;
    CheckTemplates(levels, content.cars, c, trackLength);
    for (size_t i = 0; i < levels.levelData.size() && c.ok(); ++i) {
        const LevelData& r = levels.levelData[i];
        const std::string where = fmt::format("levelData[{}]", i);
        const auto length = trackLength.find(r.targetLevelPrefab);
        // A record names its template by text. The loop must be left here, as there is no length
        // to pass on to CheckRecord.
        if (length == trackLength.end()) {
            c.Fail(where + ".targetLevelPrefab",
                   fmt::format("\"{}\" is not a level template", r.targetLevelPrefab));
            break;
        }
        CheckRecord(r, where, length->second, content, c);
    }
    return c.fault();
}

// The minimum of four coins matches the four per row that CheckRecord counts; whether the pool is
// large enough for a given section is decided there.
std::optional<std::string> CheckEconomy(const EconomyContent& economy) {
    ContentChecker c("economy.json");
    if (economy.moneyPoolCount < 4) c.Fail("moneyPoolCount", "must hold at least one row of four coins");
    const std::pair<const char*, const UpgradeRecord*> kinds[] = {
        {"moneyUpgrade", &economy.moneyUpgrade},
        {"topSpeedUpgrade", &economy.topSpeedUpgrade},
        {"handlingUpgrade", &economy.handlingUpgrade},
        {"accelerationUpgrade", &economy.accelerationUpgrade}};
    for (const auto& [key, up] : kinds) {
        const std::string where = std::string("upgrades.") + key + ".upgradeCostList";
        if (up->upgradeCostList.empty()) c.Fail(where, "needs at least one cost");
        c.Drawable(up->upgradeName, std::string("upgrades.") + key + ".upgradeName");
        c.Drawable(up->amountPrefix, std::string("upgrades.") + key + ".amountPrefix");
        // A cost of 0 is allowed, and costs need not rise from one step to the next.
        for (size_t i = 0; i < up->upgradeCostList.size() && c.ok(); ++i)
            if (up->upgradeCostList[i] < 0)
                c.Fail(fmt::format("{}[{}]", where, i), "must be a cost of at least 0");
    }
    return c.fault();
}

std::optional<std::string> CheckTexts(const TextsContent& texts) {
    ContentChecker c("texts.json");
    if (texts.WinTexts.empty()) c.Fail("WinTexts", "needs at least one line");
    if (texts.LoseTexts.empty()) c.Fail("LoseTexts", "needs at least one line");
    // Each line is checked under its own place, such as WinTexts[0], so a fault points to the
    // exact text.
    for (const auto& [key, lines] :
         {std::pair{"WinTexts", &texts.WinTexts}, std::pair{"LoseTexts", &texts.LoseTexts}})
        for (size_t i = 0; i < lines->size(); ++i) c.Drawable((*lines)[i], fmt::format("{}[{}]", key, i));
    return c.fault();
}

// models.json reads and holds every car model and city the other files name.
std::optional<std::string> CheckModels(const std::string& dir, const Content& content) {
    // The loader says why in the console; earlier lines (a damaged stored value) stay there.
    const size_t before = engine::Console::Lines().size();
    const GameModelLibrary* read = GameModelsIn(dir);
    if (!read) {
        const auto& lines = engine::Console::Lines();
        // Only a line added during this load counts as the reason. If the console has not grown,
        // the last line belongs to something else and the fixed text is returned.
        return lines.size() > before ? lines.back() : std::string("models.json: cannot be read");
    }
    const GameModelLibrary& models = *read;
    // Cars are looked up by the name of their CarSelection value, cities by the name in their
    // record. The first name without a model ends the check, with the file and entry in the
    // message.
    const auto& templates = content.cars.carTemplates;
    for (size_t i = 0; i < templates.size(); ++i) {
        const std::string car(PodiumCarsName(templates[i].CarSelection));
        if (!models.Has(car))
            return fmt::format("cars.json: carTemplates[{}].CarSelection: models.json has no car \"{}\"", i,
                               car);
    }
    const auto& cities = content.levels.cities;
    for (size_t i = 0; i < cities.size(); ++i)
        if (!models.Has(cities[i].name))
            return fmt::format("levels.json: cities[{}].name: models.json has no city \"{}\"", i,
                               cities[i].name);
    return std::nullopt;
}

}  // namespace

// Returns the first fault found, or nothing if all pass. The levels come after tuning, cars and
// economy because their rules use those records: a fault there is reported in its own file, not as
// a puzzling one in levels.json.
std::optional<std::string> CheckContent(const Content& content) {
    if (auto e = CheckTuning(content.tuning)) return e;
    if (auto e = CheckCars(content.cars)) return e;
    if (auto e = CheckEconomy(content.economy)) return e;
    if (auto e = CheckLevels(content)) return e;
    if (auto e = CheckTexts(content.texts)) return e;
    return std::nullopt;
}

// Each step needs the one before it, and the first error ends the loading. The models are checked
// last, against records already written to out, so out can be filled even when an error comes
// back; use it only when none does.
std::optional<std::string> LoadContent(const std::string& dir, Content& out) {
    ContentFiles files;
    if (auto error = ReadContentFiles(dir, files)) return error;
    if (auto error = ParseContent(files, out)) return error;
    return CheckModels(dir, out);
}

}  // namespace game
