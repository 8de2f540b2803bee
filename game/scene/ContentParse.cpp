// The content files turned into records. Only the shape is checked here (a field missing, of the
// wrong type, a name that means nothing); the rules between records are CheckContent's.
#include <fmt/format.h>

#include "engine/config/Settings.h"
#include "engine/core/JsonReader.h"
#include "game/assets/GameModelLibrary.h"
#include "game/scene/Content.h"
#include "game/scene/ContentChecker.h"

namespace game {
using nlohmann::json;

namespace {

using Node = ContentNode;

// Compares the name with TuneTypeName of each value in turn, so the accepted spellings are exactly
// the ones that function returns. This needs the enum values to run from 0 to kTuneTypeCount - 1
// without gaps. The match is case sensitive, and an unknown name gives nullopt for the caller to
// turn into a fault.
std::optional<TuneType> TuneTypeNamed(const std::string& name) {
    for (int i = 0; i < kTuneTypeCount; ++i)
        if (name == TuneTypeName(static_cast<TuneType>(i))) return static_cast<TuneType>(i);
    return std::nullopt;
}

// The position in kPodiumCarsNames is taken as the enum value, so that table has to stay in the
// order of PodiumCars. An unknown name gives nullopt, which ReadCar reports on the field.
std::optional<PodiumCars> CarNamed(const std::string& name) {
    for (int i = 0; i < kPodiumCarsCount; ++i)
        if (name == kPodiumCarsNames[static_cast<size_t>(i)]) return static_cast<PodiumCars>(i);
    return std::nullopt;
}

// A colour field: the record keeps its default when the field is faulty (the fault is kept).
void ReadColor(const Node& field, engine::Color& out) { field.Array().ReadColor(out); }

// Reads one list per part kind, with the key taken from TuneListKey, then the gate colours and the
// car's bounce values. Faults are not returned from here: they stay with the checker behind the
// node, and ParseContent asks for them once the files have been walked.
void ParseTuning(const Node& file, TuningContent& out) {
    for (int k = 0; k < kTuneTypeCount && file; ++k) {
        const TuneType kind = static_cast<TuneType>(k);
        const std::string list(TuneListKey(kind));
        file.Field(list).Array().Each([&](const Node& e) {
            Tune t;
            e.Field("index").Read(t.index);
            e.Field("icon").Read(t.icon);
            e.Field("powerIncrease").Read(t.powerIncrease);
            std::string name;
            // The name is compared only if it could be read. An unknown name gives nullopt, which
            // is unequal to any kind, so it fails here in the same way as a known kind standing in
            // the wrong list.
            if (e.Field("type").Read(name) && TuneTypeNamed(name) != kind)
                e.Field("type").Fail(fmt::format("\"{}\" does not belong in {}", name, list));
            // The kind comes from the list and not from the text, so a stored record's type agrees
            // with the list that holds it.
            t.type = kind;
            ReadColor(e.Optional("color"), t.color);
            out.List(kind).push_back(t);
        });
    }
    if (const Node g = file.Field("gateGroup").Object()) {
        GateGroupColors& colors = out.gateGroup;
        // Pairs each JSON key with the field it fills, so a new colour needs one more row here and
        // one more member. The keys are required, as the loop below uses Field and not Optional.
        const std::pair<const char*, engine::Color*> keys[] = {
            {"bestColor", &colors.bestColor},
            {"goodColor", &colors.goodColor},
            {"badColor", &colors.badColor},
            {"neutralColor", &colors.neutralColor},
            {"rewardedColor", &colors.rewardedColor},
            {"rewardedHeaderTextColor", &colors.rewardedHeaderTextColor},
            {"rewardedGateMaterialColor", &colors.rewardedGateMaterialColor}};
        for (const auto& [key, color] : keys) ReadColor(g.Field(key), *color);
    }
    if (const Node car = file.Field("carTuning").Object()) {
        CarTuningSettings& s = out.carTuning;
        car.Field("vibratoVal").Read(s.vibratoVal);
        car.Field("elasticity").Read(s.elasticity);
        car.Field("time").Read(s.time);
        car.Field("bounceMultiplier").Read(s.bounceMultiplier);
        car.Field("flyTextCount").Read(s.flyTextCount);
        car.Field("flyTime").Read(s.flyTime);
        car.Field("flyDistance").Read(s.flyDistance);
    }
}

// A car model field; an unknown name is a fault.
void ReadCar(const Node& record, PodiumCars& out) {
    // The node is kept so that an unknown name is reported on the field itself and not on the
    // record around it.
    const Node field = record.Field("CarSelection");
    std::string name;
    // Without a readable name the record keeps its default car.
    if (!field.Read(name)) return;
    if (const auto car = CarNamed(name))
        out = *car;
    else
        field.Fail(fmt::format("\"{}\" is not a car model", name));
}

// Podiums are read before offerableIndexes because the message for a bad index quotes the podium
// count.
void ParseCars(const Node& file, CarsContent& out) {
    file.Field("MoveDistance").Read(out.MoveDistance);
    const Node podiums = file.Field("podiums").Array();
    const Node templates = file.Field("carTemplates").Array();
    // Both lists must be there before either is filled; otherwise nothing beyond MoveDistance is
    // read.
    if (!podiums || !templates) return;
    podiums.Each([&](const Node& p) {
        // The record is added before its fields are read, so its position matches the entry's
        // position in the file even if a field is faulty. The reference stays valid because
        // nothing else is added to the list inside this callback.
        PodiumRecord& podium = out.podiums.emplace_back();
        ReadCar(p, podium.CarSelection);
        p.Field("price").Read(podium.price);
    });
    templates.Each([&](const Node& t) {
        CarTemplate& car = out.carTemplates.emplace_back();
        t.Field("prefab").Read(car.prefab);
        t.Field("movementSpeed").Read(car.movementSpeed);
        t.Field("sideMovementSpeed").Read(car.sideMovementSpeed);
        t.Field("rotateSpeed").Read(car.rotateSpeed);
        t.Field("wheelRotateSpeed").Read(car.wheelRotateSpeed);
        t.Field("vehicleBodyRotateSpeed").Read(car.vehicleBodyRotateSpeed);
        ReadColor(t.Field("bodyColor"), car.bodyColor);
        ReadCar(t, car.CarSelection);
        // The parts a template starts with may be left out of the file; a missing key leaves the
        // default of CarTemplate.
        const std::pair<const char*, int*> initial[] = {
            {"initialSpoiler", &car.initialSpoiler}, {"initialEngine", &car.initialEngine},
            {"initialExhaust", &car.initialExhaust}, {"initialRims", &car.initialRims},
            {"initialColor", &car.initialColor},     {"initialWindow", &car.initialWindow},
            {"initialCoating", &car.initialCoating}};
        for (const auto& [key, field] : initial) t.Optional(key).Read(*field);
    });
    file.Field("offerableIndexes").Array().Each([&](const Node& k) {
        int index = 0;
        // The last podium is left out of the range in the message: with 10 podiums it says "from 0
        // to 8". An entry that cannot be read is not added.
        if (k.Read(index, fmt::format("must name an unlockable car from 0 to {}", out.podiums.size() - 2)))
            out.offerableIndexes.push_back(index);
    });
}

// A gate's kind and catalogue position; required says whether the slot must name them.
void ParseGate(const Node& s, const char* typeKey, const char* indexKey, bool required, TuneType& type,
               int& index) {
    // Field and Optional differ in what a missing key means: the first demands it, the second lets
    // it be absent. The same choice is made for the index below.
    const Node t = required ? s.Field(typeKey) : s.Optional(typeKey);
    std::string name;
    // The result is kept and not acted on yet, so that the index is read even when the slot names
    // no kind. Returning here would drop an index that stands alone.
    const bool named = t.Read(name);
    (required ? s.Field(indexKey) : s.Optional(indexKey)).Read(index);
    if (!named) return;
    if (const auto kind = TuneTypeNamed(name))
        type = *kind;
    else
        t.Fail(fmt::format("\"{}\" is not a part kind", name));
}

// The four flags are read first because they decide which of the three gates below must be named.
// The gates that are not required are read as optional, so what the file says about them still
// reaches the record.
LevelSettings ParseSlot(const Node& s) {
    LevelSettings l;
    const std::pair<const char*, bool*> flags[] = {{"singleGate", &l.singleGate},
                                                   {"deactivateGate", &l.deactivateGate},
                                                   {"singleGateLeft", &l.singleGateLeft},
                                                   {"rewardedGate", &l.rewardedGate}};
    for (const auto& [key, flag] : flags) s.Optional(key).Read(*flag);
    s.Optional("positionZOffset").Read(l.positionZOffset);
    s.Optional("positionOnSpline").Read(l.positionOnSpline);
    // A slot without a gate, or with the rewarded gate, need name no catalogue entry; what it
    // names is still read (the rewarded gate takes its power from its own entry).
    const bool named = !l.deactivateGate && !l.rewardedGate;
    // With singleGate set, only the single gate must be named; without it, the left and right
    // gates must be. A deactivated or rewarded slot makes named false, and then none of the three
    // is required.
    ParseGate(s, "singleGateType", "singleGateIndex", named && l.singleGate, l.singleGateType,
              l.singleGateIndex);
    ParseGate(s, "leftGateType", "leftGateIndex", named && !l.singleGate, l.leftGateType, l.leftGateIndex);
    ParseGate(s, "rightGateType", "rightGateIndex", named && !l.singleGate, l.rightGateType,
              l.rightGateIndex);
    return l;
}

// Appends the pairs in file order. A pair that is not two numbers is left out, and its fault stays
// with the checker.
void ParsePositions(const Node& list, std::vector<engine::Vector2>& out) {
    list.Array().Each([&](const Node& p) {
        float v[2];
        if (p.Numbers(v, 2, "must be two numbers: sideways offset, distance")) out.push_back({v[0], v[1]});
    });
}

// A section flag and its start and end distances, read only when the flag is set.
void ParseSection(const Node& r, const char* flag, const char* range, bool& has, engine::Vector2& out) {
    // Cleared first, so a missing or unreadable flag means no section, whatever the caller's
    // record held before.
    has = false;
    r.Optional(flag).Read(has);
    float v[2];
    // The flag is tested first, so a record without the section may leave the range out. With the
    // flag set the range becomes a required field, and out changes only when both numbers were
    // read.
    if (has && r.Field(range).Array().Numbers(v, 2, "must be two numbers")) out = {v[0], v[1]};
}

// Builds one level's record by value; ParseLevels appends it even when a field was faulty, since
// ParseContent refuses the whole content on a fault.
LevelData ParseRecord(const Node& r) {
    LevelData d;
    r.Field("targetLevelPrefab").Read(d.targetLevelPrefab);
    // Slots are kept in file order, one LevelSettings per entry.
    r.Field("levelSettings").Array().Each([&](const Node& slot) {
        d.levelSettings.push_back(ParseSlot(slot));
    });
    ParsePositions(r.Field("nosPositionList"), d.nosPositionList);
    ParsePositions(r.Field("brickWallPositionList"), d.brickWallPositionList);
    ParseSection(r, "hasDriftSection", "driftStartEndPositions", d.hasDriftSection, d.driftStartEndPositions);
    ParseSection(r, "hasMoneyCollectSection", "moneyStartEndPositions", d.hasMoneyCollectSection,
                 d.moneyStartEndPositions);
    return d;
}

// Levels are made of three separate lists: templates with their track points, cities, and the
// records that name a template by targetLevelPrefab. Whether such a name exists is not looked at
// here.
void ParseLevels(const Node& file, LevelsContent& out) {
    const Node templates = file.Field("templates").Array();
    const Node records = file.Field("levelData").Array();
    const Node cities = file.Field("cities").Array();
    file.Field("forceDebugLevel").Read(out.forceDebugLevel);
    file.Field("debugLevelIndex").Read(out.debugLevelIndex);
    file.Field("debugCarIndex").Read(out.debugCarIndex);
    templates.Each([&](const Node& t) {
        LevelTemplate& level = out.templates.emplace_back();
        t.Field("name").Read(level.name);
        t.Field("track").Array().Each([&](const Node& point) {
            float p[3];
            // A point is added only when all three numbers were read, so the track holds no
            // half-filled points.
            if (point.Numbers(p, 3, "must be three numbers x, y, z"))
                level.track.push_back({p[0], p[1], p[2]});
        });
    });
    cities.Each([&](const Node& c) {
        City& city = out.cities.emplace_back();
        c.Field("name").Read(city.name);
        ReadColor(c.Field("skyColor"), city.skyColor);
    });
    records.Each([&](const Node& r) { out.levelData.push_back(ParseRecord(r)); });
}

// Fills one upgrade in place. Costs are appended in file order, so the position in upgradeCostList
// is the position in the file.
void ParseUpgrade(const Node& up, UpgradeRecord& out) {
    up.Field("upgradeName").Read(out.upgradeName);
    up.Field("upgradeIcon").Read(out.upgradeIcon);
    up.Field("initialAmount").Read(out.initialAmount);
    up.Field("amountToIncrease").Read(out.amountToIncrease);
    up.Field("costIncreaseMultiplier").Read(out.costIncreaseMultiplier);
    up.Field("amountPrefix").Read(out.amountPrefix);
    up.Field("upgradeCostList").Array().Each([&](const Node& cost) {
        float v = 0;
        if (cost.Read(v, "must be a cost of at least 0")) out.upgradeCostList.push_back(v);
    });
}

void ParseEconomy(const Node& file, EconomyContent& out) {
    file.Field("money").Read(out.money);
    file.Field("moneyPoolCount").Read(out.moneyPoolCount);
    const Node upgrades = file.Field("upgrades").Object();
    // The four upgrades share one layout, so a table of key and target lets ParseUpgrade serve
    // them all.
    const std::pair<const char*, UpgradeRecord*> kinds[] = {
        {"moneyUpgrade", &out.moneyUpgrade},
        {"topSpeedUpgrade", &out.topSpeedUpgrade},
        {"handlingUpgrade", &out.handlingUpgrade},
        {"accelerationUpgrade", &out.accelerationUpgrade}};
    // An upgrade that is missing or is not an object is skipped here and its record keeps the
    // defaults.
    for (const auto& [key, record] : kinds)
        if (const Node up = upgrades.Field(key).Object()) ParseUpgrade(up, *record);
}

void ParseTexts(const Node& file, TextsContent& out) {
    for (const auto& [list, lines] :
         {std::pair{"WinTexts", &out.WinTexts}, std::pair{"LoseTexts", &out.LoseTexts}}) {
        // A plain reference is needed because a lambda cannot capture a structured binding before
        // C++20.
        std::vector<std::string>& into = *lines;
        file.Field(list).Array().Each([&](const Node& line) {
            std::string text;
            if (line.Read(text, "must be a string")) into.push_back(text);
        });
    }
}

}  // namespace

// Loads the six files in table order and stops at the first that fails, returning a message that
// starts with its name. Files loaded before that stay in out, so the caller should use out only
// when nullopt comes back.
std::optional<std::string> ReadContentFiles(const std::string& dir, ContentFiles& out) {
    const std::pair<const char*, json*> files[] = {
        {"tuning.json", &out.tuning},   {"cars.json", &out.cars},   {"levels.json", &out.levels},
        {"economy.json", &out.economy}, {"texts.json", &out.texts}, {"dragrace.json", &out.dragRace}};
    for (const auto& [name, target] : files) {
        auto text = engine::ReadTextFile(dir + "/" + name);
        if (!text) return std::string(name) + ": cannot be read from " + dir;
        engine::JsonParse<json> parsed = engine::ParseJsonObject<json>(*text);
        // Tested before the general check so that a file nested too deeply gets its own message
        // and not the one about a missing JSON object.
        if (parsed.fault == engine::JsonParseFault::TooDeep)
            return std::string(name) + ": is " + parsed.error;
        if (!parsed.ok()) return std::string(name) + ": is not a JSON object";
        *target = std::move(parsed.value);
    }
    return std::nullopt;
}

// Goes from shape to rules: number checks, typed reading, the rules between records, and last the
// drag race file, which needs the finished podiums. Each stage starts only when the one before it
// found no fault. On a fault out may be partly filled, so the caller must go by the returned
// message.
std::optional<std::string> ParseContent(const ContentFiles& files, Content& out) {
    // Reading appends to the lists, so records from an earlier call have to be cleared first.
    out = Content{};
    // One checker per file, so that a fault names the file it came from.
    ContentChecker tuning("tuning.json"), cars("cars.json"), levels("levels.json"), economy("economy.json"),
        texts("texts.json"), dragRace("dragrace.json");
    tuning.Numbers(files.tuning);
    cars.Numbers(files.cars);
    economy.Numbers(files.economy);
    levels.Numbers(files.levels);
    texts.Numbers(files.texts);
    dragRace.Numbers(files.dragRace);
    // Asked on its own because ParseDragRaceContent makes its own reader and would not see a fault
    // kept in this checker. The other five are asked after the typed reading.
    if (!dragRace.ok()) return dragRace.fault();
    ParseTuning(tuning.Root(files.tuning), out.tuning);
    ParseCars(cars.Root(files.cars), out.cars);
    ParseEconomy(economy.Root(files.economy), out.economy);
    ParseLevels(levels.Root(files.levels), out.levels);
    ParseTexts(texts.Root(files.texts), out.texts);
    // When several files are faulty, this order decides which one is reported.
    for (const ContentChecker* c : {&tuning, &cars, &economy, &levels, &texts})
        if (!c->ok()) return c->fault();
    // The economy file is used a second time here, for the reward values that ParseEconomy does
    // not read.
    if (auto e = ReadRewardContent(files.economy, out.rewardMultiplier)) return e;
    if (auto e = CheckContent(out)) return e;
    // The opponents mirror the podiums, so they are read once the podiums are known good.
    DragRaceContentRefs refs;
    for (const PodiumRecord& podium : out.cars.podiums) {
        // Model and tier are added together, so both lists have one entry per podium and share its
        // index.
        refs.podiumModels.emplace_back(PodiumCarsName(podium.CarSelection));
        refs.podiumTiers.emplace_back(PodiumCarsTier(podium.CarSelection));
    }
    // The four part lists share one size, which becomes the exclusive upper limit for the looks'
    // indices.
    refs.rims = refs.engines = refs.exhausts = refs.spoilers = GameModelLibrary::kPartCount;
    return ParseDragRaceContent(files.dragRace, refs, out.dragRace);
}

}  // namespace game
