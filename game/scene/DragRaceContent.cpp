/*
 * Turns the drag race JSON into a DragRaceContent and checks its car lists against the podiums
 * handed in by the caller. The lists are read first, then compared with the podiums, and after
 * that come the looks and the values for the player's car and the opponents. One reader collects
 * the faults: the comparison loops stop as soon as it holds one, and the result reaches the caller
 * only if it holds none at the end.
 */
#include "game/scene/DragRaceContent.h"

#include <fmt/format.h>

#include "engine/core/JsonReader.h"

namespace game {
using nlohmann::json;

namespace {

// Serves as JSON keys and as the tier names compared with podiumTiers. The order must match
// DragRaceContent::Tiers() and the lists array below, which are indexed by the same t.
const char* const kTiers[] = {"B", "A", "S", "S+"};

using Node = engine::JsonNode<json>;

// A list of {"car": model} records.
std::vector<std::string> Cars(const Node& list) {
    std::vector<std::string> out;
    list.Array().Each([&](const Node& entry) {
        std::string car;
        if (entry.Field("car").Read(car)) out.push_back(car);
    });
    return out;
}

// Candidate indices into a part list of `size`; at least one.
std::vector<int> Indices(const Node& looks, const char* key, size_t size) {
    std::vector<int> out;
    const Node list = looks.Field(key).Array(1, "needs at least one candidate");
    list.Each([&](const Node& v) {
        long long index = 0;
        // The size is made signed before 1 is taken off, so an empty part list gives an upper
        // limit of -1 and does not wrap around. With 5 parts, 0 to 4 pass.
        if (v.Whole(0, static_cast<long long>(size) - 1, index,
                    fmt::format("must be a part index below {}", size)))
            out.push_back(static_cast<int>(index));
    });
    return out;
}

// The limit itself is accepted. A value below it is still returned, and an unreadable one comes
// back as 0, so the result counts only if the reader is still ok at the end.
float AtLeast(const Node& record, const char* key, float min) {
    const Node field = record.Field(key);
    float value = 0.0f;
    if (field.Read(value) && value < min) field.Fail(fmt::format("must be at least {}", min));
    return value;
}

}  // namespace

std::optional<std::string> ParseDragRaceContent(const json& file, const DragRaceContentRefs& refs,
                                                DragRaceContent& out) {
    engine::JsonReader r("dragrace.json");
    const Node root = r.Root(file);
    // Filled on the side, so out keeps its old content when a fault is found.
    DragRaceContent parsed;
    if (const Node opponents = root.Field("opponents").Object()) {
        std::vector<std::string>* lists[] = {&parsed.tierB, &parsed.tierA, &parsed.tierS, &parsed.tierSPlus};
        for (int t = 0; t < 4; ++t) *lists[t] = Cars(opponents.Field(kTiers[t]));
    }
    parsed.bosses = Cars(root.Field("bosses"));

    // The mirror: opponent i over B, A, S, S+ is podium i, boss k is podium k + 1.
    const size_t podiums = refs.podiumModels.size();
    // Runs on across the tiers while k starts again in each. With three cars in B, opponents.A[1]
    // has k = 1 and i = 4, so it is compared with podium 4.
    size_t i = 0;
    for (int t = 0; t < 4 && r.ok(); ++t) {
        const std::vector<std::string>& list = *parsed.Tiers()[static_cast<size_t>(t)];
        for (size_t k = 0; k < list.size() && r.ok(); ++k, ++i) {
            const std::string where = fmt::format("opponents.{}[{}].car", kTiers[t], k);
            // The bound comes first because the next two branches index the podium lists with i.
            if (i >= podiums)
                r.Fail(fmt::format("opponents.{}", kTiers[t]),
                       fmt::format("the tier lists hold more cars than the {} podiums", podiums));
            else if (refs.podiumTiers[i] != kTiers[t])
                r.Fail(where, fmt::format("mirrors podium {} of tier {}, not {}", i, refs.podiumTiers[i],
                                          kTiers[t]));
            else if (list[k] != refs.podiumModels[i])
                r.Fail(where, fmt::format("\"{}\" is not the model of podium {} ({})", list[k], i,
                                          refs.podiumModels[i]));
        }
    }
    // With 10 podiums, bosses can take podiums 1 to 9, so 9 is the most allowed. The loop below
    // relies on this when it reads podiumModels[k + 1].
    if (r.ok() && parsed.bosses.size() >= podiums)
        r.Fail("bosses",
               fmt::format("has {} bosses; boss k takes podium k + 1 of {}", parsed.bosses.size(), podiums));
    for (size_t k = 0; k < parsed.bosses.size() && r.ok(); ++k)
        if (parsed.bosses[k] != refs.podiumModels[k + 1])
            r.Fail(fmt::format("bosses[{}].car", k),
                   fmt::format("\"{}\" is not the model of podium {} ({})", parsed.bosses[k], k + 1,
                               refs.podiumModels[k + 1]));
    // The mirror loop looks only at cars that are listed, so it cannot notice a tier left empty.
    // This pass goes the other way, from each podium to its tier's list.
    for (size_t p = 0; p < refs.podiumTiers.size() && r.ok(); ++p)
        for (int t = 0; t < 4; ++t)
            if (refs.podiumTiers[p] == kTiers[t] && parsed.Tiers()[static_cast<size_t>(t)]->empty())
                r.Fail(fmt::format("opponents.{}", kTiers[t]),
                       fmt::format("needs at least one car: podium {} is of tier {}", p, kTiers[t]));

    if (const Node looks = root.Field("looks").Object()) {
        parsed.looks.rims = Indices(looks, "rims", refs.rims);
        parsed.looks.engines = Indices(looks, "engines", refs.engines);
        parsed.looks.exhausts = Indices(looks, "exhausts", refs.exhausts);
        parsed.looks.spoilers = Indices(looks, "spoilers", refs.spoilers);
        looks.Field("colors").Array(1, "needs at least one colour").Each([&](const Node& v) {
            engine::Color color;
            if (v.ReadColor(color)) parsed.looks.colors.push_back(color);
        });
    }

    if (const Node v = root.Field("vehicle").Object()) {
        parsed.vehicle.gearCount = static_cast<int>(AtLeast(v, "gearCount", 2));
        parsed.vehicle.tachometerAcceleration = AtLeast(v, "tachometerAcceleration", 1);
        parsed.vehicle.NosTime = AtLeast(v, "NosTime", 0.1f);
        parsed.vehicle.NosUpgradeToTopSpeed = AtLeast(v, "NosUpgradeToTopSpeed", 0);
    }
    if (const Node o = root.Field("opponent").Object()) {
        parsed.opponent.gearCount = static_cast<int>(AtLeast(o, "gearCount", 2));
        parsed.opponent.shiftTime = AtLeast(o, "shiftTime", 0.1f);
        parsed.opponent.NosTime = AtLeast(o, "NosTime", 0.1f);
        parsed.opponent.NosUpgradeToTopSpeed = AtLeast(o, "NosUpgradeToTopSpeed", 0);
        parsed.opponent.randomAcceleration = AtLeast(o, "randomAcceleration", 0);
        parsed.opponent.NosDecisionFrequence = AtLeast(o, "NosDecisionFrequence", 0.1f);
        // The one limit below zero, so a boss can be adjusted in either direction.
        parsed.opponent.bossDifficultyAdjustment = AtLeast(o, "bossDifficultyAdjustment", -100);
    }
    if (!r.ok()) return r.fault();
    // Reached only without a fault, so the caller gets a complete record or none.
    out = std::move(parsed);
    return std::nullopt;
}

}  // namespace game
