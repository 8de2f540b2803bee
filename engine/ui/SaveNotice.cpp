/*
 * Compares the store's problem text and count with the copies kept here on each Update; a
 * difference restarts the countdown, otherwise the time runs down, and the strip is visible while
 * some is left. Of creates the object and calls Build before handing it out, so the strip and
 * label exist by the first Update.
 */
#include "engine/ui/SaveNotice.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/AdvertOverlay.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
constexpr const char* kObjectName = "SaveNotice";
// Canvas units of the reference width 1080.
constexpr float kStripHeight = 150.0f;
}  // namespace

SaveNotice& SaveNotice::Of(Scene& scene) {
    if (GameObject* o = scene.Find(kObjectName))
        if (auto* notice = o->GetComponent<SaveNotice>()) return *notice;
    GameObject* root = scene.CreateGameObject(kObjectName);
    auto* notice = root->AddComponent<SaveNotice>();
    notice->Build();
    return *notice;
}

void SaveNotice::Build() {
    Scene& s = scene();
    auto* canvas = gameObject().AddComponent<Canvas>();
    canvas->sortingOrder = kSortingOrder;
    strip_ = s.CreateGameObject("SaveNoticeStrip", &transform());
    RectTransform& r = RectTransform::Require(*strip_);
    r.anchorMin = {0, 1};
    r.anchorMax = {1, 1};
    r.sizeDelta = {0, kStripHeight};
    // The anchors lie on the top edge, so moving a centred strip down by 75, half its height, puts
    // its top flush with the screen's.
    r.SetAnchoredPosition({0, -kStripHeight * 0.5f});
    auto* band = strip_->AddComponent<Image>();
    band->color = {0.62f, 0.12f, 0.1f, 0.92f};
    band->raycastTarget = false;
    GameObject* label = s.CreateGameObject("SaveNoticeText", &strip_->transform());
    RectTransform& lr = RectTransform::Require(*label);
    lr.anchorMin = {0, 0};
    lr.anchorMax = {1, 1};
    lr.sizeDelta = {-40, -20};
    label_ = label->AddComponent<Text>();
    label_->fontSize = 40;
    label_->color = Color::white;
    label_->raycastTarget = false;
    strip_->SetActive(false);
}

void SaveNotice::Update() {
    if (!strip_ || !label_) return;
    PrefStore& store = Preferences::Store();
    std::string problem = store.SaveProblem();
    // The count catches the same text reported again, which then shows for the full time anew; an
    // empty text sets the time to zero and hides the strip at once.
    if (problem != problem_ || store.SaveProblemCount() != problemCount_) {
        problem_ = std::move(problem);
        problemCount_ = store.SaveProblemCount();
        label_->text = problem_;
        secondsLeft_ = problem_.empty() ? 0.0f : kShowSeconds;
    } else if (secondsLeft_ > 0.0f) {
        const GameObject* adverts = scene().Find("AdvertOverlay");
        const auto* overlay = adverts ? adverts->GetComponent<AdvertOverlay>() : nullptr;
        // Unscaled time keeps the countdown going when the game's time is slowed or stopped.
        if (!overlay || overlay->view().kind == AdvertKind::None) secondsLeft_ -= Time::unscaledDeltaTime;
    }
    strip_->SetActive(secondsLeft_ > 0.0f);
}

std::string SaveNotice::shownText() const { return strip_ && strip_->activeSelf() ? problem_ : ""; }

}  // namespace engine
