#pragma once
// The street race's data, read from content/street.json and checked before the scene is built.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace game {

// A car's tuning figures as the scene gives them: speeds in displayed units (KM/H).
struct StreetCarFigures {
    float Weight = 0;  // above 0: acceleration is HP x 10 / Weight
    float HP = 0;
    float TopSpeed = 0;
    float SteeringSpeed = 30;
    int NosCount = 0;
    float NosTime = 0;
    float NosUpgradeToTopSpeed = 0;
    int NosUpgradeToHP = 0;
};

struct StreetRacer {
    std::string model;  // a car model of models.json
    engine::Color color = engine::Color::white;
    StreetCarFigures figures;
    float RoamFrequence = 4;
    float NosDecisionFrequence = 10;
};

// An obstacle car riding the road at its own speed (metres per second).
struct StreetObstacle {
    std::string model;
    double percent = 0;
    float offsetX = 0;
    float followSpeed = 0;
};

struct StreetRoad {
    int pointCount = 0;  // control points, at least 2, spacing metres apart along z
    float spacing = 0;
    float width = 0;  // metres across the road mesh
    double startPercent = 0;
    double finishPercent = 0;  // the finish line; the cars stop past it, before the end
    float racerLead = 0;       // metres the racer's look-ahead trigger runs ahead of it
};

struct StreetContent {
    StreetRoad road;
    StreetCarFigures player;
    std::vector<StreetRacer> OpponentCars;
    std::vector<StreetObstacle> Obstacles;
    int HitParticles = 0;  // pool sizes, each at least 1
    int trailPool = 0;
    int smokePool = 0;
    std::string nosButtonCaption;
};

// Parses and checks street.json's text. On the first fault returns one line naming the file,
// the record and the field, such as
//   street.json: OpponentCars[1].Weight: must be above 0
// carModels, when given, are the model names a car record may use.
std::optional<std::string> ParseStreetContent(std::string_view text, StreetContent& out,
                                              const std::vector<std::string>* carModels = nullptr);
// Reads dir/street.json and parses it.
std::optional<std::string> LoadStreetContent(const std::string& dir, StreetContent& out,
                                             const std::vector<std::string>* carModels = nullptr);

}  // namespace game
