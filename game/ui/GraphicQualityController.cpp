#include "game/ui/GraphicQualityController.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"

namespace game {

void GraphicQualityController::Awake() {
    if (dropdown) dropdown->onValueChanged.AddListener(*this, [this](int level) { UpdateQuality(level); });
    int stored = engine::Preferences::GetInt(QualityKey, static_cast<int>(GraphicQuality::Mid));
    if (stored < static_cast<int>(GraphicQuality::Low) || stored > static_cast<int>(GraphicQuality::High)) {
        engine::Debug::Log("Quality " + std::to_string(stored) + " is not a quality level; using Mid");
        stored = static_cast<int>(GraphicQuality::Mid);
    }
    if (dropdown) dropdown->SetValueWithoutNotify(stored);
    graphicQuality = static_cast<GraphicQuality>(stored);
    OnGraphicQualitySet.Invoke(graphicQuality);
}

void GraphicQualityController::OnDestroy() { graphicQuality = GraphicQuality::Mid; }

void GraphicQualityController::UpdateQuality(GraphicQuality level) {
    engine::Preferences::SetInt(QualityKey, static_cast<int>(level));
    OnGraphicQualitySet.Invoke(level);
    graphicQuality = level;
}

void GraphicQualityController::UpdateQuality(int level) { UpdateQuality(static_cast<GraphicQuality>(level)); }

}  // namespace game
