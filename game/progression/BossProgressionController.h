#pragma once
// The saved race-win count, shown in blocks of four on the progress canvas: the fourth race
// of every block is the boss.
//
// Scene: currentColor, passedColor, nextColor, bossColor, canvasGroup, opponents (at least
// four nodes, in race order), connections (bar i joins node i and i + 1).
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/core/ManagerInterfaces.h"
#include "game/core/PlayerPrefKeys.h"
#include "game/progression/OpponentView.h"

namespace game {

class BossProgressionController : public engine::Component, public IBossProgressionController {
public:
    engine::Color currentColor = engine::Color::white;
    engine::Color passedColor = engine::Color::white;
    engine::Color nextColor = engine::Color::white;
    // Not read by the code.
    engine::Color bossColor = engine::Color::white;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    std::vector<engine::Ref<OpponentView>> opponents;
    std::vector<engine::Ref<engine::Image>> connections;
    // The node that becomes current after the next win, and the bar that fills then.
    int nextOpponentIndex = 0;
    int nextConnectionIndex = 0;
    bool lastRaceWon = false;

private:
    int totalWinCount = 0;

public:
    static constexpr std::string_view kTotalWinCount = PlayerPrefKeys::TotalWinCount;

    int TotalWinCount() const { return totalWinCount; }
    // Also writes it under "TotalWinCount" at once.
    void SetTotalWinCount(int value);

    // Loads the win count (writing it back) and redraws the row for it without animation.
    void Initialize() override;
    // A won race, at its result: the count one up, stored at once (in the result's batch).
    void CountWin() override;
    // Once per level end, after CountWin: shows the canvas; a win is drawn as it was before it
    // and animated one step.
    void SetProgress(bool raceWon) override;
    engine::Routine ProgressRoutine();
    void ShowProgressCanvas();
    void HideProgressCanvas() override;

private:
    // The row for a win count, without animation.
    void Redraw(int count);
    int StoredWinCount() const;
    void FadeCanvas(float alpha);

public:
    // The references the scene must set (see game/core/README.md).
    void DescribeReferences(engine::ReferenceList& refs) const override;
};

}  // namespace game
