#pragma once
// How much the renderer spends on the world, in three levels the game chooses between. The
// interface is always drawn at the screen's full resolution; only the world (cameras' views)
// follows the level.
namespace engine {

enum class QualityLevel { Low = 0, Mid = 1, High = 2 };

struct RenderQuality {
    // Share of the screen's width and height the world is drawn at, then stretched to fill the
    // screen; (0, 1].
    float renderScale = 1.0f;
    // Samples per pixel of the world; 1 draws without multisampling. The backend caps it at what
    // the device offers.
    int msaaSamples = 1;
    bool blobShadows = true;
    // Share of each particle system's emission that is drawn, [0, 1].
    float particleRate = 1.0f;

    static RenderQuality For(QualityLevel level);

    // The level in force; the game sets it, every frame carries a copy.
    static inline QualityLevel level = QualityLevel::Mid;
    static void Set(QualityLevel l) { level = l; }
    static RenderQuality Current() { return For(level); }

    bool operator==(const RenderQuality&) const = default;
};

inline RenderQuality RenderQuality::For(QualityLevel l) {
    switch (l) {
        case QualityLevel::Low:
            return {0.5f, 1, false, 0.5f};
        case QualityLevel::High:
            return {1.0f, 4, true, 1.0f};
        case QualityLevel::Mid:
            // Three quarters, as phones draw their 3D: the fill a frame costs falls to 56 % and
            // the stretched world stays sharp beside the full-resolution interface.
            return {0.75f, 1, true, 1.0f};
    }
    return {};
}

}  // namespace engine
