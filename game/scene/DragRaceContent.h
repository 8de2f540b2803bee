#pragma once
// content/dragrace.json as typed records: the opponent cars by tier and the bosses (each names
// the car model it drives, which mirrors the podium it takes its figures from), the candidate
// looks of the opponents and the race's scene values.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Color.h"

namespace game {

struct DragRaceContent {
    // Car models per tier; over B, A, S, S+ opponent i mirrors podium i. Boss k mirrors podium k + 1.
    std::vector<std::string> tierB, tierA, tierS, tierSPlus;
    std::vector<std::string> bosses;
    // Candidates drawn by the opponent looks: indices into the model library's part lists.
    struct Looks {
        std::vector<int> rims, engines, exhausts, spoilers;
        std::vector<engine::Color> colors;
    } looks;
    struct Vehicle {
        int gearCount = 6;
        float tachometerAcceleration = 20.0f;
        float NosTime = 3.0f;
        float NosUpgradeToTopSpeed = 20.0f;
    } vehicle;
    struct Opponent {
        int gearCount = 6;
        float shiftTime = 2.5f;
        float NosTime = 3.0f;
        float NosUpgradeToTopSpeed = 15.0f;
        float randomAcceleration = 0.0f;
        float NosDecisionFrequence = 10.0f;
        float bossDifficultyAdjustment = 0.0f;
    } opponent;

    // The four tier lists in registry order.
    std::vector<const std::vector<std::string>*> Tiers() const {
        return {&tierB, &tierA, &tierS, &tierSPlus};
    }
};

// What the opponent lists are checked against, from the other content files.
struct DragRaceContentRefs {
    // Per podium, in podium order: the car model shown and its tier letter.
    std::vector<std::string> podiumModels;
    std::vector<std::string> podiumTiers;
    // Sizes of the model library's part lists that the looks index.
    size_t rims = 0, engines = 0, exhausts = 0, spoilers = 0;
};

// Parses and checks; on the first fault returns one line naming the file, the record and the
// field, such as "dragrace.json: opponents.A[1].car: "Supra" is not the model of podium 4 (BMW)".
std::optional<std::string> ParseDragRaceContent(const nlohmann::json& file, const DragRaceContentRefs& refs,
                                                DragRaceContent& out);

}  // namespace game
