#pragma once
// Teaches the first gear shift and the first nitro, once per installation. Each lesson slows
// the game by the time scale, shows a pulsing hint (on unscaled time) and waits for the player;
// completion is stored so that the lesson never comes back. A race that ends during a lesson
// ends the lesson too: time scale 1, nothing stored, no lesson after the finish.
//
// Scene (level template): DragRaceManager; optional: tapTextTransform, NosTutorImage.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenSequence.h"
#include "engine/ui/RectTransform.h"

namespace game {

class DragRaceManager;

class DragRaceTutorialManager : public engine::Component {
public:
    // The lesson is pending (not yet shown in this race).
    bool isShiftTutorActive = false;
    bool isNosTutorActive = false;
    engine::Ref<game::DragRaceManager> DragRaceManager;
    engine::Ref<engine::RectTransform> tapTextTransform;
    engine::Ref<engine::RectTransform> NosTutorImage;
    engine::TweenSequence tapTextSeq;
    engine::TweenSequence nosHandSeq;

    void Start() override;
    // The needle entered the window for the first time: slow motion and the tap hint.
    void StartShiftTutorial();
    // The shift that completed the lesson.
    void EndShiftTutor();
    void StartNosTutorial();
    // The race is over: a lesson under way stops without being stored.
    void EndLessons();

    bool NosLessonShown() const { return nosLessonShown_; }

private:
    engine::Routine NosTutorial();
    // The car has fired a nitro (or is gone).
    bool NitroFired() const;
    bool shiftLessonShown_ = false;
    bool nosLessonShown_ = false;
    bool raceOver_ = false;
    engine::Coroutine nosRoutine_;
};

}  // namespace game
