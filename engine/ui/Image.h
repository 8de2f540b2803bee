#pragma once
// A sprite drawn in a rectangle, tinted by its colour; a filled image shows only the share
// fillAmount of it (a progress bar).
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class Material;

class Image final : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    // The sprite's name in the content; empty draws a plain rectangle of the colour.
    std::string sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Where the fill starts: 0 left or bottom (radial: bottom, going clockwise), 1 right or top.
    int fillOrigin = 0;
    // Optional; the renderer reads a shine band from it: "_ShineLocation" (0 to 1, the band
    // crossing from left to right), "_ShineWidth" (share of the picture's width), "_ShineColor"
    // and "_ShinePower" (0 to 1, how strongly the band covers the picture).
    std::shared_ptr<Material> material;

    float fillAmount() const { return fillAmount_; }
    // Kept in [0, 1]: a fill run past its end stops full.
    void SetFillAmount(float value);

private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine
