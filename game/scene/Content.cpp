#include "game/scene/Content.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "engine/config/Settings.h"
#include "engine/core/Log.h"
#include "engine/render/assets/ModelLibrary.h"
#include "engine/render/assets/SpriteLibrary.h"

namespace game {
using nlohmann::json;

namespace {

const char* const kTuneLists[] = {"exhaustTuneList",    "spoilerTuneList",     "colorTuneList",
                                  "rimTuneList",        "windowTuneList",      "engineTuneList",
                                  "rearLightsTuneList", "frontLightsTuneList", "coatingTuneList"};
const char* const kTuneTypes[] = {"Exhaust", "Spoiler",    "Color",       "Rim",    "Window",
                                  "Engine",  "RearLights", "FrontLights", "Coating"};
const char* const kPodiumCars[] = {"BMW", "C63", "Camaro", "Corvette", "Dacia", "Lamborghini",
                                   "R8",  "R35", "Rx7",    "Spider",   "Supra"};
// Tier of each car model, in the order above.
const char* const kPodiumTiers[] = {"A", "A", "A", "S", "B", "S+", "S+", "S+", "B", "B", "S"};
constexpr int kMinCatalogueEntries = 10;
// Seconds of runner a track gives at the car templates' speeds.
constexpr double kShortestRunner = 20.0;
constexpr double kLongestRunner = 45.0;

int TierRank(const std::string& tier) {
    if (tier == "B") return 0;
    if (tier == "A") return 1;
    if (tier == "S") return 2;
    return 3;
}

// Collects the first fault; every check after it is skipped.
class Checker {
public:
    explicit Checker(std::string file) : file_(std::move(file)) {}
    bool ok() const { return !fault_; }
    std::optional<std::string> fault() const { return fault_; }
    void Fail(const std::string& where, const std::string& what) {
        if (!fault_) fault_ = fmt::format("{}: {}: {}", file_, where, what);
    }
    const json* Field(const json& record, const std::string& where, const char* key, json::value_t kind) {
        if (!ok()) return nullptr;
        if (!record.is_object() || !record.contains(key)) {
            Fail(where + (where.empty() ? "" : ".") + key, "missing");
            return nullptr;
        }
        const json& v = record[key];
        const bool good = kind == json::value_t::number_float     ? v.is_number()
                          : kind == json::value_t::number_integer ? v.is_number_integer()
                                                                  : v.type() == kind;
        if (!good) {
            Fail(where + (where.empty() ? "" : ".") + key, "has the wrong type");
            return nullptr;
        }
        return &v;
    }
    // An optional field: absent is fine, a present one must have the kind.
    const json* Optional(const json& record, const std::string& where, const char* key, json::value_t kind) {
        if (!ok() || !record.is_object() || !record.contains(key)) return nullptr;
        return Field(record, where, key, kind);
    }
    bool Vec2(const json& record, const std::string& where, const char* key) {
        const json* v = Field(record, where, key, json::value_t::array);
        if (!v) return false;
        if (v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number()) {
            Fail(where + "." + key, "must be two numbers");
            return false;
        }
        return true;
    }
    bool ColorValue(const json& v, const std::string& where) {
        if (!v.is_array() || v.size() != 4) {
            Fail(where, "must be four numbers r, g, b, a from 0 to 1");
            return false;
        }
        for (const json& c : v)
            if (!c.is_number() || c.get<double>() < 0 || c.get<double>() > 1) {
                Fail(where, "must be four numbers r, g, b, a from 0 to 1");
                return false;
            }
        return true;
    }

private:
    std::string file_;
    std::optional<std::string> fault_;
};

int TypeIndex(const std::string& name) {
    for (int i = 0; i < 9; ++i)
        if (name == kTuneTypes[i]) return i;
    return -1;
}

// Every catalogue entry names a model each car has (models.json gives every car the same
// ModelLibrary::kPartCount exhausts, spoilers, engines and rims), a colour entry of its own list,
// and every coating position a body texture.
void CheckTuningModels(const json& tuning, Checker& c) {
    for (int k = 0; k < 9 && c.ok(); ++k) {
        // Exhaust, Spoiler, Rim and Engine name models; Color and Window a colour entry.
        const bool model = k == 0 || k == 1 || k == 3 || k == 5;
        const bool colour = k == 2 || k == 4;
        const json& entries = tuning[kTuneLists[k]];
        const int limit = model ? engine::ModelLibrary::kPartCount : static_cast<int>(entries.size());
        for (size_t i = 0; (model || colour) && i < entries.size() && c.ok(); ++i) {
            const int index = entries[i]["index"].get<int>();
            if (index < 0 || index >= limit)
                c.Fail(fmt::format("{}[{}].index", kTuneLists[k], i),
                       model ? fmt::format("{} names no model: every car has {} of this kind", index, limit)
                             : fmt::format("{} is beyond {} ({} entries)", index, kTuneLists[k], limit));
        }
    }
    const size_t coatings = tuning["coatingTuneList"].size();
    if (c.ok() && coatings > static_cast<size_t>(engine::SpriteLibrary::kCoatingCount))
        c.Fail("coatingTuneList", fmt::format("has {} entries for {} body textures", coatings,
                                              engine::SpriteLibrary::kCoatingCount));
}

// The gate group's colours, and the cars' punch and fly-text settings.
void CheckGateAndCarTuning(const json& tuning, Checker& c) {
    if (const json* gates = c.Field(tuning, "", "gateGroup", json::value_t::object))
        for (const char* key : {"bestColor", "goodColor", "badColor", "neutralColor", "rewardedColor",
                                "rewardedHeaderTextColor", "rewardedGateMaterialColor"})
            if (const json* col = c.Field(*gates, "gateGroup", key, json::value_t::array))
                c.ColorValue(*col, std::string("gateGroup.") + key);
    const json* car = c.Field(tuning, "", "carTuning", json::value_t::object);
    if (!car) return;
    struct Range {
        const char* key;
        bool integer;
        double min, max;
    };
    const Range ranges[] = {{"vibratoVal", true, 1, 100},     {"elasticity", false, 0, 1},
                            {"time", false, 0.01, 10},        {"bounceMultiplier", false, 0, 10},
                            {"flyTextCount", true, 1, 50},    {"flyTime", false, 0.01, 10},
                            {"flyDistance", false, -100, 100}};
    for (const Range& r : ranges) {
        const json* v = c.Field(*car, "carTuning", r.key,
                                r.integer ? json::value_t::number_integer : json::value_t::number_float);
        if (v && (v->get<double>() < r.min || v->get<double>() > r.max))
            c.Fail(std::string("carTuning.") + r.key, fmt::format("must lie from {} to {}", r.min, r.max));
    }
}

std::optional<std::string> CheckTuning(const json& tuning) {
    Checker c("tuning.json");
    for (int k = 0; k < 9; ++k) {
        const char* list = kTuneLists[k];
        const json* entries = c.Field(tuning, "", list, json::value_t::array);
        if (!entries) break;
        if (static_cast<int>(entries->size()) < kMinCatalogueEntries) {
            c.Fail(list, fmt::format("has {} entries; every catalogue list needs at least {}",
                                     entries->size(), kMinCatalogueEntries));
            break;
        }
        for (size_t i = 0; i < entries->size() && c.ok(); ++i) {
            const json& e = (*entries)[i];
            const std::string where = fmt::format("{}[{}]", list, i);
            c.Field(e, where, "index", json::value_t::number_integer);
            c.Field(e, where, "icon", json::value_t::string);
            c.Field(e, where, "powerIncrease", json::value_t::number_float);
            if (const json* t = c.Field(e, where, "type", json::value_t::string); t && TypeIndex(*t) != k)
                c.Fail(where + ".type",
                       fmt::format("\"{}\" does not belong in {}", t->get<std::string>(), list));
            if (const json* col = c.Optional(e, where, "color", json::value_t::array))
                c.ColorValue(*col, where + ".color");
        }
    }
    if (c.ok()) CheckTuningModels(tuning, c);
    if (c.ok()) CheckGateAndCarTuning(tuning, c);
    return c.fault();
}

std::optional<std::string> CheckCars(const json& cars) {
    Checker c("cars.json");
    c.Field(cars, "", "MoveDistance", json::value_t::number_float);
    const json* podiums = c.Field(cars, "", "podiums", json::value_t::array);
    const json* templates = c.Field(cars, "", "carTemplates", json::value_t::array);
    if (!c.ok()) return c.fault();
    if (podiums->size() < 2) c.Fail("podiums", "needs at least two podiums");
    int lastRank = -1;
    std::set<std::string> seen;
    for (size_t i = 0; i < podiums->size() && c.ok(); ++i) {
        const std::string where = fmt::format("podiums[{}]", i);
        const json* sel = c.Field((*podiums)[i], where, "CarSelection", json::value_t::string);
        c.Field((*podiums)[i], where, "price", json::value_t::number_float);
        if (!sel) break;
        int model = -1;
        for (int m = 0; m < 11; ++m)
            if (*sel == kPodiumCars[m]) model = m;
        if (model < 0) {
            c.Fail(where + ".CarSelection",
                   fmt::format("\"{}\" is not a car model", sel->get<std::string>()));
            break;
        }
        if (!seen.insert(*sel).second)
            c.Fail(where + ".CarSelection", "shows a car that another podium shows");
        const int rank = TierRank(kPodiumTiers[model]);
        if (rank < lastRank) c.Fail(where + ".CarSelection", "breaks the tier order B, A, S, S+");
        lastRank = rank;
    }
    if (c.ok() && templates->size() != podiums->size())
        c.Fail("carTemplates",
               fmt::format("has {} entries for {} podiums; one car template per podium is needed",
                           templates->size(), podiums->size()));
    for (size_t i = 0; i < templates->size() && c.ok(); ++i) {
        const std::string where = fmt::format("carTemplates[{}]", i);
        const json& t = (*templates)[i];
        c.Field(t, where, "prefab", json::value_t::string);
        for (const char* f : {"movementSpeed", "sideMovementSpeed", "rotateSpeed", "wheelRotateSpeed",
                              "vehicleBodyRotateSpeed"})
            if (const json* v = c.Field(t, where, f, json::value_t::number_float); v && v->get<double>() < 0)
                c.Fail(where + "." + f, "must not be negative");
        if (c.ok() && !(t["movementSpeed"].get<double>() > 0))
            c.Fail(where + ".movementSpeed", "must be above 0 m/s");
        // A share of the sideways gap closed per frame, and its cap in metres.
        if (c.ok() &&
            !(t["sideMovementSpeed"].get<double>() > 0 && t["sideMovementSpeed"].get<double>() <= 1))
            c.Fail(where + ".sideMovementSpeed", "must be above 0 and at most 1");
        if (const json* col = c.Field(t, where, "bodyColor", json::value_t::array))
            c.ColorValue(*col, where + ".bodyColor");
        if (const json* sel = c.Field(t, where, "CarSelection", json::value_t::string);
            sel && c.ok() && *sel != (*podiums)[i]["CarSelection"])
            c.Fail(where + ".CarSelection", "must be the model of podium " + std::to_string(i));
    }
    if (const json* offers = c.Field(cars, "", "offerableIndexes", json::value_t::array)) {
        for (size_t i = 0; i < offers->size() && c.ok(); ++i) {
            const json& k = (*offers)[i];
            if (!k.is_number_integer() || k.get<int>() < 0 ||
                k.get<int>() + 1 >= static_cast<int>(podiums->size()))
                c.Fail(fmt::format("offerableIndexes[{}]", i),
                       fmt::format("must name an unlockable car from 0 to {}", podiums->size() - 2));
        }
    }
    return c.fault();
}

// The runner's forward speeds of the car templates, slowest and fastest; checked by CheckCars.
std::pair<double, double> RunnerSpeeds(const json& cars) {
    double slowest = 0, fastest = 0;
    for (const json& t : cars["carTemplates"]) {
        const double v = t["movementSpeed"].get<double>();
        slowest = slowest == 0 ? v : std::min(slowest, v);
        fastest = std::max(fastest, v);
    }
    return {slowest, fastest};
}

std::optional<std::string> CheckLevels(const json& levels, const json& tuning, const json& economy,
                                       const json& cars) {
    Checker c("levels.json");
    const json* templates = c.Field(levels, "", "templates", json::value_t::array);
    const json* records = c.Field(levels, "", "levelData", json::value_t::array);
    const json* cities = c.Field(levels, "", "cities", json::value_t::array);
    c.Field(levels, "", "forceDebugLevel", json::value_t::boolean);
    const json* debugLevel = c.Field(levels, "", "debugLevelIndex", json::value_t::number_integer);
    c.Field(levels, "", "debugCarIndex", json::value_t::number_integer);
    if (!c.ok()) return c.fault();
    if (templates->empty()) c.Fail("templates", "needs at least one level template");
    if (records->empty()) c.Fail("levelData", "needs at least one level record");
    if (cities->empty()) c.Fail("cities", "needs at least one city");
    if (c.ok() && (debugLevel->get<int>() < 0 || debugLevel->get<int>() >= static_cast<int>(records->size())))
        c.Fail("debugLevelIndex",
               fmt::format("{} is beyond levelData ({} records)", debugLevel->get<int>(), records->size()));
    std::map<std::string, double> trackLength;
    for (size_t i = 0; i < templates->size() && c.ok(); ++i) {
        const std::string where = fmt::format("templates[{}]", i);
        const json* name = c.Field((*templates)[i], where, "name", json::value_t::string);
        const json* track = c.Field((*templates)[i], where, "track", json::value_t::array);
        if (!c.ok()) break;
        if (track->size() < 2) c.Fail(where + ".track", "needs at least two points");
        double length = 0;
        for (size_t p = 0; p < track->size() && c.ok(); ++p) {
            const json& pt = (*track)[p];
            if (!pt.is_array() || pt.size() != 3 || !pt[0].is_number() || !pt[1].is_number() ||
                !pt[2].is_number()) {
                c.Fail(fmt::format("{}.track[{}]", where, p), "must be three numbers x, y, z");
                break;
            }
            if (p > 0) {
                const json& q = (*track)[p - 1];
                length += std::hypot(pt[0].get<double>() - q[0].get<double>(),
                                     pt[1].get<double>() - q[1].get<double>(),
                                     pt[2].get<double>() - q[2].get<double>());
            }
        }
        if (c.ok() && length < 100) c.Fail(where + ".track", "is shorter than 100 m");
        // About half a minute of runner for every car, with some slack either way.
        const auto [slowest, fastest] = RunnerSpeeds(cars);
        if (c.ok() && fastest > 0 && length / fastest < kShortestRunner)
            c.Fail(where + ".track",
                   fmt::format("{:.0f} m take {:.1f} s at the fastest car's {} m/s; a runner needs "
                               "{:.0f} to {:.0f} s",
                               length, length / fastest, fastest, kShortestRunner, kLongestRunner));
        if (c.ok() && slowest > 0 && length / slowest > kLongestRunner)
            c.Fail(where + ".track",
                   fmt::format("{:.0f} m take {:.1f} s at the slowest car's {} m/s; a runner needs "
                               "{:.0f} to {:.0f} s",
                               length, length / slowest, slowest, kShortestRunner, kLongestRunner));
        trackLength[name->get<std::string>()] = length;
    }
    for (size_t i = 0; i < cities->size() && c.ok(); ++i) {
        const std::string where = fmt::format("cities[{}]", i);
        c.Field((*cities)[i], where, "name", json::value_t::string);
        if (const json* col = c.Field((*cities)[i], where, "skyColor", json::value_t::array))
            c.ColorValue(*col, where + ".skyColor");
    }
    const int poolCount = economy.value("moneyPoolCount", 0);
    for (size_t i = 0; i < records->size() && c.ok(); ++i) {
        const json& r = (*records)[i];
        const std::string where = fmt::format("levelData[{}]", i);
        const json* target = c.Field(r, where, "targetLevelPrefab", json::value_t::string);
        if (!target) break;
        if (!trackLength.contains(*target)) {
            c.Fail(where + ".targetLevelPrefab",
                   fmt::format("\"{}\" is not a level template", target->get<std::string>()));
            break;
        }
        const json* settings = c.Field(r, where, "levelSettings", json::value_t::array);
        if (!settings) break;
        if (settings->size() < 2) c.Fail(where + ".levelSettings", "needs at least two gate groups");
        for (size_t k = 0; k < settings->size() && c.ok(); ++k) {
            const json& s = (*settings)[k];
            const std::string sw = fmt::format("{}.levelSettings[{}]", where, k);
            for (const char* flag : {"singleGate", "deactivateGate", "singleGateLeft", "rewardedGate"})
                c.Optional(s, sw, flag, json::value_t::boolean);
            c.Optional(s, sw, "positionZOffset", json::value_t::number_float);
            const bool single = s.value("singleGate", false);
            const bool off = s.value("deactivateGate", false);
            const bool rewarded = s.value("rewardedGate", false);
            auto gate = [&](const char* typeKey, const char* indexKey) {
                const json* t = c.Field(s, sw, typeKey, json::value_t::string);
                const json* idx = c.Field(s, sw, indexKey, json::value_t::number_integer);
                if (!t || !idx) return;
                const int type = TypeIndex(*t);
                if (type < 0) {
                    c.Fail(sw + "." + typeKey,
                           fmt::format("\"{}\" is not a part kind", t->get<std::string>()));
                    return;
                }
                const size_t n = tuning[kTuneLists[type]].size();
                if (idx->get<int>() < 0 || idx->get<size_t>() >= n)
                    c.Fail(sw + "." + indexKey,
                           fmt::format("{} is beyond {} ({} entries)", idx->get<int>(), kTuneLists[type], n));
            };
            if (off || rewarded) continue;
            if (single) {
                gate("singleGateType", "singleGateIndex");
            } else {
                gate("leftGateType", "leftGateIndex");
                gate("rightGateType", "rightGateIndex");
            }
        }
        const double length = trackLength[*target];
        for (const char* list : {"nosPositionList", "brickWallPositionList"}) {
            const json* items = c.Field(r, where, list, json::value_t::array);
            for (size_t k = 0; items && k < items->size() && c.ok(); ++k) {
                const json& p = (*items)[k];
                const std::string pw = fmt::format("{}.{}[{}]", where, list, k);
                if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
                    c.Fail(pw, "must be two numbers: sideways offset, distance");
                else if (p[1].get<double>() < 0 || p[1].get<double>() > length)
                    c.Fail(pw, fmt::format("distance {} is off the track ({:.0f} m)", p[1].get<double>(),
                                           length));
            }
        }
        for (const auto& [flag, range] : {std::pair{"hasDriftSection", "driftStartEndPositions"},
                                          std::pair{"hasMoneyCollectSection", "moneyStartEndPositions"}}) {
            const json* has = c.Optional(r, where, flag, json::value_t::boolean);
            if (!has || !has->get<bool>() || !c.Vec2(r, where, range)) continue;
            const double a = r[range][0].get<double>(), b = r[range][1].get<double>();
            if (!(a < b) || a < 0 || b > length)
                c.Fail(where + "." + range,
                       fmt::format("must run forward within the track ({:.0f} m)", length));
            if (std::string(range) == "moneyStartEndPositions" && c.ok()) {
                const int rows = static_cast<int>(std::floor((b - a - 6) / 3)) + 1;
                if (rows * 4 > poolCount)
                    c.Fail(where + "." + range,
                           fmt::format("needs {} coins but economy.json moneyPoolCount is {}", rows * 4,
                                       poolCount));
            }
        }
    }
    return c.fault();
}

std::optional<std::string> CheckEconomy(const json& economy) {
    Checker c("economy.json");
    c.Field(economy, "", "money", json::value_t::number_float);
    if (const json* pool = c.Field(economy, "", "moneyPoolCount", json::value_t::number_integer);
        pool && pool->get<int>() < 4)
        c.Fail("moneyPoolCount", "must hold at least one row of four coins");
    const json* upgrades = c.Field(economy, "", "upgrades", json::value_t::object);
    for (const char* u : {"moneyUpgrade", "topSpeedUpgrade", "handlingUpgrade", "accelerationUpgrade"}) {
        if (!c.ok()) break;
        const json* up = c.Field(*upgrades, "upgrades", u, json::value_t::object);
        if (!up) break;
        const std::string where = std::string("upgrades.") + u;
        c.Field(*up, where, "upgradeName", json::value_t::string);
        c.Field(*up, where, "upgradeIcon", json::value_t::string);
        c.Field(*up, where, "initialAmount", json::value_t::number_float);
        c.Field(*up, where, "amountToIncrease", json::value_t::number_float);
        c.Field(*up, where, "costIncreaseMultiplier", json::value_t::number_float);
        c.Field(*up, where, "amountPrefix", json::value_t::string);
        if (const json* costs = c.Field(*up, where, "upgradeCostList", json::value_t::array)) {
            if (costs->empty()) c.Fail(where + ".upgradeCostList", "needs at least one cost");
            for (size_t i = 0; i < costs->size() && c.ok(); ++i)
                if (!(*costs)[i].is_number() || (*costs)[i].get<double>() < 0)
                    c.Fail(fmt::format("{}.upgradeCostList[{}]", where, i), "must be a cost of at least 0");
        }
    }
    return c.fault();
}

std::optional<std::string> CheckTexts(const json& texts) {
    Checker c("texts.json");
    for (const char* list : {"WinTexts", "LoseTexts"}) {
        const json* lines = c.Field(texts, "", list, json::value_t::array);
        if (lines && lines->empty()) c.Fail(list, "needs at least one line");
        for (size_t i = 0; lines && i < lines->size() && c.ok(); ++i)
            if (!(*lines)[i].is_string()) c.Fail(fmt::format("{}[{}]", list, i), "must be a string");
    }
    return c.fault();
}

}  // namespace

std::optional<std::string> CheckContent(const Content& content) {
    if (auto e = CheckTuning(content.tuning)) return e;
    if (auto e = CheckCars(content.cars)) return e;
    if (auto e = CheckEconomy(content.economy)) return e;
    if (auto e = CheckLevels(content.levels, content.tuning, content.economy, content.cars)) return e;
    if (auto e = CheckTexts(content.texts)) return e;
    return std::nullopt;
}

// models.json reads and holds every car model and city the other files name.
std::optional<std::string> CheckModels(const std::string& path, const Content& content) {
    engine::ModelLibrary models;
    engine::Console::Take();
    if (!models.LoadFile(path)) {
        auto lines = engine::Console::Take();
        return lines.empty() ? std::string("models.json: cannot be read") : lines.back();
    }
    const json& templates = content.cars["carTemplates"];
    for (size_t i = 0; i < templates.size(); ++i) {
        const std::string car = templates[i]["CarSelection"].get<std::string>();
        if (!models.Has(car))
            return fmt::format("cars.json: carTemplates[{}].CarSelection: models.json has no car \"{}\"", i,
                               car);
    }
    const json& cities = content.levels["cities"];
    for (size_t i = 0; i < cities.size(); ++i) {
        const std::string city = cities[i]["name"].get<std::string>();
        if (!models.Has(city))
            return fmt::format("levels.json: cities[{}].name: models.json has no city \"{}\"", i, city);
    }
    return std::nullopt;
}

std::optional<std::string> LoadContent(const std::string& dir, Content& out) {
    const std::pair<const char*, json*> files[] = {{"tuning.json", &out.tuning},
                                                   {"cars.json", &out.cars},
                                                   {"levels.json", &out.levels},
                                                   {"economy.json", &out.economy},
                                                   {"texts.json", &out.texts}};
    for (const auto& [name, target] : files) {
        auto text = engine::ReadTextFile(dir + "/" + name);
        if (!text) return std::string(name) + ": cannot be read from " + dir;
        json parsed = json::parse(*text, nullptr, false);
        if (parsed.is_discarded() || !parsed.is_object()) return std::string(name) + ": is not a JSON object";
        *target = std::move(parsed);
    }
    if (auto error = CheckContent(out)) return error;
    return CheckModels(dir + "/models.json", out);
}

}  // namespace game
