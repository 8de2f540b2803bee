#include "game/scene/StreetContent.h"

#include <fmt/format.h>
#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/FileRead.h"
#include "engine/core/JsonDepth.h"

namespace game {
using nlohmann::json;

namespace {

constexpr const char* kFile = "street.json";

// Reads fields of one record; the first fault is kept and every later read does nothing.
class Reader {
public:
    std::optional<std::string> fault;

    void Fail(const std::string& where, const std::string& what) {
        if (!fault) fault = fmt::format("{}: {}: {}", kFile, where, what);
    }
    const json* Field(const json& record, const std::string& where, const char* key) {
        if (fault) return nullptr;
        if (!record.is_object() || !record.contains(key)) {
            Fail(Path(where, key), "missing");
            return nullptr;
        }
        return &record[key];
    }
    float Number(const json& record, const std::string& where, const char* key, float& out) {
        if (const json* v = Field(record, where, key)) {
            if (v->is_number())
                out = v->get<float>();
            else
                Fail(Path(where, key), "must be a number");
        }
        return out;
    }
    void Integer(const json& record, const std::string& where, const char* key, int& out) {
        if (const json* v = Field(record, where, key)) {
            if (v->is_number_integer())
                out = v->get<int>();
            else
                Fail(Path(where, key), "must be a whole number");
        }
    }
    void Percent(const json& record, const std::string& where, const char* key, double& out) {
        float v = 0;
        Number(record, where, key, v);
        if (!fault && (v < 0.0f || v > 1.0f)) Fail(Path(where, key), "must be a percent from 0 to 1");
        out = v;
    }
    void Positive(const json& record, const std::string& where, const char* key, float& out) {
        Number(record, where, key, out);
        if (!fault && out <= 0.0f) Fail(Path(where, key), "must be above 0");
    }
    void AtLeastOne(const json& record, const char* key, int& out) {
        Integer(record, "", key, out);
        if (!fault && out < 1) Fail(key, "must be at least 1");
    }
    void Model(const json& record, const std::string& where, std::string& out,
               const std::vector<std::string>* models) {
        const json* v = Field(record, where, "model");
        if (!v) return;
        if (!v->is_string()) return Fail(Path(where, "model"), "must be a text");
        out = v->get<std::string>();
        if (models && std::find(models->begin(), models->end(), out) == models->end())
            Fail(Path(where, "model"), fmt::format("no car model named \"{}\"", out));
    }
    void Figures(const json& record, const std::string& where, StreetCarFigures& f) {
        Positive(record, where, "Weight", f.Weight);
        Number(record, where, "HP", f.HP);
        Positive(record, where, "TopSpeed", f.TopSpeed);
        Number(record, where, "SteeringSpeed", f.SteeringSpeed);
        Integer(record, where, "NosCount", f.NosCount);
        Number(record, where, "NosTime", f.NosTime);
        Number(record, where, "NosUpgradeToTopSpeed", f.NosUpgradeToTopSpeed);
        Integer(record, where, "NosUpgradeToHP", f.NosUpgradeToHP);
    }
    const json* List(const json& record, const char* key, bool mayBeEmpty = false) {
        const json* v = Field(record, "", key);
        if (!v) return nullptr;
        if (!v->is_array()) {
            Fail(key, "must be a list");
            return nullptr;
        }
        if (v->empty() && !mayBeEmpty) {
            Fail(key, "must hold at least one entry");
            return nullptr;
        }
        return v;
    }

private:
    static std::string Path(const std::string& where, const char* key) {
        return where.empty() ? std::string(key) : where + "." + key;
    }
};

engine::Color ColorOf(const json& v) {
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()};
}

}  // namespace

std::optional<std::string> ParseStreetContent(std::string_view text, StreetContent& out,
                                              const std::vector<std::string>* carModels) {
    const json root = engine::ParseJson<json>(text);
    if (root.is_discarded() || !root.is_object()) return fmt::format("{}: not a JSON object", kFile);
    Reader r;
    StreetContent c;

    if (const json* road = r.Field(root, "", "road")) {
        r.Integer(*road, "road", "pointCount", c.road.pointCount);
        if (!r.fault && c.road.pointCount < 2) r.Fail("road.pointCount", "must be at least 2");
        r.Positive(*road, "road", "spacing", c.road.spacing);
        r.Positive(*road, "road", "width", c.road.width);
        r.Percent(*road, "road", "startPercent", c.road.startPercent);
        r.Percent(*road, "road", "finishPercent", c.road.finishPercent);
        if (!r.fault && c.road.finishPercent <= c.road.startPercent)
            r.Fail("road.finishPercent", "must lie after startPercent");
        r.Positive(*road, "road", "racerLead", c.road.racerLead);
    }
    if (const json* player = r.Field(root, "", "player")) r.Figures(*player, "player", c.player);

    if (const json* racers = r.List(root, "OpponentCars")) {
        for (size_t i = 0; i < racers->size() && !r.fault; ++i) {
            const json& rec = (*racers)[i];
            const std::string where = fmt::format("OpponentCars[{}]", i);
            StreetRacer racer;
            r.Model(rec, where, racer.model, carModels);
            if (const json* color = r.Field(rec, where, "color")) {
                const bool good =
                    color->is_array() && color->size() == 4 &&
                    std::all_of(color->begin(), color->end(), [](const json& e) { return e.is_number(); });
                if (good)
                    racer.color = ColorOf(*color);
                else
                    r.Fail(where + ".color", "must be four numbers");
            }
            r.Figures(rec, where, racer.figures);
            r.Positive(rec, where, "RoamFrequence", racer.RoamFrequence);
            r.Positive(rec, where, "NosDecisionFrequence", racer.NosDecisionFrequence);
            c.OpponentCars.push_back(racer);
        }
    }
    if (const json* obstacles = r.List(root, "Obstacles", true)) {
        for (size_t i = 0; i < obstacles->size() && !r.fault; ++i) {
            const json& rec = (*obstacles)[i];
            const std::string where = fmt::format("Obstacles[{}]", i);
            StreetObstacle o;
            r.Model(rec, where, o.model, carModels);
            r.Percent(rec, where, "percent", o.percent);
            r.Number(rec, where, "offsetX", o.offsetX);
            r.Number(rec, where, "followSpeed", o.followSpeed);
            if (!r.fault && std::abs(o.offsetX) > 3.0f)
                r.Fail(where + ".offsetX", "must lie within -3 and 3");
            c.Obstacles.push_back(o);
        }
    }
    r.AtLeastOne(root, "HitParticles", c.HitParticles);
    r.AtLeastOne(root, "trailPool", c.trailPool);
    r.AtLeastOne(root, "smokePool", c.smokePool);
    if (const json* hud = r.Field(root, "", "hud")) {
        if (const json* caption = r.Field(*hud, "hud", "nosButton")) {
            if (caption->is_string())
                c.nosButtonCaption = caption->get<std::string>();
            else
                r.Fail("hud.nosButton", "must be a text");
        }
    }
    if (r.fault) return r.fault;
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
