/*
 * Converts JSON records into the game's structs, with LevelDataFrom and TuneFrom built on the
 * small converters above them. Fields read with [] must exist and have the right type, while those
 * read with value() may be left out. The records therefore have to be checked before they get
 * here.
 */
#include "game/scene/SceneData.h"

namespace game {
using nlohmann::json;

// Needs four numbers in the order red, green, blue, alpha; they are copied without scaling.
engine::Color ColorFrom(const json& c) {
    return {c[0].get<float>(), c[1].get<float>(), c[2].get<float>(), c[3].get<float>()};
}

engine::Vector2 Vector2From(const json& v) { return {v[0].get<float>(), v[1].get<float>()}; }

TuneType TuneTypeFrom(const std::string& name) {
    // A name's position is cast to the enum, so the list must keep TuneType's order: "Rim" at
    // position 3 becomes the enum value 3. A new kind also needs the loop's limit raised.
    static const char* const names[] = {"Exhaust", "Spoiler",    "Color",       "Rim",    "Window",
                                        "Engine",  "RearLights", "FrontLights", "Coating"};
    for (int i = 0; i < 9; ++i)
        if (name == names[i]) return static_cast<TuneType>(i);
    return TuneType::Exhaust;  // content checks reject unknown kinds before this runs
}

Tune TuneFrom(const json& r) {
    Tune t;
    t.index = r["index"].get<int>();
    t.icon = r["icon"].get<std::string>();
    t.powerIncrease = r["powerIncrease"].get<float>();
    t.type = TuneTypeFrom(r["type"].get<std::string>());
    // Without a colour in the record, the tune keeps the default of its own type.
    if (r.contains("color")) t.color = ColorFrom(r["color"]);
    return t;
}

LevelData LevelDataFrom(const json& r) {
    LevelData d;
    d.targetLevelPrefab = r["targetLevelPrefab"].get<std::string>();
    for (const json& s : r["levelSettings"]) {
        LevelSettings l;
        // A gate record lists just what differs: an empty one gives a gate with all flags off,
        // Exhaust at index 0 on each side and no offset.
        l.singleGate = s.value("singleGate", false);
        l.deactivateGate = s.value("deactivateGate", false);
        l.singleGateLeft = s.value("singleGateLeft", false);
        l.rewardedGate = s.value("rewardedGate", false);
        l.singleGateType = TuneTypeFrom(s.value("singleGateType", std::string("Exhaust")));
        l.singleGateIndex = s.value("singleGateIndex", 0);
        l.leftGateType = TuneTypeFrom(s.value("leftGateType", std::string("Exhaust")));
        l.leftGateIndex = s.value("leftGateIndex", 0);
        l.rightGateType = TuneTypeFrom(s.value("rightGateType", std::string("Exhaust")));
        l.rightGateIndex = s.value("rightGateIndex", 0);
        l.positionZOffset = s.value("positionZOffset", 0.0f);
        l.positionOnSpline = s.value("positionOnSpline", 0.0f);
        d.levelSettings.push_back(l);
    }
    for (const json& p : r["nosPositionList"]) d.nosPositionList.push_back(Vector2From(p));
    for (const json& p : r["brickWallPositionList"]) d.brickWallPositionList.push_back(Vector2From(p));
    d.hasDriftSection = r.value("hasDriftSection", false);
    // The pair is read only when the flag is set, so a level without the section may omit it.
    if (d.hasDriftSection) d.driftStartEndPositions = Vector2From(r["driftStartEndPositions"]);
    d.hasMoneyCollectSection = r.value("hasMoneyCollectSection", false);
    if (d.hasMoneyCollectSection) d.moneyStartEndPositions = Vector2From(r["moneyStartEndPositions"]);
    return d;
}

}  // namespace game
