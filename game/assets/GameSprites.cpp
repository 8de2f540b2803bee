/*
 * Paints the game's sprites in code: a painter places shapes on a ShapeCanvas, often a dark
 * silhouette first and the colours over it, and finishes them into a bitmap. Recipes ties the
 * painters to sprite names, arguments and borders. Draw runs that list at once into a library,
 * while Register hands the same painters to a registry that can run them later, apart from the
 * names wanted in the first frame. In the coordinates used here y grows downwards, so 270 degrees
 * points up. Later draws cover earlier ones, so the order of the calls is part of the picture.
 */
#include "game/assets/GameSprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "engine/render/assets/ShapeCanvas.h"
#include "engine/render/assets/SpriteLibrary.h"
#include "engine/render/assets/SpriteRegistry.h"

namespace game::GameSprites {
namespace {

using namespace engine;
using namespace engine::Shapes;

// Icons are drawn on a 128 x 128 design square, white (or in their own colours) over a dark
// outline, so that they read on any gate colour.
constexpr float kDesign = 128.0f;
// Equal to kDesign, so on an icon one design unit is one pixel.
constexpr int kIconPixels = 128;
const Color kInk{0.10f, 0.12f, 0.18f, 1.0f};
const Color kPaperWhite{1, 1, 1, 1};
const Color kSoft{0.86f, 0.89f, 0.95f, 1.0f};
const Color kGold{1.0f, 0.80f, 0.16f, 1.0f};
const Color kGoldDark{0.80f, 0.52f, 0.05f, 1.0f};
const Color kRed{0.94f, 0.18f, 0.16f, 1.0f};
const Color kGlass{0.62f, 0.84f, 1.0f, 1.0f};

// In design units, added on each side of a figure, which therefore needs that much room to the
// edge: a shape from 8 to 120 covers 3 to 125 with its outline.
constexpr float kOutline = 5.0f;

Vector2 V(float x, float y) { return {x, y}; }

Color Rgb(float r, float g, float b, float a = 1.0f) { return {r, g, b, a}; }

// The outline under the whole figure, then the figure.
void Outlined(ShapeCanvas& c, const Shape& figure, const Color& fill, float outline = kOutline) {
    // Callers join the parts with Union first, so the ink follows the joined silhouette. Parts
    // outlined one after another would leave ink lines across their neighbours.
    c.Draw(Grow(figure, outline), kInk);
    c.Draw(figure, fill);
}

Sprite Make(std::string_view name, Bitmap image, Vector4 border = {0, 0, 0, 0}) {
    return Sprite{std::string(name), std::move(image), border};
}

Bitmap IconExhaust() {
    ShapeCanvas c(kIconPixels, kIconPixels, kDesign);
    const Shape pipe = RoundedRect(V(14, 58), V(90, 86), 6);
    const Shape tip = Ellipse(V(96, 72), V(15, 22));
    const Shape puffs = Union({Circle(V(106, 34), 9), Circle(V(92, 22), 6.5f), Circle(V(116, 16), 5)});
    Outlined(c, Union({pipe, tip, puffs}), kPaperWhite);
    // The clamp reaches 2 units past the pipe above and below (56 to 88 against 58 to 86), so it
    // reads as a ring around it.
    c.Draw(RoundedRect(V(34, 56), V(42, 88), 2), kInk);  // clamp
    c.Draw(Ellipse(V(98, 72), V(8.5f, 14)), kInk);       // the opening
    c.Draw(Ellipse(V(99, 69), V(3.5f, 6)), Rgb(0.35f, 0.38f, 0.45f));
    return c.Finish();
}

Bitmap IconSpoiler() {
    ShapeCanvas c(kIconPixels, kIconPixels, kDesign);
    const Shape wing = Polygon({V(14, 44), V(114, 34), V(114, 52), V(14, 58)});
    const Shape plates = Union(RoundedRect(V(8, 30), V(22, 68), 3), RoundedRect(V(106, 22), V(120, 62), 3));
    // The posts start inside the wing and end 2 units inside the deck (92 against its top at 90),
    // so the union has no gaps that the ink would fill.
    const Shape posts = Union(Polygon({V(38, 54), V(48, 53), V(50, 92), V(40, 92)}),
                              Polygon({V(80, 50), V(90, 49), V(88, 92), V(78, 92)}));
    const Shape deck = RoundedRect(V(18, 90), V(110, 104), 5);
    Outlined(c, Union({wing, plates, posts, deck}), kPaperWhite);
    // The highlight follows the wing's slope, about 4 units below its upper edge; moving the wing
    // means moving this too.
    c.Draw(Polygon({V(22, 47), V(104, 39), V(104, 43), V(22, 51)}), kSoft);
    return c.Finish();
}

Bitmap IconColor() {
    ShapeCanvas c(kIconPixels, kIconPixels, kDesign);
    const Shape can = RoundedRect(V(50, 44), V(92, 116), 9);
    const Shape cap = RoundedRect(V(57, 28), V(85, 46), 4);
    const Shape nozzle = RoundedRect(V(64, 16), V(78, 30), 3);
    const Shape mist = Union({Circle(V(38, 22), 6), Circle(V(26, 32), 5), Circle(V(40, 38), 4.5f),
                              Circle(V(18, 18), 4), Circle(V(24, 46), 3.5f)});
    Outlined(c, Union({can, cap, nozzle, mist}), kPaperWhite);
    // The label has the can's exact width, 50 to 92, so it meets the ink on both sides without a
    // white line between.
    c.Draw(RoundedRect(V(50, 64), V(92, 90), 2), kRed);
    c.Draw(RoundedRect(V(58, 68), V(64, 86), 2), Rgb(1, 0.55f, 0.5f));
    return c.Finish();
}

Bitmap IconRim() {
    ShapeCanvas c(kIconPixels, kIconPixels, kDesign);
    const Vector2 o = V(64, 64);
    // A full ink disc instead of Outlined, so that the gaps between the spokes come out dark. Its
    // radius 58 is the ring's outer edge, 46 + 7 = 53, plus the usual outline of 5.
    c.Draw(Circle(o, 58), kInk);
    c.Draw(Ring(o, 46, 14), kPaperWhite);
    std::vector<Shape> spokes;
    for (int i = 0; i < 5; ++i) {
        // Five spokes 72 degrees apart; the -90 turns the first one straight up, the next stands
        // at -18 degrees.
        const float a = (static_cast<float>(i) * 72.0f - 90.0f) * Mathf::Deg2Rad;
        // A spoke's centre line ends at 38 and its round end adds 5.5, which carries it past the
        // ring's inner edge at 39. A shorter spoke would leave a dark gap.
        spokes.push_back(Capsule(o, o + V(std::cos(a), std::sin(a)) * 38.0f, 11));
    }
    c.Draw(Union(std::move(spokes)), kPaperWhite);
    c.Draw(Circle(o, 15), kPaperWhite);
    c.Draw(Circle(o, 6), kInk);
    return c.Finish();
}

Bitmap IconWindow() {
    ShapeCanvas c(kIconPixels, kIconPixels, kDesign);
    const Shape frame = Polygon({V(10, 98), V(34, 34), V(98, 30), V(120, 98)});
    Outlined(c, frame, kPaperWhite);
    // The panes stop at 62 and start again at 70, which leaves 8 units of the white frame between
    // them as the pillar.
    c.Draw(Polygon({V(24, 88), V(40, 44), V(62, 42), V(62, 88)}), kGlass);
    c.Draw(Polygon({V(70, 88), V(70, 41), V(92, 40), V(108, 88)}), kGlass);
    // These two glints are partly transparent, so the glass colour shows through; they must come
    // after the panes.
    c.Draw(Polygon({V(36, 80), V(48, 48), V(56, 48), V(44, 80)}), Rgb(1, 1, 1, 0.8f));
    c.Draw(Polygon({V(78, 80), V(80, 48), V(86, 48), V(86, 80)}), Rgb(1, 1, 1, 0.6f));
    return c.Finish();
}

Bitmap IconEngine() {
    ShapeCanvas c(kIconPixels, kIconPixels, kDesign);
    const Shape block = RoundedRect(V(28, 48), V(100, 100), 6);
    const Shape cover = RoundedRect(V(36, 34), V(92, 50), 4);
    const Shape stacks = Union(RoundedRect(V(44, 18), V(58, 36), 3), RoundedRect(V(70, 18), V(84, 36), 3));
    const Shape sides = Union(RoundedRect(V(12, 60), V(30, 88), 3), RoundedRect(V(98, 60), V(116, 88), 3));
    Outlined(c, Union({block, cover, stacks, sides}), kPaperWhite);
    for (int i = 0; i < 3; ++i) {
        // The slots start at 60, 72 and 84 and are 5 high, so the last ends at 89, inside the
        // block that ends at 100.
        const float y = 60.0f + static_cast<float>(i) * 12.0f;
        c.Draw(RoundedRect(V(40, y), V(88, y + 5), 2), kInk);
    }
    c.Draw(RoundedRect(V(36, 34), V(92, 38), 2), kRed);
    return c.Finish();
}

Bitmap IconRearLights() {
    ShapeCanvas c(kIconPixels, kIconPixels, kDesign);
    const Shape left = RoundedRect(V(8, 46), V(58, 84), 10);
    const Shape right = RoundedRect(V(70, 46), V(120, 84), 10);
    // The lamps are 12 units apart and the ink takes 5 from each side, so 2 clear units keep them
    // apart; a thicker outline would merge them.
    Outlined(c, Union(left, right), kRed);
    c.Draw(RoundedRect(V(14, 52), V(52, 60), 4), Rgb(1, 0.6f, 0.55f));
    c.Draw(RoundedRect(V(76, 52), V(114, 60), 4), Rgb(1, 0.6f, 0.55f));
    c.Draw(RoundedRect(V(16, 68), V(50, 76), 3), Rgb(0.7f, 0.05f, 0.05f));
    c.Draw(RoundedRect(V(78, 68), V(112, 76), 3), Rgb(0.7f, 0.05f, 0.05f));
    return c.Finish();
}

Bitmap IconFrontLights() {
    ShapeCanvas c(kIconPixels, kIconPixels, kDesign);
    // The rectangle cuts the circle at x = 56, giving a lens that is round on the left and flat on
    // the right, towards the beams.
    const Shape lens = Intersect(Circle(V(50, 64), 34), RoundedRect(V(0, 0), V(56, 128), 0));
    const Shape beams = Union({Capsule(V(68, 40), V(112, 30), 10), Capsule(V(70, 64), V(116, 64), 10),
                               Capsule(V(68, 88), V(112, 98), 10)});
    Outlined(c, Union(lens, beams), kPaperWhite);
    // The same cut with a smaller circle, at 48, so the glow keeps 8 units of white on the round
    // side and on the flat one.
    c.Draw(Intersect(Circle(V(50, 64), 26), RoundedRect(V(0, 0), V(48, 128), 0)), Rgb(1, 0.95f, 0.6f));
    return c.Finish();
}

Bitmap IconCoating() {
    ShapeCanvas c(kIconPixels, kIconPixels, kDesign);
    const Shape roller = RoundedRect(V(14, 18), V(96, 50), 9);
    // Neighbouring pieces share their end points, and the round ends of the capsules fill the
    // corners of the bent arm.
    const Shape arm = Union({Capsule(V(96, 34), V(112, 34), 8), Capsule(V(112, 34), V(112, 64), 8),
                             Capsule(V(112, 64), V(66, 70), 8), Capsule(V(66, 70), V(66, 80), 8)});
    const Shape grip = RoundedRect(V(58, 78), V(74, 118), 5);
    Outlined(c, Union({roller, arm, grip}), kPaperWhite);
    for (int i = 0; i < 4; ++i) {
        // The stripes start at 22, 40, 58 and 76; the last leans as far as 90, still within the
        // roller's end at 96.
        const float x = 22.0f + static_cast<float>(i) * 18.0f;
        c.Draw(Polygon({V(x, 50), V(x + 8, 18), V(x + 14, 18), V(x + 6, 50)}), Rgb(0.35f, 0.55f, 0.95f));
    }
    return c.Finish();
}

// A dollar sign from two arcs and a bar, centred at o, about 60 design units tall at scale 1.
Shape DollarSign(Vector2 o, float scale, float width) {
    // The radius of both arcs. The upper one begins at its lowest point and the lower one at its
    // highest, and both points are o, so they join into an S. The end angle 515 is 155 degrees
    // after a full turn, written so that the sweep runs upwards from 270. The bar reaches 2.6
    // radii each way, 28.6 units at scale 1.
    const float r = 11.0f * scale;
    return Union({Arc(o + V(0, -r), r, width, 90, 335), Arc(o + V(0, r), r, width, 270, 515),
                  Capsule(o + V(0, -2.6f * r), o + V(0, 2.6f * r), width * 0.7f)});
}

Bitmap IconIncome() {
    ShapeCanvas c(kIconPixels, kIconPixels, kDesign);
    std::vector<Shape> coins;
    // The coins lie at 82 to 100, 68 to 86 and 54 to 72: a step of 14 for a height of 18, so
    // neighbours overlap by 4 and the stack has one outline.
    for (int i = 0; i < 3; ++i)
        coins.push_back(RoundedRect(V(18, 82 - i * 14.0f), V(78, 100 - i * 14.0f), 8));
    const Shape arrow =
        Union(Polygon({V(98, 14), V(122, 44), V(108, 44), V(108, 92), V(88, 92), V(88, 44), V(74, 44)}),
              Circle(V(98, 14), 1));
    Outlined(c, Union(Union(coins), arrow), kGold);
    for (int i = 0; i < 3; ++i) {
        const float y = 82 - i * 14.0f;
        // The dark edges are what separates the coins, since they share one gold fill.
        c.Draw(RoundedRect(V(22, y + 12), V(74, y + 16), 2), kGoldDark);
    }
    c.Draw(Ellipse(V(48, 58), V(26, 6)), Rgb(1, 0.9f, 0.5f));
    // A smaller arrow over the gold one: its shaft from 92 to 104 inside 88 to 108 leaves a gold
    // rim of 4 units.
    c.Draw(Polygon({V(98, 22), V(114, 42), V(104, 42), V(104, 86), V(92, 86), V(92, 42), V(82, 42)}),
           Rgb(0.35f, 0.85f, 0.35f));
    return c.Finish();
}

Bitmap IconTopSpeed() {
    ShapeCanvas c(kIconPixels, kIconPixels, kDesign);
    const Vector2 o = V(64, 70);
    // The dial sweeps 240 degrees, from the lower left at 150 over the top at 270 to the lower
    // right at 390, which is 30 after a full turn. The band is 14 wide around radius 46, so it
    // covers 39 to 53.
    Outlined(c, Arc(o, 46, 14, 150, 390), kPaperWhite);
    for (int i = 0; i <= 6; ++i) {
        // Six steps of 40 degrees span the 240 of the dial, hence seven ticks with one at either
        // end; they run from 41 to 51, inside the band.
        const float a = (150.0f + static_cast<float>(i) * 40.0f) * Mathf::Deg2Rad;
        const Vector2 d{std::cos(a), std::sin(a)};
        c.Draw(Capsule(o + d * 41.0f, o + d * 51.0f, 3), kInk);
    }
    // Drawn after the ticks, so the red zone covers the one at 350 degrees. The needle at 315
    // stops just short of it.
    c.Draw(Arc(o, 46, 14, 330, 390), kRed);
    const float needle = 315.0f * Mathf::Deg2Rad;
    const Shape hand = Union(Capsule(o, o + V(std::cos(needle), std::sin(needle)) * 36.0f, 8), Circle(o, 10));
    Outlined(c, hand, kPaperWhite, 4);
    c.Draw(Circle(o, 4), kInk);
    return c.Finish();
}

Bitmap IconHandling() {
    ShapeCanvas c(kIconPixels, kIconPixels, kDesign);
    const Vector2 o = V(64, 64);
    const Shape wheel = Union(
        {Ring(o, 44, 13), Circle(o, 16), Capsule(V(22, 60), V(106, 60), 11), Capsule(o, V(64, 104), 12)});
    Outlined(c, wheel, kPaperWhite);
    c.Draw(Circle(o, 7), kInk);
    // The arc is centred on 270 degrees, so this narrow highlight sits on the top of the wheel's
    // rim.
    c.Draw(Arc(o, 44, 5, 200, 340), kSoft);
    return c.Finish();
}

Bitmap IconAcceleration() {
    ShapeCanvas c(kIconPixels, kIconPixels, kDesign);
    const Shape a = Polygon({V(14, 22), V(40, 22), V(76, 64), V(40, 106), V(14, 106), V(50, 64)});
    // The first chevron moved 42 units to the right. Its notch at 92 stays 16 clear of the other's
    // tip at 76, which leaves room for both outlines.
    const Shape b = Polygon({V(56, 22), V(82, 22), V(118, 64), V(82, 106), V(56, 106), V(92, 64)});
    Outlined(c, Union(a, b), kPaperWhite);
    c.Draw(Polygon({V(22, 28), V(36, 28), V(68, 64), V(62, 64)}), kSoft);
    return c.Finish();
}

Bitmap IconPower() {
    ShapeCanvas c(kIconPixels, kIconPixels, kDesign);
    const Shape bolt = Polygon({V(76, 6), V(26, 72), V(58, 72), V(44, 122), V(102, 48), V(68, 48), V(86, 6)});
    // With 6 units of ink the bolt, which runs from 6 to 122, fills the square from 0 to 128, so
    // there is no room for a thicker outline. The same picture is the inline icon in texts, so a
    // change here shows there too.
    Outlined(c, bolt, Rgb(1.0f, 0.84f, 0.12f), 6);
    c.Draw(Polygon({V(74, 14), V(38, 64), V(50, 64), V(78, 22)}), Rgb(1, 0.96f, 0.65f));
    return c.Finish();
}

Bitmap SwipeHand() {
    // Finer than the icons, 160 pixels for 128 units or 1.25 pixels a unit; the coordinates stay
    // in design units.
    ShapeCanvas c(160, 160, kDesign);
    const Shape finger = Capsule(V(52, 16), V(52, 70), 20);
    const Shape palm = RoundedRect(V(40, 58), V(100, 112), 16);
    const Shape knuckles = Union({Circle(V(70, 62), 10), Circle(V(84, 66), 9.5f), Circle(V(96, 72), 8.5f)});
    const Shape thumb = Capsule(V(44, 92), V(24, 72), 17);
    const Shape wrist = RoundedRect(V(50, 104), V(96, 124), 6);
    Outlined(c, Union({finger, palm, knuckles, thumb, wrist}), kPaperWhite, 5);
    c.Draw(RoundedRect(V(48, 106), V(98, 110), 2), kInk);
    c.Draw(Capsule(V(66, 70), V(66, 78), 2), Rgb(0.7f, 0.74f, 0.82f));
    c.Draw(Capsule(V(80, 74), V(80, 82), 2), Rgb(0.7f, 0.74f, 0.82f));
    c.Draw(RoundedRect(V(46, 18), V(58, 28), 4), kSoft);  // nail
    return c.Finish();
}

Bitmap Button(const Color& top, const Color& bottom, const Color& edge) {
    ShapeCanvas c(128, 128, 128.0f);
    // The edge colour reaches down to 126 while the face drawn over it ends at 116, so a lip 10
    // units high stays visible under the button.
    c.Draw(RoundedRect(V(2, 6), V(126, 126), 30), edge);
    // The gradient's limits are the face's own top and bottom; if the face is resized they have to
    // follow.
    c.Draw(RoundedRect(V(2, 2), V(126, 116), 30), VerticalGradient(2, top, 116, bottom));
    c.Draw(RoundedRect(V(14, 10), V(114, 34), 14), Rgb(1, 1, 1, 0.22f));
    return c.Finish();
}

Bitmap RoundedPanel() {
    ShapeCanvas c(128, 128, 128.0f);
    // White, so that a tint gives its own colour. The radius matches the buttons', whose border
    // this sprite shares.
    c.Draw(RoundedRect(V(1, 1), V(127, 127), 30), kPaperWhite);
    return c.Finish();
}

// A chequered race flag on its pole, the cloth waving away from the pole: poleRight puts the
// pole at the right edge (the flag that comes in from the left). 140 x 100 design units.
Bitmap RaceFlag(bool poleRight) {
    constexpr float kWidth = 140.0f, kHeight = 100.0f;
    // 224 x 160 pixels for 140 x 100 units is 1.6 pixels a unit in both directions, so nothing is
    // stretched.
    ShapeCanvas c(224, 160, kWidth);
    const auto x = [&](float u) { return poleRight ? kWidth - u : u; };
    // The cloth's top and bottom edges as waves along the flag (u from the pole outwards).
    constexpr float kClothStart = 16.0f, kClothEnd = 134.0f, kTop = 10.0f, kDepth = 58.0f;
    // The wave is zero at the cloth's start next to the pole, swings 4.5 units either way and
    // repeats every 68. The folds below use the same 34, so they must change together.
    const auto wave = [](float u) { return 4.5f * std::sin((u - kClothStart) / 34.0f * 3.14159265f); };
    std::vector<Vector2> outline;
    constexpr int kSteps = 16;
    // Along the upper edge away from the pole, then back along the lower one, so that the
    // polygon's outline goes round once without crossing itself.
    for (int i = 0; i <= kSteps; ++i) {
        const float u = kClothStart + (kClothEnd - kClothStart) * static_cast<float>(i) / kSteps;
        outline.push_back(V(x(u), kTop + wave(u)));
    }
    for (int i = kSteps; i >= 0; --i) {
        const float u = kClothStart + (kClothEnd - kClothStart) * static_cast<float>(i) / kSteps;
        outline.push_back(V(x(u), kTop + kDepth + wave(u) * 0.8f));
    }
    const Shape cloth = Polygon(outline);
    // Mirroring swaps left and right, so the two u values are swapped as well: with the pole at
    // the right the corners are x = 126 and 134, still the smaller one first.
    const Shape pole = RoundedRect(V(x(poleRight ? 14 : 6), 6), V(x(poleRight ? 6 : 14), kHeight - 2), 3);
    const Shape knob = Circle(V(x(10), 7), 6.5f);
    // The cloth starts 2 units beyond the pole (16 against 14), and growing by 3.5 closes that
    // gap, so an ink line separates the two.
    c.Draw(Grow(Union({cloth, pole, knob}), 3.5f), kInk);
    c.Draw(pole, VerticalGradient(6, Rgb(0.86f, 0.88f, 0.92f), kHeight, Rgb(0.52f, 0.55f, 0.62f)));
    c.Draw(knob, kGold);
    // Eight by five squares that follow the wave; the folds darken with the wave's slope.
    c.Draw(cloth, [&](Vector2 p) {
        // Back from the pixel to the distance from the pole, so that the squares and folds are
        // mirrored together with the outline.
        const float u = poleRight ? kWidth - p.x : p.x;
        const float v = (p.y - kTop - wave(u)) / kDepth;
        // The cloth is 118 units long, so u = 75 gives 59 / 118 * 8 = 4, the fifth column.
        const int col = static_cast<int>(std::floor((u - kClothStart) / (kClothEnd - kClothStart) * 8.0f));
        // The lower edge waves at 0.8 of the upper one, so v can pass 1 slightly there: a wave of
        // -4.5 gives about 1.016. The clamp keeps such points in the last row, 4, instead of
        // starting a sixth.
        const int row = static_cast<int>(std::floor(std::clamp(v, 0.0f, 0.999f) * 5.0f));
        // The cosine is the slope of the sine in wave, which makes the shade run from 0.72 to 1 in
        // step with the folds.
        const float fold = 0.86f + 0.14f * std::cos((u - kClothStart) / 34.0f * 3.14159265f);
        const float tone = ((col + row) % 2 == 0 ? 0.97f : 0.12f) * fold;
        return Rgb(tone, tone, tone * 1.03f);
    });
    return c.Finish();
}

Bitmap IconMoney() {
    ShapeCanvas c(kIconPixels, kIconPixels, kDesign);
    const Color green = Rgb(0.22f, 0.70f, 0.30f);
    Outlined(c, RoundedRect(V(8, 30), V(120, 98), 10), green);
    c.Draw(RoundedRect(V(16, 38), V(112, 90), 6), Rgb(0.45f, 0.85f, 0.45f));
    c.Draw(RoundedRect(V(22, 44), V(106, 84), 4), green);
    c.Draw(Circle(V(64, 64), 19), Rgb(0.45f, 0.85f, 0.45f));
    c.Draw(DollarSign(V(64, 64), 0.55f, 5), Rgb(0.08f, 0.35f, 0.12f));
    c.Draw(Circle(V(34, 64), 5), Rgb(0.45f, 0.85f, 0.45f));
    c.Draw(Circle(V(94, 64), 5), Rgb(0.45f, 0.85f, 0.45f));
    return c.Finish();
}

Bitmap IconVideo() {
    ShapeCanvas c(kIconPixels, kIconPixels, kDesign);
    const Shape body = RoundedRect(V(8, 34), V(86, 96), 12);
    // The lens starts at 82, inside the body that ends at 86, so no ink runs between them.
    const Shape lens = Polygon({V(82, 56), V(120, 34), V(120, 96), V(82, 74)});
    Outlined(c, Union(body, lens), kPaperWhite);
    c.Draw(Polygon({V(34, 48), V(64, 65), V(34, 82)}), kRed);
    return c.Finish();
}

// The recipe's argument is the edge length here, and the size serves as both pixels and units.
Bitmap Plain(int size) {
    ShapeCanvas c(size, size, static_cast<float>(size));
    c.Fill([](Vector2) { return Color::white; });
    return c.Finish();
}

Bitmap CircleSprite() {
    ShapeCanvas c(128, 128, 128.0f);
    c.Draw(Circle(V(64, 64), 62), kPaperWhite);
    return c.Finish();
}

Bitmap StarSprite() {
    ShapeCanvas c(128, 128, 128.0f);
    // A star with one point up reaches 62 above its centre but only about 50 below it, so a centre
    // at 68 instead of 64 evens out the margins.
    c.Draw(Star(V(64, 68), 62, 27, 5), kPaperWhite);
    return c.Finish();
}

// Shared by Bucket and BucketPaint, which clips the paint to it, so that the two pictures stay
// aligned when laid over each other. Built once, on the first call.
const Shape& BucketBody() {
    static const Shape body = Polygon({V(24, 46), V(104, 46), V(94, 118), V(34, 118)});
    return body;
}

// The rating stars: chosen (gold) and not chosen (a dim star with a light rim).
Bitmap RatingStar(bool lit) {
    ShapeCanvas c(128, 128, 128.0f);
    // The same shape in both states, so a star does not move or change size when it is lit.
    const Shape star = Star(V(64, 68), 54, 24, 5);
    c.Draw(Grow(star, 6), lit ? kInk : Rgb(0.78f, 0.80f, 0.86f));
    c.Draw(star, lit ? kGold : Rgb(0.22f, 0.24f, 0.32f));
    return c.Finish();
}

Bitmap Bucket() {
    ShapeCanvas c(kIconPixels, kIconPixels, kDesign);
    // From 180 to 360 degrees is the upper half of the circle, so the handle stands on the
    // bucket's rim at y = 46.
    const Shape handle = Arc(V(64, 46), 36, 6, 180, 360);
    Outlined(c, Union(BucketBody(), handle), Rgb(0.78f, 0.80f, 0.85f));
    c.Draw(Polygon({V(36, 56), V(46, 56), V(52, 112), V(42, 112)}), Rgb(0.93f, 0.94f, 0.97f));
    c.Draw(RoundedRect(V(20, 40), V(108, 52), 5), Rgb(0.62f, 0.65f, 0.72f));
    // The opening is slightly larger than the paint's surface in BucketPaint (38 x 5 against 36 x
    // 4.5), so a dark rim remains around the paint.
    c.Draw(Ellipse(V(64, 46), V(38, 5)), Rgb(0.3f, 0.32f, 0.38f));
    return c.Finish();
}

Bitmap BucketPaint() {
    ShapeCanvas c(kIconPixels, kIconPixels, kDesign);
    // The paint in the bucket and a drip down its front, white to take the gate's tint.
    c.Draw(Ellipse(V(64, 46), V(36, 4.5f)), kPaperWhite);
    const Shape drip = Union({RoundedRect(V(26, 52), V(102, 64), 4), Capsule(V(50, 60), V(50, 84), 9),
                              Capsule(V(78, 60), V(78, 74), 8), Circle(V(50, 88), 6)});
    // Cuts the paint off at the bucket's slanting sides: at y = 64 the body begins at 26.5 while
    // the drip's block begins at 26. The extra half unit lets the paint reach just over the body's
    // edge.
    c.Draw(Intersect(drip, Grow(BucketBody(), 0.5f)), kPaperWhite);
    return c.Finish();
}

// The one source for both window sprites, so that the glass fits the frame. Changing it moves
// both.
const Shape& WindowOutline() {
    static const Shape outline = Polygon({V(8, 104), V(36, 30), V(100, 26), V(122, 104)});
    return outline;
}

Bitmap WindowFrame() {
    ShapeCanvas c(kIconPixels, kIconPixels, kDesign);
    // What is left between the outline and a copy shrunk by 10 is the frame. Outlined grows it
    // both ways, so the ink also reaches 5 units into the opening.
    Outlined(c, Subtract(WindowOutline(), Grow(WindowOutline(), -10)), Rgb(0.25f, 0.27f, 0.32f));
    c.Draw(RoundedRect(V(60, 30), V(68, 100), 2), Rgb(0.25f, 0.27f, 0.32f));
    return c.Finish();
}

Bitmap WindowGlass() {
    ShapeCanvas c(kIconPixels, kIconPixels, kDesign);
    // Shrunk by 9 where the frame's opening is shrunk by 10, so the glass runs 1 unit under the
    // frame and no slit shows. The cut from 59 to 69 leaves the middle bar, 60 to 68, free.
    c.Draw(Subtract(Grow(WindowOutline(), -9), RoundedRect(V(59, 20), V(69, 110), 0)), kPaperWhite);
    return c.Finish();
}

Bitmap Crown() {
    ShapeCanvas c(kIconPixels, kIconPixels, kDesign);
    const Shape crown =
        Polygon({V(14, 38), V(40, 62), V(64, 26), V(88, 62), V(114, 38), V(104, 96), V(24, 96)});
    const Shape jewels = Union({Circle(V(14, 36), 8), Circle(V(64, 24), 8), Circle(V(114, 36), 8)});
    // The band belongs to the silhouette for the sake of the outline and is then painted again in
    // the darker gold.
    Outlined(c, Union({crown, jewels, RoundedRect(V(22, 94), V(106, 108), 4)}), kGold);
    c.Draw(RoundedRect(V(22, 94), V(106, 108), 4), kGoldDark);
    c.Draw(Circle(V(64, 76), 7), kRed);
    return c.Finish();
}

Bitmap Lock() {
    ShapeCanvas c(kIconPixels, kIconPixels, kDesign);
    const Shape shackle = Arc(V(64, 50), 24, 12, 180, 360);
    // The bow's ends are 12 wide around x = 40 and 88, exactly the legs' 34 to 46 and 82 to 94.
    // The legs carry on from there into the body, which begins at 58.
    const Shape legs = Union(RoundedRect(V(34, 48), V(46, 62), 2), RoundedRect(V(82, 48), V(94, 62), 2));
    const Shape body = RoundedRect(V(22, 58), V(106, 118), 12);
    Outlined(c, Union({shackle, legs, body}), kPaperWhite);
    c.Draw(Circle(V(64, 82), 9), kInk);
    c.Draw(Capsule(V(64, 84), V(64, 102), 8), kInk);
    return c.Finish();
}

Bitmap Arrow() {
    ShapeCanvas c(kIconPixels, kIconPixels, kDesign);
    Outlined(c, Polygon({V(20, 50), V(66, 50), V(66, 22), V(112, 64), V(66, 106), V(66, 78), V(20, 78)}),
             kPaperWhite);
    return c.Finish();
}

// Used for both sound states, so that the speaker stays put when the icon is switched.
Shape Speaker() {
    return Union(RoundedRect(V(14, 48), V(40, 80), 4),
                 Polygon({V(34, 50), V(66, 22), V(66, 106), V(34, 78)}));
}

Bitmap Sound(bool on) {
    ShapeCanvas c(kIconPixels, kIconPixels, kDesign);
    Shape figure = Speaker();
    if (on) {
        // Zero degrees points right, so arcs from -50 to 50 open out from the speaker as two sound
        // waves.
        figure = Union({figure, Arc(V(64, 64), 20, 9, -50, 50), Arc(V(64, 64), 40, 9, -50, 50)});
    } else {
        figure = Union({figure, Capsule(V(80, 46), V(112, 82), 10), Capsule(V(80, 82), V(112, 46), 10)});
    }
    Outlined(c, figure, kPaperWhite);
    return c.Finish();
}

Bitmap Vibration(bool on) {
    ShapeCanvas c(kIconPixels, kIconPixels, kDesign);
    const Shape phone = RoundedRect(V(42, 16), V(86, 112), 10);
    std::vector<Shape> parts{phone};
    for (float side : {-1.0f, 1.0f}) {
        // The sign mirrors the zigzag: it runs between x = 100 and 108 on the right and between 28
        // and 20 on the left.
        const float x = 64 + side * 36;
        parts.push_back(Capsule(V(x, 38), V(x + side * 8, 50), 7));
        parts.push_back(Capsule(V(x + side * 8, 50), V(x, 62), 7));
        parts.push_back(Capsule(V(x, 62), V(x + side * 8, 74), 7));
        parts.push_back(Capsule(V(x + side * 8, 74), V(x, 86), 7));
    }
    Outlined(c, Union(std::move(parts)), kPaperWhite);
    c.Draw(RoundedRect(V(50, 26), V(78, 94), 4), kInk);
    // Outlined separately and after the phone, so that the slash has its own ink edge where it
    // crosses the picture.
    if (!on) Outlined(c, Capsule(V(18, 112), V(110, 16), 10), kRed);
    return c.Finish();
}

Bitmap SettingsGear() {
    ShapeCanvas c(kIconPixels, kIconPixels, kDesign);
    const Vector2 o = V(64, 64);
    std::vector<Shape> teeth{Circle(o, 38)};
    for (int i = 0; i < 8; ++i)
        teeth.push_back(Rotate(RoundedRect(V(54, 6), V(74, 40), 4), o, static_cast<float>(i) * 45.0f));
    // The hole is cut after the teeth are joined to the disc. The teeth reach in to 24 from the
    // centre, inside the disc of 38, so they are attached to it without touching the hole of 16,
    // which the ink narrows to 11.
    Outlined(c, Subtract(Union(std::move(teeth)), Circle(o, 16)), kPaperWhite);
    return c.Finish();
}

Bitmap Garage() {
    ShapeCanvas c(kIconPixels, kIconPixels, kDesign);
    const Shape house =
        Polygon({V(10, 56), V(64, 14), V(118, 56), V(108, 56), V(108, 114), V(20, 114), V(20, 56)});
    Outlined(c, house, kPaperWhite);
    c.Draw(RoundedRect(V(34, 62), V(94, 114), 3), kInk);
    for (int i = 0; i < 4; ++i) {
        // Slats 7 high in steps of 12 leave 5 units of the dark door between them; the last ends
        // at 109, above the door's lower edge at 114.
        const float y = 66.0f + static_cast<float>(i) * 12.0f;
        c.Draw(RoundedRect(V(38, y), V(90, y + 7), 2), kSoft);
    }
    return c.Finish();
}

// --- Textures -------------------------------------------------------------------------------

constexpr float kTwoPi = 2.0f * Mathf::PI;

// Waves whose periods divide the tile, so that the textures tile without a seam.
float Wave(float v, float periods, float tile) { return std::sin(v / tile * kTwoPi * periods); }

Color Mix(const Color& a, const Color& b, float t) { return Color::Lerp(a, b, t); }

// An S-shaped step from 0 at edge0 to 1 at edge1, held constant outside them; Smooth(11, 13, 12)
// has t = 0.5 and gives 0.5. The edges must differ, as their difference is the divisor.
float Smooth(float edge0, float edge1, float x) {
    const float t = Mathf::Clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}

// Calls the colour function with points in pixels. The tile length given to Wave has to equal
// size, or the pattern does not close at the edges.
Bitmap Texture(int size, const std::function<Color(Vector2)>& color) {
    ShapeCanvas c(size, size, static_cast<float>(size));
    c.Fill(color);
    return c.Finish();
}

// The tiles repeat because the waves have whole numbers of periods, also along sums such as p.x +
// p.y, and the cell sizes 16, 32 and 64 divide 256. A new pattern has to keep to this. An index
// without a case of its own gets the tiger.
Bitmap Coating(int index) {
    constexpr int S = 256;
    constexpr float T = 256.0f;
    switch (index) {
        case 0:  // carbon weave
            return Texture(S, [](Vector2 p) {
                const int cx = static_cast<int>(p.x / 16), cy = static_cast<int>(p.y / 16);
                const bool along = (cx + cy) % 2 == 0;
                const float f = along ? p.x : p.y;
                // Sixteen periods over 256 pixels are one per 16-pixel cell, so each cell shows
                // one thread, running the other way from its neighbours'. The shade stays between
                // 0.16 and 0.24.
                const float shade = 0.16f + 0.08f * (0.5f + 0.5f * Wave(f, 16, T));
                return Rgb(shade, shade, shade * 1.1f);
            });
        case 1:  // twin racing stripes on white
            return Texture(S, [](Vector2 p) {
                const float x = p.x;
                // Both stripes are 40 wide and lie 18 from the tile's middle at 128, so the pair
                // is symmetrical.
                const bool stripe = (x > 70 && x < 110) || (x > 146 && x < 186);
                return stripe ? Rgb(0.12f, 0.30f, 0.85f) : Rgb(0.96f, 0.96f, 0.97f);
            });
        case 2:  // camouflage from overlapping waves
            return Texture(S, [](Vector2 p) {
                const float a = Wave(p.x, 3, T) + Wave(p.y, 2, T) + 0.6f * Wave(p.x + p.y, 5, T);
                const float b = Wave(p.x, 5, T) * Wave(p.y, 4, T) + 0.5f * Wave(p.x - p.y, 3, T);
                // The tests overlap and the first match wins: with a = 1 and b = 0.5 a point is
                // dark green, not sand.
                if (a > 0.9f) return Rgb(0.22f, 0.26f, 0.15f);
                if (b > 0.35f) return Rgb(0.52f, 0.45f, 0.28f);
                if (a < -0.7f) return Rgb(0.36f, 0.30f, 0.20f);
                return Rgb(0.40f, 0.48f, 0.26f);
            });
        case 3:  // checker flag
            return Texture(S, [](Vector2 p) {
                const int cx = static_cast<int>(p.x / 32), cy = static_cast<int>(p.y / 32);
                // Eight squares across is an even number, so the last and the first differ in
                // colour and the chequer carries on over the tile's edge.
                return (cx + cy) % 2 == 0 ? Rgb(0.08f, 0.08f, 0.09f) : Rgb(0.96f, 0.96f, 0.96f);
            });
        case 4:  // polka dots
            return Texture(S, [](Vector2 p) {
                const Vector2 cell = glm::mod(p, Vector2{64, 64}) - Vector2{32, 32};
                const Vector2 cell2 = glm::mod(p + Vector2{32, 32}, Vector2{64, 64}) - Vector2{32, 32};
                // Two grids of 64 units, the second shifted by half a cell, give staggered dots.
                // The distance to the nearer centre decides, so the dots are white, about 12 in
                // radius, on pink.
                const float d = std::min(glm::length(cell), glm::length(cell2));
                return Mix(Rgb(1, 1, 1), Rgb(0.95f, 0.35f, 0.6f), Smooth(11, 13, d));
            });
        case 5:  // diagonal zebra
            return Texture(S, [](Vector2 p) {
                // The inner wave shifts the stripes by up to 10 units and has whole periods
                // itself, so the bends tile as well.
                const float w = Wave(p.x + p.y + 10 * Wave(p.y, 2, T), 6, T);
                return w > 0 ? Rgb(0.96f, 0.96f, 0.96f) : Rgb(0.07f, 0.07f, 0.08f);
            });
        case 6: {  // gold honeycomb
            return Texture(S, [](Vector2 p) {
                // Hexagonal cells from the nearest of two offset lattices.
                const Vector2 size{32.0f, 55.4256f};  // 32 wide, 32 * sqrt(3) tall
                // True hexagons of this width would not fit a whole number of times into 256
                // downwards, so a cell is stretched from 55.4 to 64 pixels: 8 across and 4 down.
                const Vector2 sc{256.0f / 8.0f, 256.0f / 4.0f};
                const Vector2 q{p.x / sc.x * size.x, p.y / sc.y * size.y};
                const Vector2 a = glm::mod(q, size) - size * 0.5f;
                const Vector2 b = glm::mod(q - size * 0.5f, size) - size * 0.5f;
                const Vector2 g = glm::dot(a, a) < glm::dot(b, b) ? a : b;
                const Vector2 h = glm::abs(g);
                // A distance measured in hexagons: 0 at a cell's centre and 16, half its width,
                // along its walls. The blend from 13.5 to 15.5 thus draws the dark walls.
                const float edge = std::max(h.x * 0.5f + h.y * 0.8660254f, h.x);
                return Mix(Rgb(0.98f, 0.78f, 0.2f), Rgb(0.55f, 0.36f, 0.05f), Smooth(13.5f, 15.5f, edge));
            });
        }
        case 7:  // sunset bands
            return Texture(S, [](Vector2 p) {
                const float t = 0.5f + 0.5f * Wave(p.y, 1, T);
                const Color warm = Mix(Rgb(0.98f, 0.42f, 0.22f), Rgb(0.99f, 0.80f, 0.30f), t);
                // Purple comes in where the wave is low: at y = 64 the sine is 1 and the colour
                // plain yellow, at y = 192 it is -1 and the colour fully purple.
                return Mix(warm, Rgb(0.62f, 0.2f, 0.55f), Smooth(0.55f, 0.95f, -Wave(p.y, 1, T)));
            });
        case 8:  // brushed metal
            return Texture(S, [](Vector2 p) {
                // The three amplitudes add up to 0.12, so s stays between 0.62 and 0.86 and the
                // bluish factor below cannot push it past 1.
                const float s = 0.74f + 0.05f * Wave(p.y, 37, T) + 0.04f * Wave(p.y, 91, T) +
                                0.03f * Wave(p.y + p.x, 13, T);
                return Rgb(s, s * 1.01f, s * 1.04f);
            });
        default:  // tiger
            return Texture(S, [](Vector2 p) {
                const float w = Wave(p.x + 18 * Wave(p.y, 3, T) + 8 * Wave(p.y, 7, T), 5, T);
                const float taper = 0.5f + 0.5f * Wave(p.y, 4, T);
                // The threshold moves between 0.55 and 0.9 down the tile; the higher it is, the
                // narrower the dark stripe, which gives the tapering ends.
                return w > 0.55f + 0.35f * taper ? Rgb(0.08f, 0.06f, 0.05f) : Rgb(0.98f, 0.55f, 0.12f);
            });
    }
}

// A tile of two by two windows over two floors, light walls: the building's colour tints it.
Bitmap Facade(const Color& glass, const Color& glassLit, float litShare) {
    return Texture(128, [=](Vector2 p) {
        const Vector2 cell = glm::mod(p, Vector2{64, 64});
        const bool window = cell.x > 12 && cell.x < 52 && cell.y > 14 && cell.y < 50;
        if (!window) return Rgb(0.92f, 0.92f, 0.92f);
        // Which of the four windows is lit follows a fixed pattern, not chance.
        const int id = static_cast<int>(p.x / 64) + 2 * static_cast<int>(p.y / 64);
        // The ids 0, 1, 2, 3 become 0, 3, 2, 1. A share of 0.25 therefore lights window 0 alone,
        // and 0.5 lights 0 and 3, which lie diagonally.
        const bool lit = static_cast<float>((id * 3) % 4) < litShare * 4.0f;
        const float shine = cell.x - cell.y > 10 ? 0.12f : 0.0f;
        const Color base = lit ? glassLit : glass;
        return Rgb(base.r + shine, base.g + shine, base.b + shine);
    });
}

Bitmap Asphalt() {
    return Texture(128, [](Vector2 p) {
        constexpr float T = 128.0f;
        // The whole-number factors on p.x and p.y keep the pattern seamless. n stays between 0.2
        // and 0.8, so the grey varies just from about 0.29 to 0.33.
        const float n = 0.5f + 0.18f * Wave(p.x * 3 + p.y, 11, T) * Wave(p.y * 2 - p.x, 13, T) +
                        0.12f * Wave(p.x - p.y * 5, 17, T);
        const float v = 0.28f + 0.06f * n;
        return Rgb(v, v, v * 1.04f);
    });
}

// Every sprite the game draws, in the order they are painted when nothing asks first. Plain
// function pointers with an argument: one painter type for all (the download's size).
struct Recipe {
    std::string name;
    // Lambdas in the list convert to this type because they capture nothing; one that captures
    // would not compile, so variations go through arg.
    Bitmap (*paint)(int);
    // The size for Plain and the index for Coating; the lambdas ignore it.
    int arg = 0;
    Vector4 border{0, 0, 0, 0};
};

std::vector<Recipe> Recipes() {
    // Wider than the corner radius of 30, so the whole rounded corner lies within the border.
    const Vector4 buttonBorder{40, 40, 40, 40};
    std::vector<Recipe> r{
        {std::string(kIconExhaust), [](int) { return IconExhaust(); }},
        {std::string(kIconSpoiler), [](int) { return IconSpoiler(); }},
        {std::string(kIconColor), [](int) { return IconColor(); }},
        {std::string(kIconRim), [](int) { return IconRim(); }},
        {std::string(kIconWindow), [](int) { return IconWindow(); }},
        {std::string(kIconEngine), [](int) { return IconEngine(); }},
        {std::string(kIconRearLights), [](int) { return IconRearLights(); }},
        {std::string(kIconFrontLights), [](int) { return IconFrontLights(); }},
        {std::string(kIconCoating), [](int) { return IconCoating(); }},
        {std::string(kIconIncome), [](int) { return IconIncome(); }},
        {std::string(kIconTopSpeed), [](int) { return IconTopSpeed(); }},
        {std::string(kIconHandling), [](int) { return IconHandling(); }},
        {std::string(kIconAcceleration), [](int) { return IconAcceleration(); }},
        {std::string(kPower), [](int) { return IconPower(); }},
        {std::string(kSwipeHand), [](int) { return SwipeHand(); }},
        {std::string(kButtonBlue),
         [](int) {
             return Button(Rgb(0.36f, 0.70f, 1.0f), Rgb(0.12f, 0.42f, 0.92f), Rgb(0.06f, 0.22f, 0.55f));
         },
         0, buttonBorder},
        {std::string(kButtonGray),
         [](int) {
             return Button(Rgb(0.78f, 0.80f, 0.84f), Rgb(0.55f, 0.58f, 0.63f), Rgb(0.32f, 0.34f, 0.38f));
         },
         0, buttonBorder},
        {std::string(kRoundedPanel), [](int) { return RoundedPanel(); }, 0, buttonBorder},
        {std::string(kFlagPoleLeft), [](int) { return RaceFlag(false); }},
        {std::string(kFlagPoleRight), [](int) { return RaceFlag(true); }},
        {std::string(kMoney), [](int) { return IconMoney(); }},
        {std::string(kVideo), [](int) { return IconVideo(); }},
        {std::string(kWhite), Plain, 8},
        {std::string(kCircle), [](int) { return CircleSprite(); }},
        {std::string(kStar), [](int) { return StarSprite(); }},
        {std::string(kStarLit), [](int) { return RatingStar(true); }},
        {std::string(kStarUnlit), [](int) { return RatingStar(false); }},
        {std::string(kBucket), [](int) { return Bucket(); }},
        {std::string(kBucketPaint), [](int) { return BucketPaint(); }},
        {std::string(kWindowFrame), [](int) { return WindowFrame(); }},
        {std::string(kWindowGlass), [](int) { return WindowGlass(); }},
        {std::string(kCrown), [](int) { return Crown(); }},
        {std::string(kLock), [](int) { return Lock(); }},
        {std::string(kArrow), [](int) { return Arrow(); }},
        {std::string(kSoundOn), [](int) { return Sound(true); }},
        {std::string(kSoundOff), [](int) { return Sound(false); }},
        {std::string(kVibrationOn), [](int) { return Vibration(true); }},
        {std::string(kVibrationOff), [](int) { return Vibration(false); }},
        {std::string(kSettings), [](int) { return SettingsGear(); }},
        {std::string(kGarage), [](int) { return Garage(); }},
    };
    // The index goes into both the name and the argument, so "coating_3" is painted by case 3.
    for (int i = 0; i < kCoatingCount; ++i) r.push_back({CoatingName(i), Coating, i});
    r.push_back({"facade_day",
                 [](int) { return Facade(Rgb(0.45f, 0.62f, 0.80f), Rgb(0.70f, 0.84f, 0.95f), 0.25f); }});
    r.push_back({"facade_sunset",
                 [](int) { return Facade(Rgb(0.50f, 0.36f, 0.42f), Rgb(1.0f, 0.72f, 0.40f), 0.5f); }});
    r.push_back({"facade_night",
                 [](int) { return Facade(Rgb(0.10f, 0.12f, 0.20f), Rgb(1.0f, 0.86f, 0.45f), 0.5f); }});
    r.push_back({"asphalt", [](int) { return Asphalt(); }});
    return r;
}

}  // namespace

// Recipes names the coating sprites through this function, so a lookup that uses it too always
// matches.
std::string CoatingName(int index) { return "coating_" + std::to_string(index); }

void Draw(engine::SpriteLibrary& sprites) {
    // Paints the complete list before returning, whatever is needed first.
    for (const Recipe& r : Recipes()) sprites.Add(Make(r.name, r.paint(r.arg), r.border));
    sprites.SetInlineSprite(kPowerInlineIndex, std::string(kPower));
}

void Register(engine::SpriteRegistry& registry, const std::vector<std::string_view>& firstFrame) {
    // Registered without a sprite name: it binds the inline index to the power icon by name, which
    // needs no painted picture here.
    registry.Register([](engine::SpriteLibrary& sprites) {
        sprites.SetInlineSprite(kPowerInlineIndex, std::string(kPower));
    });
    for (const Recipe& r : Recipes()) {
        // Names in firstFrame that match no recipe have no effect.
        const bool atOnce = std::find(firstFrame.begin(), firstFrame.end(), r.name) != firstFrame.end();
        // The painter captures copies of the recipe's fields, since the list is a temporary that
        // is gone when Register returns.
        registry.Register(
            r.name,
            [paint = r.paint, arg = r.arg, border = r.border](const engine::SpriteLibrary&) {
                // The name stays empty here because the registry received it as a separate
                // argument.
                return Sprite{{}, paint(arg), border};
            },
            atOnce ? engine::SpriteRegistry::WhenDeferred::AtOnce
                   : engine::SpriteRegistry::WhenDeferred::Later);
    }
}

}  // namespace game::GameSprites
