#pragma once
// What the stand-in ad network puts on screen, drawn with the interface: a full-screen advert
// (a panel with its format's label, a countdown, a "reward in N s" line for a rewarded one and
// a close button once it may be closed) and the banner, a strip along the bottom edge below the
// game's controls. The overlay's canvas sorts over every game canvas.
//
// The host feeds it the advert on screen once a frame (Present); it keeps no time of its own.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Canvas;
class GameObject;
class Scene;
class Text;

enum class AdvertKind { None, Interstitial, Rewarded, AppOpen };

struct AdvertView {
    AdvertKind kind = AdvertKind::None;
    float secondsLeft = 0.0f;  // until watched to the end
    bool closable = false;     // the close button shows
    bool banner = false;       // the banner strip shows
};

class AdvertOverlay final : public Component {
public:
    static constexpr int kSortingOrder = 30000;
    // Canvas units of the reference width 1080: the game keeps its controls above this.
    static constexpr float kBannerHeight = 84.0f;

    // The overlay object ("AdvertOverlay") of the scene, made on first use.
    static AdvertOverlay& Of(Scene& scene);

    void Present(const AdvertView& view);
    const AdvertView& view() const { return view_; }
    // Whether a screen pixel (origin bottom left) is on the close button while it shows.
    bool HitsClose(Vector2 screenPixel) const;

    // The texts as drawn, for checks.
    std::string formatText() const;
    std::string countdownText() const;
    std::string rewardText() const;

private:
    void Build();

    AdvertView view_;
    // Parts of the overlay's own object; all null only if someone destroyed them.
    Ref<Canvas> canvas_;
    Ref<GameObject> screen_, close_, reward_, banner_;
    Ref<Text> format_, countdown_, rewardLine_;
};

const char* AdvertLabel(AdvertKind kind);

}  // namespace engine
