/*
 * Start-up and a player's choice end in the same two steps: Apply sets the renderer's level and
 * OnGraphicQualitySet tells the listeners. Awake takes its level from the store and UpdateQuality
 * from its caller; both check the range first, because Apply casts the value straight to the
 * engine's type. Only UpdateQuality writes the store.
 */
#include "game/ui/GraphicQualityController.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/RenderQuality.h"

namespace game {
namespace {

void Apply(GraphicQuality level) { engine::RenderQuality::Set(static_cast<engine::QualityLevel>(level)); }

}  // namespace

void GraphicQualityController::Awake() {
    if (dropdown) dropdown->onValueChanged.AddListener(*this, [this](int level) { UpdateQuality(level); });
    int stored = engine::Preferences::GetInt(QualityKey, static_cast<int>(GraphicQuality::Mid));
    if (stored < static_cast<int>(GraphicQuality::Low) || stored > static_cast<int>(GraphicQuality::High)) {
        engine::Debug::Log("Quality " + std::to_string(stored) + " is not a quality level; using Mid");
        stored = static_cast<int>(GraphicQuality::Mid);
    }
    // Without notifying, or the listener added above would run UpdateQuality and store the
    // default.
    if (dropdown) dropdown->SetValueWithoutNotify(stored);
    graphicQuality = static_cast<GraphicQuality>(stored);
    Apply(graphicQuality);
    OnGraphicQualitySet.Invoke(graphicQuality);
}

void GraphicQualityController::OnDestroy() { Apply(GraphicQuality::Mid); }

void GraphicQualityController::UpdateQuality(GraphicQuality level) {
    if (level < GraphicQuality::Low || level > GraphicQuality::High) {
        engine::Debug::Log("Quality " + std::to_string(static_cast<int>(level)) + " is not a quality level");
        return;
    }
    engine::Preferences::SetInt(QualityKey, static_cast<int>(level));
    Apply(level);
    OnGraphicQualitySet.Invoke(level);
    graphicQuality = level;
}

// The cast checks nothing: position 3 becomes an unnamed enum value, which the other overload
// turns away.
void GraphicQualityController::UpdateQuality(int level) { UpdateQuality(static_cast<GraphicQuality>(level)); }

}  // namespace game
