#pragma once
// The interface sprites and the small textures, drawn from shapes into images at start-up and
// addressed by name: the names that content (tuning icons, upgrade icons), the scene and
// materials (texture properties) use. The renderer uploads them on first use.
//
// Sprites are white or light where they are meant to be tinted (white, circle, star,
// rounded_panel, the gate's bucket paint and window glass) and in their own colours otherwise.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/assets/Bitmap.h"

namespace engine {

struct Sprite {
    std::string name;
    Bitmap image;
    // Nine-slice borders in texels (left, bottom, right, top): what a sliced image keeps at its
    // own size while the middle stretches. Zero for sprites that only scale.
    Vector4 border{0, 0, 0, 0};
};

class SpriteLibrary {
public:
    // Part icons, one per tune kind, as the tuning catalogue names them.
    static constexpr std::string_view kIconExhaust = "icon_exhaust";
    static constexpr std::string_view kIconSpoiler = "icon_spoiler";
    static constexpr std::string_view kIconColor = "icon_color";
    static constexpr std::string_view kIconRim = "icon_rim";
    static constexpr std::string_view kIconWindow = "icon_window";
    static constexpr std::string_view kIconEngine = "icon_engine";
    static constexpr std::string_view kIconRearLights = "icon_rearlights";
    static constexpr std::string_view kIconFrontLights = "icon_frontlights";
    static constexpr std::string_view kIconCoating = "icon_coating";
    // Upgrade icons, as the economy content names them.
    static constexpr std::string_view kIconIncome = "icon_income";
    static constexpr std::string_view kIconTopSpeed = "icon_topspeed";
    static constexpr std::string_view kIconHandling = "icon_handling";
    static constexpr std::string_view kIconAcceleration = "icon_acceleration";
    // The power icon of power texts (inline sprite 0).
    static constexpr std::string_view kPower = "icon_power";
    static constexpr std::string_view kSwipeHand = "swipe_hand";
    // Rounded buttons, nine-sliced.
    static constexpr std::string_view kButtonBlue = "button_blue";
    static constexpr std::string_view kButtonGray = "button_gray";
    // White rounded rectangle for tinted panels (gate backgrounds, bars), nine-sliced.
    static constexpr std::string_view kRoundedPanel = "rounded_panel";
    // Price tags: pay with money, pay by watching an advert.
    static constexpr std::string_view kMoney = "icon_money";
    static constexpr std::string_view kVideo = "icon_video";
    // Plain shapes for tinting; "white" is also the plain texture of solid paint.
    static constexpr std::string_view kWhite = "white";
    static constexpr std::string_view kCircle = "circle";
    static constexpr std::string_view kStar = "star";
    // The colour gate's paint bucket (bucket_paint is the tinted paint) and the window gate's
    // window (window_glass is the tinted glass): draw the tinted part over the other.
    static constexpr std::string_view kBucket = "bucket";
    static constexpr std::string_view kBucketPaint = "bucket_paint";
    static constexpr std::string_view kWindowFrame = "window_frame";
    static constexpr std::string_view kWindowGlass = "window_glass";
    // Small interface symbols.
    static constexpr std::string_view kCrown = "crown";
    static constexpr std::string_view kLock = "lock";
    static constexpr std::string_view kArrow = "arrow";  // points right; mirror for left
    static constexpr std::string_view kSoundOn = "sound_on";
    static constexpr std::string_view kSoundOff = "sound_off";
    static constexpr std::string_view kVibrationOn = "vibration_on";
    static constexpr std::string_view kVibrationOff = "vibration_off";
    static constexpr std::string_view kSettings = "settings";
    static constexpr std::string_view kGarage = "garage";
    // Body coatings "coating_0" to "coating_9" (tileable, 256 x 256), and the city textures
    // "facade_day", "facade_sunset", "facade_night" (tileable windows) and "asphalt".
    static constexpr int kCoatingCount = 10;
    static std::string CoatingName(int index);

    // Draws every sprite.
    SpriteLibrary();

    // Null for a name the library does not hold.
    const Sprite* Find(std::string_view name) const;
    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    std::vector<std::string> Names() const;
    // Adds a sprite or replaces the one of its name (car pictures made at start-up).
    void Add(Sprite sprite);

    // The sprite an inline "<sprite index=N>" of a label shows: the labels' one sprite set holds
    // the power icon at 0. Empty for an index beyond the set (the quad is then not drawn).
    static std::string_view InlineSprite(int index);

private:
    std::map<std::string, Sprite, std::less<>> sprites_;
};

}  // namespace engine
