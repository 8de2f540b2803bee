#pragma once
// The scene's data, read from content/*.json once into typed records and checked before
// anything is built. The scene is assembled from these records only.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "game/core/LevelData.h"
#include "game/core/PodiumCars.h"
#include "game/core/TuneType.h"
#include "game/scene/DragRaceContent.h"
#include "game/scene/RewardContent.h"
#include "game/tuning/Tune.h"

namespace game {

// tuning.json
struct GateGroupColors {
    engine::Color bestColor, goodColor, badColor, neutralColor, rewardedColor, rewardedHeaderTextColor,
        rewardedGateMaterialColor;
};
// The cars' punch on a fitting and their fly texts.
struct CarTuningSettings {
    int vibratoVal = 10;
    float elasticity = 1.0f;
    float time = 0.3f;
    float bounceMultiplier = 0.25f;
    int flyTextCount = 5;
    float flyTime = 0.8f;
    float flyDistance = 1.5f;
};
struct TuningContent {
    // One catalogue list per part kind, indexed by TuneType.
    std::array<std::vector<Tune>, kTuneTypeCount> lists;
    GateGroupColors gateGroup;
    CarTuningSettings carTuning;

    std::vector<Tune>& List(TuneType type) { return lists[static_cast<size_t>(type)]; }
    const std::vector<Tune>& List(TuneType type) const { return lists[static_cast<size_t>(type)]; }
};

// cars.json
struct PodiumRecord {
    PodiumCars CarSelection = PodiumCars::BMW;
    float price = 0.0f;
};
struct CarTemplate {
    std::string prefab;
    PodiumCars CarSelection = PodiumCars::BMW;
    float movementSpeed = 15.0f;
    float sideMovementSpeed = 0.2f;
    float rotateSpeed = 8.0f;
    float wheelRotateSpeed = 10.0f;
    float vehicleBodyRotateSpeed = 6.0f;
    engine::Color bodyColor = engine::Color::white;
    // Catalogue positions fitted when the car is first driven.
    int initialSpoiler = 0, initialEngine = 0, initialExhaust = 0, initialRims = 0, initialColor = 0,
        initialWindow = 0, initialCoating = 0;
};
struct CarsContent {
    float MoveDistance = 0.0f;
    // Ordered by tier B, A, S, S+; carTemplates[i] is the car of podiums[i].
    std::vector<PodiumRecord> podiums;
    std::vector<CarTemplate> carTemplates;
    std::vector<int> offerableIndexes;
};

// levels.json
struct LevelTemplate {
    std::string name;
    std::vector<engine::Vector3> track;
};
struct City {
    std::string name;
    engine::Color skyColor = engine::Color::white;
};
struct LevelsContent {
    std::vector<LevelTemplate> templates;
    std::vector<LevelData> levelData;
    std::vector<City> cities;
    bool forceDebugLevel = false;
    int debugLevelIndex = 0;
    int debugCarIndex = 0;
};

// economy.json
struct UpgradeRecord {
    std::string upgradeName, upgradeIcon, amountPrefix;
    float initialAmount = 0.0f, amountToIncrease = 0.0f, costIncreaseMultiplier = 1.0f;
    std::vector<float> upgradeCostList;
};
struct EconomyContent {
    float money = 0.0f;
    int moneyPoolCount = 0;
    UpgradeRecord moneyUpgrade, topSpeedUpgrade, handlingUpgrade, accelerationUpgrade;
};

// texts.json
struct TextsContent {
    std::vector<std::string> WinTexts, LoseTexts;
};

struct Content {
    TuningContent tuning;
    CarsContent cars;
    LevelsContent levels;
    EconomyContent economy;
    TextsContent texts;
    DragRaceContent dragRace;        // dragrace.json
    RewardContent rewardMultiplier;  // economy.json's "rewardMultiplier"
    // Each further content file (the drag race's opponent lists, ...) adds its record here, its
    // document to ContentFiles and ReadContentFiles, its parse call to ParseContent and its
    // rules to CheckContent.
};

// The files as read, before they are turned into records.
// NOLINTNEXTLINE(bugprone-exception-escape): json members; their destructors do not throw.
struct ContentFiles {
    nlohmann::json tuning, cars, levels, economy, texts, dragRace;
};

// Reads and checks every file. On the first fault returns one line naming the file, the
// record and the field, such as
//   levels.json: levelData[3].levelSettings[2].leftGateIndex: 12 is beyond exhaustTuneList (10 entries)
std::optional<std::string> LoadContent(const std::string& dir, Content& out);
// Reads the six JSON files of dir (models.json is the model library's).
std::optional<std::string> ReadContentFiles(const std::string& dir, ContentFiles& out);
// Turns the files into records (faults of shape: a missing field, a wrong type, an unknown
// name), then runs CheckContent.
std::optional<std::string> ParseContent(const ContentFiles& files, Content& out);
// The rules between records: counts, orders, ranges, references from one record to another.
std::optional<std::string> CheckContent(const Content& content);

}  // namespace game
