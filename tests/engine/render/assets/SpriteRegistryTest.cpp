/*
 * Pins down when a registry runs its painters and in which order. Each painter appends a word to a
 * list as it runs, so the tests compare that list with the order they expect. The first test uses
 * a painter that fills the library itself and a picture held back until pictures are enabled; the
 * other two share a fixture of named sprites, looked up first with immediate and then with
 * deferred painting.
 */
#include "engine/render/assets/SpriteRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Sprite;
using engine::SpriteLibrary;
using engine::SpriteRegistry;
using When = SpriteRegistry::WhenDeferred;

TEST(SpriteRegistryTest, PaintersRunOnFirstLookUpAndPicturesOnlyWhenAskedFor) {
    SpriteRegistry registry;
    std::vector<std::string> ran;
    registry.Register([&](SpriteLibrary& sprites) {
        ran.push_back("icons");
        sprites.Add(Sprite{"white", engine::Bitmap(1, 1), {}});
        sprites.SetInlineSprite(0, "white");
    });
    registry.RegisterPicture("car_A", [&](const SpriteLibrary& sprites) {
        // Pictures come after the other painters: they may be textured by their sprites.
        ran.push_back(sprites.Has("white") ? "pictures over icons" : "pictures alone");
        return Sprite{"", engine::Bitmap(2, 2), {}};
    });
    EXPECT_TRUE(ran.empty()) << "nothing is drawn before a renderer asks";

    EXPECT_TRUE(registry.Library().Has("white"));
    EXPECT_FALSE(registry.Library().Has("car_A"));
    // Null alone does not tell a held-back picture from an unknown name; Waiting does.
    EXPECT_EQ(registry.Find("car_A"), nullptr);
    EXPECT_TRUE(registry.Waiting("car_A"));
    EXPECT_EQ(registry.Library().InlineSprite(0), "white");
    EXPECT_TRUE(registry.Library().InlineSprite(1).empty());

    registry.EnablePictures();
    EXPECT_TRUE(registry.Library().Has("car_A"));
    // A further look-up with nothing left to paint, so a painter that ran twice would show in the
    // list.
    registry.Library();
    EXPECT_EQ(ran, (std::vector<std::string>{"icons", "pictures over icons"})) << "each painter runs once";
}

// A registry of named sprites that records the order they are painted in.
struct Painted {
    // The painters registered here capture this, so a Painted must stay where it was built: a
    // copy's painters would still write to the first one's order.
    SpriteRegistry registry;
    std::vector<std::string> order;

    Painted() {
        for (const char* name : {"a", "b", "c"})
            registry.Register(name, Paint(name), std::string(name) == "c" ? When::AtOnce : When::Later);
        registry.RegisterPicture("car", [this](const SpriteLibrary& sprites) {
            order.push_back(sprites.Has("a") && sprites.Has("b") && sprites.Has("c") ? "car"
                                                                                     : "car too early");
            return Sprite{"", engine::Bitmap(2, 2), {}};
        });
        registry.EnablePictures();
    }
    SpriteRegistry::SpritePainter Paint(const std::string& name) {
        // The name is captured by value because the argument is a temporary string that is gone
        // before the painter runs.
        return [this, name](const SpriteLibrary&) {
            order.push_back(name);
            return Sprite{"", engine::Bitmap(1, 1), {}};
        };
    }
};

TEST(SpriteRegistryTest, ALookUpPaintsOnlyTheSpriteItAsksFor) {
    Painted p;
    const Sprite* b = p.registry.Find("b");
    ASSERT_NE(b, nullptr);
    // The painter returned a sprite with an empty name; the registry fills in the registered one.
    EXPECT_EQ(b->name, "b");
    EXPECT_EQ(p.order, (std::vector<std::string>{"b"}));
    EXPECT_FALSE(p.registry.Waiting("b"));
    EXPECT_TRUE(p.registry.Waiting("a"));
    // A picture paints every other sprite first.
    EXPECT_NE(p.registry.Find("car"), nullptr);
    // b is already painted, so only a and c run before the picture, in the order they were
    // registered.
    EXPECT_EQ(p.order, (std::vector<std::string>{"b", "a", "c", "car"}));
    EXPECT_EQ(p.registry.Find("none"), nullptr);
    EXPECT_FALSE(p.registry.Waiting("none"));
}

TEST(SpriteRegistryTest, DeferredPaintingWaitsForPaintNextLookedUpSpritesFirst) {
    Painted p;
    p.registry.SetDeferred(true);
    EXPECT_EQ(p.registry.Find("b"), nullptr);
    EXPECT_TRUE(p.registry.Waiting("b"));
    EXPECT_EQ(p.registry.Find("car"), nullptr);
    EXPECT_NE(p.registry.Find("c"), nullptr) << "painted at once all the same";
    EXPECT_EQ(p.order, (std::vector<std::string>{"c"}));

    std::vector<std::string> steps;
    while (p.registry.PaintNext()) steps.push_back(p.order.back());
    // b was looked up, so it overtakes a; car was looked up too, but still comes after a, which it
    // needs.
    EXPECT_EQ(steps, (std::vector<std::string>{"b", "a", "car"}));
    EXPECT_NE(p.registry.Find("b"), nullptr);
    EXPECT_NE(p.registry.Find("car"), nullptr);
    EXPECT_EQ(p.order.size(), 4u) << "each painter runs once";
}

}  // namespace
