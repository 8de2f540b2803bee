#pragma once
// The graphics-quality drop-down: restores the saved level, stores and announces each choice,
// and hands it to the renderer (engine::RenderQuality) at start and on every choice.
//
// Scene: dropdown (a Dropdown whose option positions are the GraphicQuality values).
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/ui/Dropdown.h"
#include "game/core/PlayerPrefKeys.h"
#include "game/ui/GraphicQuality.h"

namespace game {

class GraphicQualityController : public engine::Component {
public:
    static constexpr std::string_view QualityKey = PlayerPrefKeys::Quality;

    engine::Ref<engine::Dropdown> dropdown;
    // This game's level; the renderer's is process-wide.
    GraphicQuality graphicQuality = GraphicQuality::Mid;
    static inline engine::Signal<GraphicQuality> OnGraphicQualitySet;

    // Reads "Quality" (default Mid) without storing it.
    void Awake() override;
    // The renderer back to Mid, the level before any controller read the store.
    void OnDestroy() override;

    void UpdateQuality(GraphicQuality level);
    void UpdateQuality(int level);
};

}  // namespace game
