#pragma once
// A flat ribbon laid along a clipped stretch of a path, such as a road marking. The vertex
// data is in this object's local space; a MeshRenderer on the same object draws it with this
// object's transform and needs no MeshFilter.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/spline/MeshData.h"
#include "engine/spline/SplinePath.h"

namespace engine {

class SplineMesh final : public Component {
public:
    Ref<SplinePath> spline;
    // The stretch of the path covered, as percents; a reversed range is read in order.
    double clipFrom = 0.0;
    double clipTo = 1.0;
    // In the path's frame at each row: x sideways, y height above the path, z along it; metres.
    Vector3 offset{0, 0, 0};
    // Metres across the ribbon, centred on the path plus the sideways offset.
    float width = 1.0f;
    // Largest distance between two rows of vertices, metres.
    float rowSpacing = 0.5f;
    // u runs 0 to uvScale.x from the left edge to the right; v is metres along times uvScale.y.
    Vector2 uvScale{1, 1};

    void SetClipRange(double from, double to) {
        clipFrom = from;
        clipTo = to;
    }

    // The ribbon, rebuilt first when a field, the path or this object's pose has changed;
    // empty without a path or over a stretch of no length.
    const MeshData& mesh();
    void RebuildImmediate();
    // Changes with every rebuild, so that the renderer knows when to upload again.
    unsigned long long meshVersion() const { return meshVersion_; }

private:
    struct Key {
        const SplinePath* spline = nullptr;
        unsigned long long splineVersion = 0;
        double clipFrom = 0, clipTo = 0;
        Vector3 offset{0, 0, 0};
        float width = 0, rowSpacing = 0;
        Vector2 uvScale{0, 0};
        Matrix4x4 pose{1.0f};
        bool operator==(const Key&) const = default;
    };
    Key CurrentKey() const;

    MeshData mesh_;
    Key built_;
    bool everBuilt_ = false;
    unsigned long long meshVersion_ = 0;
};

}  // namespace engine
