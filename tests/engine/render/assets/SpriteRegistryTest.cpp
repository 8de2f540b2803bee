#include "engine/render/assets/SpriteRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Sprite;
using engine::SpriteLibrary;
using engine::SpriteRegistry;

TEST(SpriteRegistryTest, PaintersRunOnFirstLookUpAndPicturesOnlyWhenAskedFor) {
    SpriteRegistry registry;
    std::vector<std::string> ran;
    registry.Register([&](SpriteLibrary& sprites) {
        ran.push_back("icons");
        sprites.Add(Sprite{"white", engine::Bitmap(1, 1), {}});
        sprites.SetInlineSprite(0, "white");
    });
    registry.RegisterPictures([&](SpriteLibrary& sprites) {
        // Pictures come after the other painters: they may be textured by their sprites.
        ran.push_back(sprites.Has("white") ? "pictures over icons" : "pictures alone");
        sprites.Add(Sprite{"car_A", engine::Bitmap(2, 2), {}});
    });
    EXPECT_TRUE(ran.empty()) << "nothing is drawn before a renderer asks";

    EXPECT_TRUE(registry.Library().Has("white"));
    EXPECT_FALSE(registry.Library().Has("car_A"));
    EXPECT_EQ(registry.Library().InlineSprite(0), "white");
    EXPECT_TRUE(registry.Library().InlineSprite(1).empty());

    registry.EnablePictures();
    EXPECT_TRUE(registry.Library().Has("car_A"));
    registry.Library();
    EXPECT_EQ(ran, (std::vector<std::string>{"icons", "pictures over icons"})) << "each painter runs once";
}

}  // namespace
