/*
 * Keeps the stored number of wins and draws it as a row of opponents joined by bars. Redraw sets
 * the whole row at once and notes which node and bar come next; ProgressRoutine then animates just
 * those. After a win the count is raised first, and SetProgress draws the row one win back so that
 * the animation ends on the real count.
 */
#include "game/progression/BossProgressionController.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/ReferenceList.h"
#include "engine/prefs/Preferences.h"
#include "engine/tween/ModelTweens.h"
#include "engine/tween/Tween.h"

namespace game {
namespace {

void TweenColor(engine::Image& image, const engine::Color& to, float duration) {
    engine::Image* target = &image;
    engine::Tween::To(
        image, [target] { return target->color; }, [target](const engine::Color& c) { target->color = c; },
        to, duration);
}

void TweenFill(engine::Image& image, float to, float duration) {
    engine::ModelTween::FillAmount(image, to, duration);
}

}  // namespace

void BossProgressionController::SetTotalWinCount(int value) {
    totalWinCount = value;
    engine::Preferences::SetInt(kTotalWinCount, value);
}

// A negative stored value is logged and read as 0, and Initialize then writes that 0 back.
int BossProgressionController::StoredWinCount() const {
    const int stored = engine::Preferences::GetInt(kTotalWinCount);
    if (stored >= 0) return stored;
    engine::Debug::LogError("TotalWinCount " + std::to_string(stored) + " is negative; counting from 0");
    return 0;
}

void BossProgressionController::Initialize() {
    SetTotalWinCount(StoredWinCount());
    Redraw(totalWinCount);
}

void BossProgressionController::Redraw(int count) {
    for (const engine::Ref<engine::Image>& bar : connections) bar->SetFillAmount(0.0f);
    const int c = std::max(0, count);
    // Position within the block of four. For 6 wins i is 2: nodes 0 and 1 are passed, node 2 is
    // current, and the labels read 5, 6, 7, 8.
    const int i = c % 4;
    for (int j = 0; j < static_cast<int>(opponents.size()); ++j) {
        OpponentView* node = opponents[static_cast<size_t>(j)].Get();
        node->icon->color = j < i ? passedColor : (j == i ? currentColor : nextColor);
        node->levelText->text = std::to_string(c - i + j + 1);
    }
    // Bars before the current node are full: with i = 2 these are bars 0 and 1.
    for (int j = 0; j < i && j < static_cast<int>(connections.size()); ++j)
        if (connections[static_cast<size_t>(j)]) connections[static_cast<size_t>(j)]->SetFillAmount(1.0f);
    nextOpponentIndex = i + 1;
    nextConnectionIndex = i;
}

// Counts from the stored value rather than the field, so it is right even before Initialize has
// run.
void BossProgressionController::CountWin() { SetTotalWinCount(StoredWinCount() + 1); }

void BossProgressionController::SetProgress(bool raceWon) {
    lastRaceWon = raceWon;
    FadeCanvas(1.0f);
    if (!raceWon) return;
    // With 6 wins after this race the row is drawn for 5, and the routine then moves the current
    // mark from node 1 to node 2.
    Redraw(totalWinCount - 1);
    StartCoroutine(ProgressRoutine());
}

engine::Routine BossProgressionController::ProgressRoutine() {
    engine::Debug::Log("CALLING PROGRES ROUTINE");
    FadeCanvas(1.0f);
    co_await engine::WaitForSeconds{1.0f};

    // Redraw left nextOpponentIndex one past the current node, so the node just beaten is the one
    // before it.
    const int beaten = nextOpponentIndex - 1;
    if (beaten >= 0 && beaten < static_cast<int>(opponents.size()))
        TweenColor(*opponents[static_cast<size_t>(beaten)]->icon, passedColor, 0.2f);
    co_await engine::WaitForSeconds{0.1f};

    // After the fourth win of a block, a row of four nodes and three bars has no next bar or node.
    // Both range checks then skip their step, and the new block appears at a later Redraw.
    if (nextConnectionIndex >= 0 && nextConnectionIndex < static_cast<int>(connections.size()))
        TweenFill(*connections[static_cast<size_t>(nextConnectionIndex)], 1.0f, 0.3f);
    co_await engine::WaitForSeconds{0.1f};

    if (nextOpponentIndex < static_cast<int>(opponents.size()))
        TweenColor(*opponents[static_cast<size_t>(nextOpponentIndex)]->icon, currentColor, 0.3f);
}

void BossProgressionController::ShowProgressCanvas() { FadeCanvas(1.0f); }

void BossProgressionController::HideProgressCanvas() { FadeCanvas(0.0f); }

void BossProgressionController::FadeCanvas(float alpha) {
    engine::ModelTween::Fade(*canvasGroup, alpha, 0.2f);
}

void BossProgressionController::DescribeReferences(engine::ReferenceList& refs) const {
    refs.Required("canvasGroup", canvasGroup);
    refs.Required("opponents", opponents);
    refs.Required("connections", connections);
}

}  // namespace game
