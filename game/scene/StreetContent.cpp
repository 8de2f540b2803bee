/*
 * Turns the text of street.json into a StreetContent and refuses it if a value is missing its
 * rule. Small helpers read one field at a time and report faults to a shared JsonReader, whose
 * nodes carry the path that the message names. Parsing runs on to the end with no early exit per
 * field; the reader is then asked once whether anything failed. The result is gathered in a local
 * and moved to the caller at the very end, so a failed parse leaves the caller's content as it
 * was.
 */
#include "game/scene/StreetContent.h"

#include <fmt/format.h>
#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/FileRead.h"
#include "engine/core/JsonReader.h"

namespace game {
using nlohmann::json;

namespace {

constexpr const char* kFile = "street.json";

using Node = engine::JsonNode<json>;

// Hands the value back as well, so that a caller can range-check it at once, as offsetX does. Any
// number passes here, negative ones included.
float Number(const Node& record, const char* key, float& out) {
    record.Field(key).Read(out, "must be a number");
    return out;
}
void Integer(const Node& record, const char* key, int& out) {
    record.Field(key).Read(out, "must be a whole number");
}
// Reads through a float and widens it, so a 0.1 in the file is kept with float precision. Both
// ends count: 0 and 1 pass, 1.01 is refused.
void Percent(const Node& record, const char* key, double& out) {
    const Node field = record.Field(key);
    float v = 0;
    if (field.Read(v, "must be a number"))
        field.Check(v >= 0.0f && v <= 1.0f, "must be a percent from 0 to 1");
    out = v;
}
void Positive(const Node& record, const char* key, float& out) {
    const Node field = record.Field(key);
    if (field.Read(out, "must be a number")) field.Check(out > 0.0f, "must be above 0");
}
void AtLeastOne(const Node& record, const char* key, int& out) {
    const Node field = record.Field(key);
    if (field.Read(out, "must be a whole number")) field.Check(out >= 1, "must be at least 1");
}
// With no model list any text is accepted; with an empty list none is.
void Model(const Node& record, std::string& out, const std::vector<std::string>* models) {
    const Node field = record.Field("model");
    if (field.Read(out, "must be a text") && models)
        field.Check(std::find(models->begin(), models->end(), out) != models->end(),
                    fmt::format("no car model named \"{}\"", out));
}
// Shared by the player and the opponents. Weight must be above 0 because acceleration divides by
// it: HP 300 at Weight 1500 gives 300 x 10 / 1500 = 2.
void Figures(const Node& record, StreetCarFigures& f) {
    Positive(record, "Weight", f.Weight);
    Number(record, "HP", f.HP);
    Positive(record, "TopSpeed", f.TopSpeed);
    Number(record, "SteeringSpeed", f.SteeringSpeed);
    Integer(record, "NosCount", f.NosCount);
    Number(record, "NosTime", f.NosTime);
    Number(record, "NosUpgradeToTopSpeed", f.NosUpgradeToTopSpeed);
    Integer(record, "NosUpgradeToHP", f.NosUpgradeToHP);
}
// Checks twice, first the type and then the least number of entries, so that each fault gets its
// own message.
Node List(const Node& record, const char* key, bool mayBeEmpty = false) {
    return record.Field(key)
        .Array("must be a list")
        .Array(mayBeEmpty ? 0 : 1, "must hold at least one entry");
}

}  // namespace

std::optional<std::string> ParseStreetContent(std::string_view text, StreetContent& out,
                                              const std::vector<std::string>* carModels) {
    const engine::JsonParse<json> parsed = engine::ParseJsonObject<json>(text);
    if (parsed.fault == engine::JsonParseFault::TooDeep) return fmt::format("{}: {}", kFile, parsed.error);
    if (!parsed.ok()) return fmt::format("{}: not a JSON object", kFile);
    engine::JsonReader r(kFile);
    const Node root = r.Root(parsed.value);
    StreetContent c;

    if (const Node road = root.Field("road")) {
        const Node points = road.Field("pointCount");
        if (points.Read(c.road.pointCount, "must be a whole number"))
            points.Check(c.road.pointCount >= 2, "must be at least 2");
        Positive(road, "spacing", c.road.spacing);
        Positive(road, "width", c.road.width);
        Percent(road, "startPercent", c.road.startPercent);
        Percent(road, "finishPercent", c.road.finishPercent);
        // Compared only while nothing has failed, since an unread percent would still hold its
        // default of 0. Equal values are refused too: a race needs some length.
        if (r.ok() && c.road.finishPercent <= c.road.startPercent)
            r.Fail("road.finishPercent", "must lie after startPercent");
        Positive(road, "racerLead", c.road.racerLead);
    }
    Figures(root.Field("player"), c.player);

    List(root, "OpponentCars").Each([&](const Node& rec) {
        StreetRacer racer;
        Model(rec, racer.model, carModels);
        // Left unset on purpose of the check below: it is read only when all four numbers arrived,
        // otherwise the racer stays white.
        float color[4];
        if (rec.Field("color").Numbers(color, 4, "must be four numbers"))
            racer.color = {color[0], color[1], color[2], color[3]};
        Figures(rec, racer.figures);
        Positive(rec, "RoamFrequence", racer.RoamFrequence);
        Positive(rec, "NosDecisionFrequence", racer.NosDecisionFrequence);
        c.OpponentCars.push_back(racer);
    });
    // Unlike the opponents, this list may be empty, which gives a road without obstacles.
    List(root, "Obstacles", true).Each([&](const Node& rec) {
        StreetObstacle o;
        Model(rec, o.model, carModels);
        Percent(rec, "percent", o.percent);
        const float offsetX = Number(rec, "offsetX", o.offsetX);
        Number(rec, "followSpeed", o.followSpeed);
        // The limits themselves pass: 3 and -3 are accepted, 3.1 is not.
        if (r.ok() && std::abs(offsetX) > 3.0f) r.Fail(rec.path() + ".offsetX", "must lie within -3 and 3");
        c.Obstacles.push_back(o);
    });
    AtLeastOne(root, "HitParticles", c.HitParticles);
    AtLeastOne(root, "trailPool", c.trailPool);
    AtLeastOne(root, "smokePool", c.smokePool);
    root.Field("hud").Field("nosButton").Read(c.nosButtonCaption, "must be a text");
    if (!r.ok()) return r.fault();
    out = std::move(c);
    return std::nullopt;
}

std::optional<std::string> LoadStreetContent(const std::string& dir, StreetContent& out,
                                             const std::vector<std::string>* carModels) {
    const std::optional<std::string> text = engine::ReadTextFile(dir + "/" + kFile);
    if (!text) return fmt::format("{}: cannot be read from {}", kFile, dir);
    return ParseStreetContent(*text, out, carModels);
}

}  // namespace game
