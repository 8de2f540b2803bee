#pragma once
// The rating prompt: once per installation, on the first level load from day reviewLevel + 1
// on that follows a won race, a panel asks for one to five stars. Four or five start the
// store's review flow (OnStartReview, run by RateUsHandler); fewer only thank the player. The
// prompt is used up, and stored so, the moment it triggers, whatever the player then does.
//
// Scene: the panel's root, active at start (it subscribes, then hides itself); starButtons left
// to right, the two star sprites, rateButton (not interactable until a star is tapped) and
// rateButtonOffSprite (its picture meanwhile, its label dimmed), backButton with its label
// backButtonText, thankYouText, tapOnStarsText.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Signal.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/PlayerPrefKeys.h"

namespace game {

class RateUsPanel : public engine::Component {
public:
    static constexpr std::string_view IsReviewChecked = PlayerPrefKeys::IsReviewChecked;
    // Seconds the back button waits after a high rating, while the store's dialog comes up.
    static constexpr float kBackButtonHoldSeconds = 4.0f;

    // False: no panel; the review flow starts at once when the prompt triggers.
    bool isActive = true;
    // The 0-based day index from which the prompt may come.
    int reviewLevel = 3;
    std::vector<engine::Ref<engine::Button>> starButtons;
    std::string lightStarSprite;
    std::string unlightStarSprite;
    engine::Ref<engine::Button> rateButton;
    // The rate button's picture while it waits for a star; empty: the picture stays.
    std::string rateButtonOffSprite;
    static constexpr float kOffLabelAlpha = 0.45f;
    engine::Ref<engine::Button> backButton;
    engine::Ref<engine::Text> thankYouText;
    engine::Ref<engine::Text> tapOnStarsText;
    engine::Ref<engine::Text> backButtonText;

    static inline engine::Signal<> OnStartReview;

    void Awake() override;
    void Start() override;
    void OnDisable() override;

    // False once the prompt is used up (the stored flag), else whether it is due on this run.
    bool IsReview();
    void OnShowPanel();

    void SetReviewStatus();
    void CheckReviewStatus();
    // The stars, the rate button and the invitation while showButtons; the thanks otherwise.
    void SetPanel(bool showButtons);
    void OnClickedStar(int starAmount);
    void OnClickedRateButton();
    void DeactivateBackButtonForDuration(float duration);
    int currentStarRating() const { return _currentStarRating; }

private:
    engine::Routine HoldBackButton(float duration);
    void RestoreBackButton();
    // RATE looks as it works: greyed and dimmed while it cannot send a rating.
    void SetRateButton(bool on);
    static bool ReadChecked();

    int _currentStarRating = 0;
    // This game's: a second game in the process starts with its own.
    bool _isReviewStarted = false;
    bool _isChecked = false;
    engine::ScopedConnection setStatus_;
    engine::ScopedConnection checkStatus_;
    // The back button's own label while it reads "Loading..."; empty when not held.
    std::string heldLabel_;
    // The rate button's own picture, for when it can send.
    std::string rateButtonSprite_;
    bool holding_ = false;

public:
    // The references the scene must set (see game/core/README.md).
    void DescribeReferences(engine::ReferenceList& refs) const override;
};

}  // namespace game
