/*
 * Builds and drives a simulated advert screen and banner out of ordinary scene objects. Of finds
 * the overlay in the scene or creates it and builds its object tree once. From then on Present is
 * the single path for change: it stores the view, switches the parts on or off, writes the texts
 * and lays out the canvas. HitsClose and the text getters only read what the last Present left
 * behind.
 */
#include "engine/ui/AdvertOverlay.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenTag.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

constexpr const char* kObjectName = "AdvertOverlay";

// Equal anchors pin a box of the given size to one point of the parent. Anchors set apart stretch
// it, and size is then added to the stretched span, so {0, 0} to {1, 1} with size {0, 0} fills the
// parent.
GameObject* Box(Scene& scene, const char* name, GameObject& parent, Vector2 anchorMin, Vector2 anchorMax,
                Vector2 position, Vector2 size) {
    GameObject* o = scene.CreateGameObject(name, &parent.transform());
    RectTransform& r = RectTransform::Require(*o);
    r.anchorMin = anchorMin;
    r.anchorMax = anchorMax;
    r.sizeDelta = size;
    r.SetAnchoredPosition(position);
    return o;
}

Image* Fill(GameObject& o, Color color) {
    auto* image = o.AddComponent<Image>();
    image->color = color;
    return image;
}

Text* Label(Scene& scene, const char* name, GameObject& parent, Vector2 position, Vector2 size,
            float fontSize, Color color) {
    GameObject* o = Box(scene, name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    auto* text = o->AddComponent<Text>();
    text->fontSize = fontSize;
    text->color = color;
    // Keeps the text from taking touches, so they land on the box behind it.
    text->raycastTarget = false;
    return text;
}

// Whole seconds left, counted up as a countdown shows them: 4.2 s reads 5.
int ShownSeconds(float seconds) { return seconds > 0.0f ? static_cast<int>(std::ceil(seconds - 1e-4f)) : 0; }

}  // namespace

const char* AdvertLabel(AdvertKind kind) {
    switch (kind) {
        case AdvertKind::Interstitial:
            return "INTERSTITIAL AD";
        case AdvertKind::Rewarded:
            return "REWARDED AD";
        case AdvertKind::AppOpen:
            return "APP-OPEN AD";
        // Shares the empty result below with any value outside the enum.
        case AdvertKind::None:
            break;
    }
    return "";
}

// Build runs only when the component is created here, so later calls that find it get the existing
// tree with its last view.
AdvertOverlay& AdvertOverlay::Of(Scene& scene) {
    if (GameObject* o = scene.Find(kObjectName))
        if (auto* overlay = o->GetComponent<AdvertOverlay>()) return *overlay;
    GameObject* root = scene.CreateGameObject(kObjectName);
    auto* overlay = root->AddComponent<AdvertOverlay>();
    overlay->Build();
    return *overlay;
}

void AdvertOverlay::Build() {
    Scene& s = scene();
    GameObject& root = gameObject();
    canvas_ = root.AddComponent<Canvas>();
    canvas_->sortingOrder = kSortingOrder;

    // The full-screen advert: it takes every touch while it shows.
    screen_ = Box(s, "AdvertScreen", root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    ScreenTag::Set(*screen_, "advert");
    Fill(*screen_, {0.07f, 0.08f, 0.14f, 1.0f});
    GameObject* card = Box(s, "AdvertCard", *screen_, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 80}, {860, 860});
    Fill(*card, {0.22f, 0.42f, 0.86f, 1.0f})->raycastTarget = false;
    format_ = Label(s, "AdvertFormat", *screen_, {0, 420}, {900, 110}, 72, Color::white);
    Label(s, "AdvertStandIn", *screen_, {0, 300}, {900, 70}, 40, {0.85f, 0.9f, 1.0f, 1.0f})->text =
        "stand-in advert";
    countdown_ = Label(s, "AdvertCountdown", *screen_, {0, 40}, {600, 260}, 220, Color::white);
    // A parent without an image, so that one SetActive hides the reward line.
    reward_ = Box(s, "AdvertReward", *screen_, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -620}, {900, 120});
    rewardLine_ = Label(s, "AdvertRewardText", *reward_, {0, 0}, {900, 120}, 64, {1.0f, 0.86f, 0.25f, 1.0f});
    close_ = Box(s, "AdvertClose", *screen_, {1, 1}, {1, 1}, {-90, -90}, {120, 120});
    Fill(*close_, {0.0f, 0.0f, 0.0f, 0.6f});
    Label(s, "AdvertCloseText", *close_, {0, 0}, {120, 120}, 72, Color::white)->text = "X";

    // The banner: the game's controls keep clear of the bottom kBannerHeight units.
    banner_ = Box(s, "AdvertBanner", root, {0, 0}, {1, 0}, {0, kBannerHeight * 0.5f}, {0, kBannerHeight});
    Fill(*banner_, {0.96f, 0.96f, 0.98f, 1.0f})->raycastTarget = false;
    ScreenTag::Set(*banner_, "banner");
    Label(s, "AdvertBannerText", *banner_, {0, 0}, {1000, kBannerHeight}, 40, {0.2f, 0.22f, 0.3f, 1.0f})
        ->text = "BANNER AD - stand-in";

    // Brings the new tree in line with the stored view, including one presented before the tree
    // existed.
    Present(view_);
}

void AdvertOverlay::Present(const AdvertView& view) {
    view_ = view;
    if (!canvas_ || !screen_ || !close_ || !reward_ || !banner_ || !format_ || !countdown_ || !rewardLine_)
        return;
    const bool full = view.kind != AdvertKind::None;
    screen_->SetActive(full);
    // A full-screen advert hides the banner even when the view asks for it; it returns once kind
    // is None again.
    banner_->SetActive(view.banner && !full);
    if (full) {
        // 2.3 s left gives "3" and "reward in 3 s". The 1e-4 margin keeps 3.00005 at 3 instead of
        // 4; at 0 the countdown goes blank and the reward reads as earned.
        const int seconds = ShownSeconds(view.secondsLeft);
        format_->text = AdvertLabel(view.kind);
        countdown_->text = seconds > 0 ? std::to_string(seconds) : "";
        const bool rewarded = view.kind == AdvertKind::Rewarded;
        reward_->SetActive(rewarded);
        if (rewarded)
            rewardLine_->text = seconds > 0 ? "reward in " + std::to_string(seconds) + " s" : "reward earned";
        close_->SetActive(view.closable);
    }
    // Laid out here as well: while an advert shows, the interface's own pass does not run.
    canvas_->UpdateLayout();
}

// Takes the screen pixel as a world point, so it relies on the two matching on this canvas and on
// the layout Present made.
bool AdvertOverlay::HitsClose(Vector2 screenPixel) const {
    if (view_.kind == AdvertKind::None || !view_.closable || !close_) return false;
    const RectTransform* rect = close_->GetComponent<RectTransform>();
    return rect && rect->ContainsWorldPoint(screenPixel);
}

// The text objects keep their last words while hidden, so the active flag decides whether there is
// anything to report.
std::string AdvertOverlay::formatText() const {
    return screen_ && screen_->activeSelf() ? format_->text : "";
}
std::string AdvertOverlay::countdownText() const {
    return screen_ && screen_->activeSelf() ? countdown_->text : "";
}
std::string AdvertOverlay::rewardText() const {
    // Checks the reward box too, since an earlier rewarded advert may have left its line there.
    return screen_ && screen_->activeSelf() && reward_->activeSelf() ? rewardLine_->text : "";
}

}  // namespace engine
