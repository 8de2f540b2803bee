#include "game/scene/StreetGround.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"

namespace game {
namespace {

using engine::Vector3;

// Metres between two road samples.
constexpr double kSampleSpacing = 2.0;
// The ground is the road's height out to this many metres from its centre line, then sinks by
// kSink a metre, down to kMaxSink below it.
constexpr float kFlat = 10.0f;
constexpr float kSink = 0.05f;
constexpr float kMaxSink = 6.0f;
// Far out the land rises into hills, so that it meets the sky at the horizon instead of
// ending below it at the camera's far plane: from kHillsFrom metres, kHillHeight at kHillsTop.
constexpr float kHillsFrom = 60.0f;
constexpr float kHillsTop = 260.0f;
constexpr float kHillHeight = 40.0f;

// Grid lines: fine near the road's corridor (the race start moves it up to 13 m sideways), coarse
// towards the far plane; the far ones reach beyond the race camera's 800 m in every direction it
// looks.
std::vector<float> Columns() {
    std::vector<float> x;
    for (float v : {-900.0f, -600.0f, -400.0f, -260.0f, -170.0f, -110.0f, -70.0f, -45.0f, -32.0f})
        x.push_back(v);
    for (float v = -30.0f; v <= 30.0f; v += 2.5f) x.push_back(v);
    for (float v : {32.0f, 45.0f, 70.0f, 110.0f, 170.0f, 260.0f, 400.0f, 600.0f, 900.0f}) x.push_back(v);
    return x;
}

std::vector<float> Rows(float from, float to) {
    std::vector<float> z;
    for (float v : {-800.0f, -500.0f, -300.0f, -180.0f, -100.0f, -50.0f, -25.0f}) z.push_back(from + v);
    for (float v = from - 10.0f; v <= to + 10.0f; v += 3.0f) z.push_back(v);
    for (float v : {25.0f, 50.0f, 100.0f, 180.0f, 300.0f, 500.0f, 800.0f, 1200.0f}) z.push_back(to + v);
    return z;
}

}  // namespace

float StreetGround::HeightAt(float x, float z) const {
    if (samples_.empty()) return -drop;
    // The nearest point of the road's centre line, between two samples: taking the nearest
    // sample alone would miss the road's slope by up to half a sample's spacing.
    float best = std::numeric_limits<float>::max(), height = samples_.front().y;
    for (size_t i = 0; i + 1 < samples_.size(); ++i) {
        const Vector3 &a = samples_[i], &b = samples_[i + 1];
        const float ex = b.x - a.x, ez = b.z - a.z, span = ex * ex + ez * ez;
        const float t = span > 0.0f ? std::clamp(((x - a.x) * ex + (z - a.z) * ez) / span, 0.0f, 1.0f) : 0.0f;
        const float dx = a.x + ex * t - x, dz = a.z + ez * t - z, d = dx * dx + dz * dz;
        if (d < best) {
            best = d;
            height = a.y + (b.y - a.y) * t;
        }
    }
    const float away = std::sqrt(best);
    const float rise = std::clamp((away - kHillsFrom) / (kHillsTop - kHillsFrom), 0.0f, 1.0f);
    return height - drop - std::min(kMaxSink, kSink * std::max(0.0f, away - kFlat)) +
           kHillHeight * rise * rise * (3.0f - 2.0f * rise);
}

void StreetGround::Rebuild() {
    const engine::SplinePath* path = road.Get();
    builtRoad_ = path;
    builtVersion_ = path ? path->version() : 0;
    samples_.clear();
    float from = 0.0f, to = 0.0f;
    if (path) {
        const double length = path->CalculateLength();
        const int count = std::max(2, static_cast<int>(std::ceil(length / kSampleSpacing)) + 1);
        for (int i = 0; i < count; ++i)
            samples_.push_back(path->EvaluatePosition(path->Travel(0.0, length * i / (count - 1))));
        from = std::min(samples_.front().z, samples_.back().z);
        to = std::max(samples_.front().z, samples_.back().z);
    }

    if (!mesh_) {
        mesh_ = std::make_shared<engine::Mesh>();
        mesh_->name = "StreetGround";
        if (auto* filter = gameObject().GetComponent<engine::MeshFilter>()) filter->sharedMesh = mesh_;
    }
    const std::vector<float> xs = Columns(), zs = Rows(from, to);
    engine::Mesh& m = *mesh_;
    m.Clear();
    for (float z : zs)
        for (float x : xs) {
            m.positions.push_back({x, HeightAt(x, z), z});
            m.uvs.push_back({x * 0.05f, z * 0.05f});
        }
    const auto at = [&](size_t column, size_t row) {
        return static_cast<uint32_t>(row * xs.size() + column);
    };
    for (size_t r = 0; r + 1 < zs.size(); ++r)
        for (size_t c = 0; c + 1 < xs.size(); ++c) {
            // Counter-clockwise seen from above.
            const uint32_t a = at(c, r), b = at(c + 1, r), cc = at(c + 1, r + 1), d = at(c, r + 1);
            m.indices.insert(m.indices.end(), {a, d, b, b, d, cc});
        }
    m.RecalculateNormals();
    m.MarkModified();
}

void StreetGround::LateUpdate() {
    const engine::SplinePath* path = road.Get();
    if (mesh_ && path == builtRoad_ && (!path || path->version() == builtVersion_)) return;
    Rebuild();
}

}  // namespace game
