/*
 * Turns a JSON document into a DragRaceContent and refuses it at the first thing that does not
 * fit. A Reader does the typed reads and holds one shared fault: once it is set, later reads give
 * empty results and the loops stop, so the parser runs straight through to a single error return
 * at the end. Car lists come first and are compared with the podiums in refs, then the looks and
 * the scene values are read. The record is built locally and reaches the caller only when no fault
 * was noted.
 */
#include "game/scene/DragRaceContent.h"

#include <fmt/format.h>

namespace game {
using nlohmann::json;

namespace {

// The order must match lists in ParseDragRaceContent and DragRaceContent::Tiers(), since one index
// t runs over all three.
const char* const kTiers[] = {"B", "A", "S", "S+"};

// Keeps the first fault; every read after it returns defaults.
class Reader {
public:
    std::optional<std::string> fault;

    void Fail(const std::string& where, const std::string& what) {
        if (!fault) fault = fmt::format("dragrace.json: {}: {}", where, what);
    }
    // The caller passes the json type test to apply, such as &json::is_array. The result points
    // into record, so it is good only while the document lives; null means a fault is set. The
    // path joins where and key: "opponents" and "B" give "opponents.B", while an empty where gives
    // the key alone.
    const json* Member(const json& record, const std::string& where, const char* key,
                       bool (json::*is)() const) {
        if (fault) return nullptr;
        const std::string at = where.empty() ? key : where + "." + key;
        if (!record.is_object() || !record.contains(key)) {
            Fail(at, "missing");
            return nullptr;
        }
        // Subscripting a const json needs the key to exist, which the test above has settled.
        const json& v = record[key];
        if (!(v.*is)()) {
            Fail(at, "has the wrong type");
            return nullptr;
        }
        return &v;
    }
    // A list of {"car": model} records.
    std::vector<std::string> Cars(const json& record, const std::string& where, const char* key) {
        std::vector<std::string> out;
        const json* list = Member(record, where, key, &json::is_array);
        // A null list skips the loop, and a bad record ends it, so the names gathered before the
        // fault are still returned.
        for (size_t i = 0; list && i < list->size() && !fault; ++i)
            if (const json* car =
                    Member((*list)[i], fmt::format("{}.{}[{}]", where, key, i), "car", &json::is_string))
                out.push_back(car->get<std::string>());
        return out;
    }
    // Candidate indices into a part list of `size`; at least one.
    std::vector<int> Indices(const json& looks, const char* key, size_t size) {
        std::vector<int> out;
        const json* list = Member(looks, "looks", key, &json::is_array);
        if (list && list->empty()) Fail(fmt::format("looks.{}", key), "needs at least one candidate");
        for (size_t i = 0; list && i < list->size() && !fault; ++i) {
            const json& v = (*list)[i];
            // The integer test comes first because get throws on a value that is not a number. The
            // size_t comparison also catches values too big for an int. With a size of 5, 0 to 4
            // pass.
            if (!v.is_number_integer() || v.get<int>() < 0 || v.get<size_t>() >= size)
                Fail(fmt::format("looks.{}[{}]", key, i), fmt::format("must be a part index below {}", size));
            else
                out.push_back(v.get<int>());
        }
        return out;
    }
    // min itself is allowed. A value below it is still returned, but the fault it sets keeps the
    // whole record from the caller.
    float Number(const json& record, const char* where, const char* key, float min) {
        const json* v = Member(record, where, key, &json::is_number);
        if (!v) return 0.0f;
        const float value = v->get<float>();
        if (value < min) Fail(fmt::format("{}.{}", where, key), fmt::format("must be at least {}", min));
        return value;
    }
};

}  // namespace

std::optional<std::string> ParseDragRaceContent(const json& file, const DragRaceContentRefs& refs,
                                                DragRaceContent& out) {
    Reader r;
    DragRaceContent parsed;
    if (const json* opponents = r.Member(file, "", "opponents", &json::is_object)) {
        std::vector<std::string>* lists[] = {&parsed.tierB, &parsed.tierA, &parsed.tierS, &parsed.tierSPlus};
        for (int t = 0; t < 4; ++t) *lists[t] = r.Cars(*opponents, "opponents", kTiers[t]);
    }
    parsed.bosses = r.Cars(file, "", "bosses");

    // The mirror: opponent i over B, A, S, S+ is podium i, boss k is podium k + 1.
    const size_t podiums = refs.podiumModels.size();
    // i counts on across the tiers while k restarts in each: with three B cars, A[1] is compared
    // with podium 4.
    size_t i = 0;
    for (int t = 0; t < 4 && !r.fault; ++t) {
        // Tiers() returns a temporary list of pointers, but they point at the vectors in parsed,
        // so this reference stays valid.
        const std::vector<std::string>& list = *parsed.Tiers()[static_cast<size_t>(t)];
        for (size_t k = 0; k < list.size() && !r.fault; ++k, ++i) {
            const std::string where = fmt::format("opponents.{}[{}].car", kTiers[t], k);
            // This bound is tested first because the branches below index the podium lists with i.
            // podiumTiers must be as long as podiumModels.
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
    // Podium 0 has no boss, so five podiums allow at most four. This also keeps k + 1 inside
    // podiumModels in the loop below.
    if (!r.fault && parsed.bosses.size() >= podiums)
        r.Fail("bosses",
               fmt::format("has {} bosses; boss k takes podium k + 1 of {}", parsed.bosses.size(), podiums));
    for (size_t k = 0; k < parsed.bosses.size() && !r.fault; ++k)
        if (parsed.bosses[k] != refs.podiumModels[k + 1])
            r.Fail(fmt::format("bosses[{}].car", k),
                   fmt::format("\"{}\" is not the model of podium {} ({})", parsed.bosses[k], k + 1,
                               refs.podiumModels[k + 1]));
    // The tier lists may end before the podiums do, but a tier that a podium carries cannot be
    // empty.
    for (size_t p = 0; p < refs.podiumTiers.size() && !r.fault; ++p)
        for (int t = 0; t < 4; ++t)
            if (refs.podiumTiers[p] == kTiers[t] && parsed.Tiers()[static_cast<size_t>(t)]->empty())
                r.Fail(fmt::format("opponents.{}", kTiers[t]),
                       fmt::format("needs at least one car: podium {} is of tier {}", p, kTiers[t]));

    if (const json* looks = r.Member(file, "", "looks", &json::is_object)) {
        parsed.looks.rims = r.Indices(*looks, "rims", refs.rims);
        parsed.looks.engines = r.Indices(*looks, "engines", refs.engines);
        parsed.looks.exhausts = r.Indices(*looks, "exhausts", refs.exhausts);
        parsed.looks.spoilers = r.Indices(*looks, "spoilers", refs.spoilers);
        const json* colors = r.Member(*looks, "looks", "colors", &json::is_array);
        if (colors && colors->empty()) r.Fail("looks.colors", "needs at least one colour");
        for (size_t c = 0; colors && c < colors->size() && !r.fault; ++c) {
            const json& v = (*colors)[c];
            bool good = v.is_array() && v.size() == 4;
            // Both ends of the range are allowed, and the first bad channel ends the loop with
            // good false.
            for (size_t k = 0; good && k < 4; ++k) good = v[k].is_number() && v[k] >= 0 && v[k] <= 1;
            if (!good)
                r.Fail(fmt::format("looks.colors[{}]", c), "must be four numbers r, g, b, a from 0 to 1");
            else
                parsed.looks.colors.push_back(
                    {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()});
        }
    }

    // After an earlier fault Member gives null here, so the section is skipped and the first
    // message stands.
    if (const json* v = r.Member(file, "", "vehicle", &json::is_object)) {
        // The cast drops a fraction, so 6.8 gives 6 gears.
        parsed.vehicle.gearCount = static_cast<int>(r.Number(*v, "vehicle", "gearCount", 2));
        parsed.vehicle.tachometerAcceleration = r.Number(*v, "vehicle", "tachometerAcceleration", 1);
        parsed.vehicle.NosTime = r.Number(*v, "vehicle", "NosTime", 0.1f);
        parsed.vehicle.NosUpgradeToTopSpeed = r.Number(*v, "vehicle", "NosUpgradeToTopSpeed", 0);
    }
    if (const json* o = r.Member(file, "", "opponent", &json::is_object)) {
        parsed.opponent.gearCount = static_cast<int>(r.Number(*o, "opponent", "gearCount", 2));
        parsed.opponent.shiftTime = r.Number(*o, "opponent", "shiftTime", 0.1f);
        parsed.opponent.NosTime = r.Number(*o, "opponent", "NosTime", 0.1f);
        parsed.opponent.NosUpgradeToTopSpeed = r.Number(*o, "opponent", "NosUpgradeToTopSpeed", 0);
        parsed.opponent.randomAcceleration = r.Number(*o, "opponent", "randomAcceleration", 0);
        parsed.opponent.NosDecisionFrequence = r.Number(*o, "opponent", "NosDecisionFrequence", 0.1f);
        // The lower bound is negative, so this value may be below zero.
        parsed.opponent.bossDifficultyAdjustment = r.Number(*o, "opponent", "bossDifficultyAdjustment", -100);
    }
    if (r.fault) return r.fault;
    // Assigned only after the checks, so a refused document leaves the caller's content as it was.
    out = std::move(parsed);
    return std::nullopt;
}

}  // namespace game
