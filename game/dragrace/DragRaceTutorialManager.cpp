/*
 * Teaches shifting and nitro by slowing the race down until the player does what the hint shows.
 * Start reads two saved keys to see which lessons are still due; the shift lesson, once ended,
 * starts the nitro lesson if the car has a bottle. A key is saved only when its lesson is
 * completed. EndLessons stops everything at the race's result, so a lesson cut short is due again
 * next time.
 */
#include "game/dragrace/DragRaceTutorialManager.h"

#include "engine/core/Time.h"
#include "engine/prefs/Preferences.h"
#include "engine/tween/Tween.h"
#include "game/core/PlayerPrefKeys.h"
#include "game/dragrace/DragRaceManager.h"
#include "game/dragrace/DragRaceVehicle.h"

namespace game {
namespace {

using engine::Tween;

// A paused endless two-step pulse on unscaled time, so it moves while the game is slowed; bound
// to owner, since the hint it moves outlives the level.
engine::TweenSequence PausedLoop(const engine::TweenHandle& first, const engine::TweenHandle& second,
                                 const engine::Object& owner) {
    // One loop is two steps of 0.3 s; on game time at the shift lesson's 0.1 it would take 6 s.
    // Auto-kill is off so the loop can be paused and restarted.
    engine::TweenSequence seq = Tween::Sequence()
                                    .Append(first)
                                    .Append(second)
                                    .SetLoops(-1, engine::LoopType::Restart)
                                    .SetUpdate(true)
                                    .SetAutoKill(false)
                                    .SetTarget(owner);
    seq.Pause();
    return seq;
}

void Show(const engine::Ref<engine::RectTransform>& rect, bool shown) {
    if (rect) rect->gameObject().SetActive(shown);
}

}  // namespace

void DragRaceTutorialManager::Start() {
    DragRaceVehicle* car =
        DragRaceManager && DragRaceManager->dragVehicle ? DragRaceManager->dragVehicle.Get() : nullptr;
    if (engine::Preferences::HasKey(PlayerPrefKeys::DragRaceShiftTutorialDone)) {
        isShiftTutorActive = false;
        if (car) car->shiftTutorialChecked = true;
    } else {
        isShiftTutorActive = true;
        if (car) car->CanShiftGear = false;
        if (tapTextTransform) {
            engine::Transform& t = tapTextTransform->transform();
            tapTextSeq = PausedLoop(Tween::Scale(t, 1.0f, 0.3f), Tween::Scale(t, 0.8f, 0.3f), *this);
        }
    }
    if (!engine::Preferences::HasKey(PlayerPrefKeys::DragRaceNosTutorialDone)) {
        isNosTutorActive = true;
        if (NosTutorImage) {
            engine::Transform& t = NosTutorImage->transform();
            nosHandSeq = PausedLoop(Tween::LocalRotate(t, {0, 0, 90}, 0.3f),
                                    Tween::LocalRotate(t, {0, 0, 0}, 0.3f), *this);
        }
    } else {
        if (car) car->nosTutorialChecked = true;
        isNosTutorActive = false;
    }
}

void DragRaceTutorialManager::StartShiftTutorial() {
    if (raceOver_) return;
    engine::Time::timeScale = 0.1f;
    shiftLessonShown_ = true;
    Show(tapTextTransform, true);
    tapTextSeq.Restart();
}

void DragRaceTutorialManager::EndShiftTutor() {
    engine::Time::timeScale = 1.0f;
    shiftLessonShown_ = false;
    tapTextSeq.Pause();
    Show(tapTextTransform, false);
    isShiftTutorActive = false;
    DragRaceVehicle* car = DragRaceManager ? DragRaceManager->dragVehicle.Get() : nullptr;
    if (car) car->shiftTutorialChecked = true;
    engine::Preferences::SetInt(PlayerPrefKeys::DragRaceShiftTutorialDone, 1);
    if (car && car->NosCount > 0) StartNosTutorial();
}

void DragRaceTutorialManager::StartNosTutorial() {
    // A held routine blocks a second start, and after the result none may start, or it would slow
    // a race that is over.
    if (raceOver_ || nosRoutine_) return;
    nosRoutine_ = StartCoroutine(NosTutorial());
}

engine::Routine DragRaceTutorialManager::NosTutorial() {
    co_await engine::WaitForSeconds{5.0f};
    DragRaceVehicle* car = DragRaceManager ? DragRaceManager->dragVehicle.Get() : nullptr;
    Show(NosTutorImage, true);
    nosHandSeq.Restart();
    isNosTutorActive = false;
    // The wait below ends with a fired nitro, so the button has to be pressable by then.
    if (car && car->NosButton) car->NosButton->interactable = true;
    engine::Time::timeScale = 0.2f;
    nosLessonShown_ = true;
    co_await engine::WaitWhile{[this] { return !NitroFired(); }};
    nosLessonShown_ = false;
    nosHandSeq.Pause();
    Show(NosTutorImage, false);
    engine::Time::timeScale = 1.0f;
    engine::Preferences::SetInt(PlayerPrefKeys::DragRaceNosTutorialDone, 1);
}

// A missing car counts as fired, or the wait would keep the game at 0.2 speed for ever.
bool DragRaceTutorialManager::NitroFired() const {
    const DragRaceVehicle* car = DragRaceManager ? DragRaceManager->dragVehicle.Get() : nullptr;
    return !car || car->nosTutorialChecked;
}

// Reached from both ReportResult and EndRace; a repeat changes nothing. The routine is stopped
// first, since after its 5 s wait it would still open its hint and slow the game.
void DragRaceTutorialManager::EndLessons() {
    raceOver_ = true;
    if (nosRoutine_) StopCoroutine(nosRoutine_);
    nosRoutine_ = {};
    // Only a lesson on show has slowed time, so a time scale set elsewhere is left alone.
    if (shiftLessonShown_ || nosLessonShown_) engine::Time::timeScale = 1.0f;
    shiftLessonShown_ = false;
    nosLessonShown_ = false;
    isShiftTutorActive = false;
    isNosTutorActive = false;
    tapTextSeq.Pause();
    nosHandSeq.Pause();
    Show(tapTextTransform, false);
    Show(NosTutorImage, false);
}

}  // namespace game
