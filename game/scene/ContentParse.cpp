// The content files turned into records. Only the shape is checked here (a field missing, of the
// wrong type, a name that means nothing); the rules between records are CheckContent's.
#include <fmt/format.h>
#include <type_traits>

#include "engine/config/Settings.h"
#include "engine/core/JsonDepth.h"
#include "game/assets/GameModelLibrary.h"
#include "game/scene/Content.h"
#include "game/scene/ContentChecker.h"

namespace game {
using nlohmann::json;

namespace {

using Kind = json::value_t;

engine::Color ColorOf(const json& c) {
    return {c[0].get<float>(), c[1].get<float>(), c[2].get<float>(), c[3].get<float>()};
}

engine::Vector2 Vector2Of(const json& v) { return {v[0].get<float>(), v[1].get<float>()}; }

std::optional<TuneType> TuneTypeNamed(const std::string& name) {
    for (int i = 0; i < kTuneTypeCount; ++i)
        if (name == TuneTypeName(static_cast<TuneType>(i))) return static_cast<TuneType>(i);
    return std::nullopt;
}

std::optional<PodiumCars> CarNamed(const std::string& name) {
    for (int i = 0; i < kPodiumCarsCount; ++i)
        if (name == kPodiumCarsNames[static_cast<size_t>(i)]) return static_cast<PodiumCars>(i);
    return std::nullopt;
}

// A colour field: the record keeps its default when the field is faulty (the fault is kept).
void ReadColor(ContentChecker& c, const json& record, const std::string& where, const char* key,
               engine::Color& out, bool optional = false) {
    const json* v =
        optional ? c.Optional(record, where, key, Kind::array) : c.Field(record, where, key, Kind::array);
    if (v && c.ColorValue(*v, where + (where.empty() ? "" : ".") + key)) out = ColorOf(*v);
}

// A number or flag field of the record's own type.
template <class T>
void ReadValue(ContentChecker& c, const json& record, const std::string& where, const char* key, T& out) {
    const Kind kind = std::is_same_v<T, bool> ? Kind::boolean
                      : std::is_integral_v<T> ? Kind::number_integer
                                              : Kind::number_float;
    if (const json* v = c.Field(record, where, key, kind)) out = v->get<T>();
}

void ReadString(ContentChecker& c, const json& record, const std::string& where, const char* key,
                std::string& out) {
    if (const json* v = c.Field(record, where, key, Kind::string)) out = v->get<std::string>();
}

void ParseTuning(const json& file, TuningContent& out, ContentChecker& c) {
    for (int k = 0; k < kTuneTypeCount && c.ok(); ++k) {
        const TuneType kind = static_cast<TuneType>(k);
        const std::string list(TuneListKey(kind));
        const json* entries = c.Field(file, "", list.c_str(), Kind::array);
        for (size_t i = 0; entries && i < entries->size() && c.ok(); ++i) {
            const json& e = (*entries)[i];
            const std::string where = fmt::format("{}[{}]", list, i);
            Tune t;
            ReadValue(c, e, where, "index", t.index);
            ReadString(c, e, where, "icon", t.icon);
            ReadValue(c, e, where, "powerIncrease", t.powerIncrease);
            if (const json* name = c.Field(e, where, "type", Kind::string)) {
                const auto type = TuneTypeNamed(*name);
                if (type != kind)
                    c.Fail(where + ".type",
                           fmt::format("\"{}\" does not belong in {}", name->get<std::string>(), list));
            }
            t.type = kind;
            ReadColor(c, e, where, "color", t.color, true);
            out.List(kind).push_back(t);
        }
    }
    if (const json* g = c.Field(file, "", "gateGroup", Kind::object)) {
        GateGroupColors& colors = out.gateGroup;
        const std::pair<const char*, engine::Color*> keys[] = {
            {"bestColor", &colors.bestColor},
            {"goodColor", &colors.goodColor},
            {"badColor", &colors.badColor},
            {"neutralColor", &colors.neutralColor},
            {"rewardedColor", &colors.rewardedColor},
            {"rewardedHeaderTextColor", &colors.rewardedHeaderTextColor},
            {"rewardedGateMaterialColor", &colors.rewardedGateMaterialColor}};
        for (const auto& [key, color] : keys) ReadColor(c, *g, "gateGroup", key, *color);
    }
    if (const json* car = c.Field(file, "", "carTuning", Kind::object)) {
        CarTuningSettings& s = out.carTuning;
        ReadValue(c, *car, "carTuning", "vibratoVal", s.vibratoVal);
        ReadValue(c, *car, "carTuning", "elasticity", s.elasticity);
        ReadValue(c, *car, "carTuning", "time", s.time);
        ReadValue(c, *car, "carTuning", "bounceMultiplier", s.bounceMultiplier);
        ReadValue(c, *car, "carTuning", "flyTextCount", s.flyTextCount);
        ReadValue(c, *car, "carTuning", "flyTime", s.flyTime);
        ReadValue(c, *car, "carTuning", "flyDistance", s.flyDistance);
    }
}

// A car model field; an unknown name is a fault.
void ReadCar(ContentChecker& c, const json& record, const std::string& where, PodiumCars& out) {
    const json* name = c.Field(record, where, "CarSelection", Kind::string);
    if (!name) return;
    if (const auto car = CarNamed(*name))
        out = *car;
    else
        c.Fail(where + ".CarSelection", fmt::format("\"{}\" is not a car model", name->get<std::string>()));
}

void ParseCars(const json& file, CarsContent& out, ContentChecker& c) {
    ReadValue(c, file, "", "MoveDistance", out.MoveDistance);
    const json* podiums = c.Field(file, "", "podiums", Kind::array);
    const json* templates = c.Field(file, "", "carTemplates", Kind::array);
    if (!c.ok()) return;
    for (size_t i = 0; i < podiums->size() && c.ok(); ++i) {
        const std::string where = fmt::format("podiums[{}]", i);
        PodiumRecord& p = out.podiums.emplace_back();
        ReadCar(c, (*podiums)[i], where, p.CarSelection);
        ReadValue(c, (*podiums)[i], where, "price", p.price);
    }
    for (size_t i = 0; i < templates->size() && c.ok(); ++i) {
        const std::string where = fmt::format("carTemplates[{}]", i);
        const json& t = (*templates)[i];
        CarTemplate& car = out.carTemplates.emplace_back();
        ReadString(c, t, where, "prefab", car.prefab);
        ReadValue(c, t, where, "movementSpeed", car.movementSpeed);
        ReadValue(c, t, where, "sideMovementSpeed", car.sideMovementSpeed);
        ReadValue(c, t, where, "rotateSpeed", car.rotateSpeed);
        ReadValue(c, t, where, "wheelRotateSpeed", car.wheelRotateSpeed);
        ReadValue(c, t, where, "vehicleBodyRotateSpeed", car.vehicleBodyRotateSpeed);
        ReadColor(c, t, where, "bodyColor", car.bodyColor);
        ReadCar(c, t, where, car.CarSelection);
        const std::pair<const char*, int*> initial[] = {
            {"initialSpoiler", &car.initialSpoiler}, {"initialEngine", &car.initialEngine},
            {"initialExhaust", &car.initialExhaust}, {"initialRims", &car.initialRims},
            {"initialColor", &car.initialColor},     {"initialWindow", &car.initialWindow},
            {"initialCoating", &car.initialCoating}};
        for (const auto& [key, field] : initial)
            if (const json* v = c.Optional(t, where, key, Kind::number_integer)) *field = v->get<int>();
    }
    if (const json* offers = c.Field(file, "", "offerableIndexes", Kind::array)) {
        for (size_t i = 0; i < offers->size() && c.ok(); ++i) {
            const json& k = (*offers)[i];
            if (!k.is_number_integer())
                c.Fail(fmt::format("offerableIndexes[{}]", i),
                       fmt::format("must name an unlockable car from 0 to {}", out.podiums.size() - 2));
            else
                out.offerableIndexes.push_back(k.get<int>());
        }
    }
}

// A gate's kind and catalogue position; required says whether the slot must name them.
void ParseGate(ContentChecker& c, const json& s, const std::string& where, const char* typeKey,
               const char* indexKey, bool required, TuneType& type, int& index) {
    const json* t =
        required ? c.Field(s, where, typeKey, Kind::string) : c.Optional(s, where, typeKey, Kind::string);
    const json* idx = required ? c.Field(s, where, indexKey, Kind::number_integer)
                               : c.Optional(s, where, indexKey, Kind::number_integer);
    if (t) {
        if (const auto kind = TuneTypeNamed(*t))
            type = *kind;
        else
            c.Fail(where + "." + typeKey, fmt::format("\"{}\" is not a part kind", t->get<std::string>()));
    }
    if (idx) index = idx->get<int>();
}

LevelSettings ParseSlot(ContentChecker& c, const json& s, const std::string& where) {
    LevelSettings l;
    const std::pair<const char*, bool*> flags[] = {{"singleGate", &l.singleGate},
                                                   {"deactivateGate", &l.deactivateGate},
                                                   {"singleGateLeft", &l.singleGateLeft},
                                                   {"rewardedGate", &l.rewardedGate}};
    for (const auto& [key, flag] : flags)
        if (const json* v = c.Optional(s, where, key, Kind::boolean)) *flag = v->get<bool>();
    if (const json* v = c.Optional(s, where, "positionZOffset", Kind::number_float))
        l.positionZOffset = v->get<float>();
    if (const json* v = c.Optional(s, where, "positionOnSpline", Kind::number_float))
        l.positionOnSpline = v->get<float>();
    // A slot without a gate, or with the rewarded gate, need name no catalogue entry; what it
    // names is still read (the rewarded gate takes its power from its own entry).
    const bool named = !l.deactivateGate && !l.rewardedGate;
    ParseGate(c, s, where, "singleGateType", "singleGateIndex", named && l.singleGate, l.singleGateType,
              l.singleGateIndex);
    ParseGate(c, s, where, "leftGateType", "leftGateIndex", named && !l.singleGate, l.leftGateType,
              l.leftGateIndex);
    ParseGate(c, s, where, "rightGateType", "rightGateIndex", named && !l.singleGate, l.rightGateType,
              l.rightGateIndex);
    return l;
}

void ParsePositions(ContentChecker& c, const json& r, const std::string& where, const char* list,
                    std::vector<engine::Vector2>& out) {
    const json* items = c.Field(r, where, list, Kind::array);
    for (size_t k = 0; items && k < items->size() && c.ok(); ++k) {
        const json& p = (*items)[k];
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
            c.Fail(fmt::format("{}.{}[{}]", where, list, k),
                   "must be two numbers: sideways offset, distance");
        else
            out.push_back(Vector2Of(p));
    }
}

// A section flag and its start and end distances, read only when the flag is set.
void ParseSection(ContentChecker& c, const json& r, const std::string& where, const char* flag,
                  const char* range, bool& has, engine::Vector2& out) {
    const json* v = c.Optional(r, where, flag, Kind::boolean);
    has = v && v->get<bool>();
    if (has && c.Vec2(r, where, range)) out = Vector2Of(r[range]);
}

LevelData ParseRecord(ContentChecker& c, const json& r, const std::string& where) {
    LevelData d;
    ReadString(c, r, where, "targetLevelPrefab", d.targetLevelPrefab);
    const json* settings = c.Field(r, where, "levelSettings", Kind::array);
    for (size_t k = 0; settings && k < settings->size() && c.ok(); ++k)
        d.levelSettings.push_back(
            ParseSlot(c, (*settings)[k], fmt::format("{}.levelSettings[{}]", where, k)));
    ParsePositions(c, r, where, "nosPositionList", d.nosPositionList);
    ParsePositions(c, r, where, "brickWallPositionList", d.brickWallPositionList);
    ParseSection(c, r, where, "hasDriftSection", "driftStartEndPositions", d.hasDriftSection,
                 d.driftStartEndPositions);
    ParseSection(c, r, where, "hasMoneyCollectSection", "moneyStartEndPositions", d.hasMoneyCollectSection,
                 d.moneyStartEndPositions);
    return d;
}

void ParseLevels(const json& file, LevelsContent& out, ContentChecker& c) {
    const json* templates = c.Field(file, "", "templates", Kind::array);
    const json* records = c.Field(file, "", "levelData", Kind::array);
    const json* cities = c.Field(file, "", "cities", Kind::array);
    ReadValue(c, file, "", "forceDebugLevel", out.forceDebugLevel);
    ReadValue(c, file, "", "debugLevelIndex", out.debugLevelIndex);
    ReadValue(c, file, "", "debugCarIndex", out.debugCarIndex);
    if (!c.ok()) return;
    for (size_t i = 0; i < templates->size() && c.ok(); ++i) {
        const std::string where = fmt::format("templates[{}]", i);
        LevelTemplate& t = out.templates.emplace_back();
        ReadString(c, (*templates)[i], where, "name", t.name);
        const json* track = c.Field((*templates)[i], where, "track", Kind::array);
        for (size_t p = 0; track && p < track->size() && c.ok(); ++p) {
            const json& pt = (*track)[p];
            if (!pt.is_array() || pt.size() != 3 || !pt[0].is_number() || !pt[1].is_number() ||
                !pt[2].is_number())
                c.Fail(fmt::format("{}.track[{}]", where, p), "must be three numbers x, y, z");
            else
                t.track.push_back({pt[0].get<float>(), pt[1].get<float>(), pt[2].get<float>()});
        }
    }
    for (size_t i = 0; i < cities->size() && c.ok(); ++i) {
        const std::string where = fmt::format("cities[{}]", i);
        City& city = out.cities.emplace_back();
        ReadString(c, (*cities)[i], where, "name", city.name);
        ReadColor(c, (*cities)[i], where, "skyColor", city.skyColor);
    }
    for (size_t i = 0; i < records->size() && c.ok(); ++i)
        out.levelData.push_back(ParseRecord(c, (*records)[i], fmt::format("levelData[{}]", i)));
}

void ParseUpgrade(ContentChecker& c, const json& up, const std::string& where, UpgradeRecord& out) {
    ReadString(c, up, where, "upgradeName", out.upgradeName);
    ReadString(c, up, where, "upgradeIcon", out.upgradeIcon);
    ReadValue(c, up, where, "initialAmount", out.initialAmount);
    ReadValue(c, up, where, "amountToIncrease", out.amountToIncrease);
    ReadValue(c, up, where, "costIncreaseMultiplier", out.costIncreaseMultiplier);
    ReadString(c, up, where, "amountPrefix", out.amountPrefix);
    const json* costs = c.Field(up, where, "upgradeCostList", Kind::array);
    for (size_t i = 0; costs && i < costs->size() && c.ok(); ++i) {
        if (!(*costs)[i].is_number())
            c.Fail(fmt::format("{}.upgradeCostList[{}]", where, i), "must be a cost of at least 0");
        else
            out.upgradeCostList.push_back((*costs)[i].get<float>());
    }
}

void ParseEconomy(const json& file, EconomyContent& out, ContentChecker& c) {
    ReadValue(c, file, "", "money", out.money);
    ReadValue(c, file, "", "moneyPoolCount", out.moneyPoolCount);
    const json* upgrades = c.Field(file, "", "upgrades", Kind::object);
    const std::pair<const char*, UpgradeRecord*> kinds[] = {
        {"moneyUpgrade", &out.moneyUpgrade},
        {"topSpeedUpgrade", &out.topSpeedUpgrade},
        {"handlingUpgrade", &out.handlingUpgrade},
        {"accelerationUpgrade", &out.accelerationUpgrade}};
    for (const auto& [key, record] : kinds) {
        if (!c.ok()) break;
        if (const json* up = c.Field(*upgrades, "upgrades", key, Kind::object))
            ParseUpgrade(c, *up, std::string("upgrades.") + key, *record);
    }
}

void ParseTexts(const json& file, TextsContent& out, ContentChecker& c) {
    for (const auto& [list, lines] :
         {std::pair{"WinTexts", &out.WinTexts}, std::pair{"LoseTexts", &out.LoseTexts}}) {
        const json* items = c.Field(file, "", list, Kind::array);
        for (size_t i = 0; items && i < items->size() && c.ok(); ++i) {
            if (!(*items)[i].is_string())
                c.Fail(fmt::format("{}[{}]", list, i), "must be a string");
            else
                lines->push_back((*items)[i].get<std::string>());
        }
    }
}

}  // namespace

std::optional<std::string> ReadContentFiles(const std::string& dir, ContentFiles& out) {
    const std::pair<const char*, json*> files[] = {
        {"tuning.json", &out.tuning},   {"cars.json", &out.cars},   {"levels.json", &out.levels},
        {"economy.json", &out.economy}, {"texts.json", &out.texts}, {"dragrace.json", &out.dragRace}};
    for (const auto& [name, target] : files) {
        auto text = engine::ReadTextFile(dir + "/" + name);
        if (!text) return std::string(name) + ": cannot be read from " + dir;
        std::string why;
        json parsed = engine::ParseJson<json>(*text, &why);
        if (parsed.is_discarded() && why != "not valid JSON") return std::string(name) + ": is " + why;
        if (parsed.is_discarded() || !parsed.is_object()) return std::string(name) + ": is not a JSON object";
        *target = std::move(parsed);
    }
    return std::nullopt;
}

std::optional<std::string> ParseContent(const ContentFiles& files, Content& out) {
    out = Content{};
    ContentChecker tuning("tuning.json"), cars("cars.json"), levels("levels.json"), economy("economy.json"),
        texts("texts.json"), dragRace("dragrace.json");
    tuning.Numbers(files.tuning);
    cars.Numbers(files.cars);
    economy.Numbers(files.economy);
    levels.Numbers(files.levels);
    texts.Numbers(files.texts);
    dragRace.Numbers(files.dragRace);
    if (!dragRace.ok()) return dragRace.fault();
    ParseTuning(files.tuning, out.tuning, tuning);
    ParseCars(files.cars, out.cars, cars);
    ParseEconomy(files.economy, out.economy, economy);
    ParseLevels(files.levels, out.levels, levels);
    ParseTexts(files.texts, out.texts, texts);
    for (const ContentChecker* c : {&tuning, &cars, &economy, &levels, &texts})
        if (!c->ok()) return c->fault();
    if (auto e = ReadRewardContent(files.economy, out.rewardMultiplier)) return e;
    if (auto e = CheckContent(out)) return e;
    // The opponents mirror the podiums, so they are read once the podiums are known good.
    DragRaceContentRefs refs;
    for (const PodiumRecord& podium : out.cars.podiums) {
        refs.podiumModels.emplace_back(PodiumCarsName(podium.CarSelection));
        refs.podiumTiers.emplace_back(PodiumCarsTier(podium.CarSelection));
    }
    refs.rims = refs.engines = refs.exhausts = refs.spoilers = GameModelLibrary::kPartCount;
    return ParseDragRaceContent(files.dragRace, refs, out.dragRace);
}

}  // namespace game
