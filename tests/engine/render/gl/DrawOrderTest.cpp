#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/gl/GlRenderBackend.h"

using namespace engine;

namespace {

using Item = GlRenderBackend::Item;
using Kind = Item::Kind;

// Two gates, 20 m apart, each a panel (order 0), an icon on it (order 1) and a label; and a
// puff of smoke between them.
TEST(DrawOrderTest, GatesDrawFarToNearAndEachGatesPartsByOrder) {
    const std::string names[] = {"near panel", "near icon", "near label", "smoke",
                                 "far panel",  "far icon",  "far label"};
    std::vector<Item> items = {
        {Kind::Sprite, 0, 10.0f, &names[0]}, {Kind::Sprite, 1, 9.95f, &names[1]},
        {Kind::Label, 0, 9.9f, &names[2]},   {Kind::Particles, 0, 20.0f, &names[3]},
        {Kind::Sprite, 0, 30.0f, &names[4]}, {Kind::Sprite, 1, 29.95f, &names[5]},
        {Kind::Label, 0, 30.05f, &names[6]},
    };
    GlRenderBackend::SortBackToFront(items);
    std::vector<std::string> order;
    for (const Item& i : items) order.push_back(*static_cast<const std::string*>(i.object));
    EXPECT_EQ(order, (std::vector<std::string>{"far panel", "far label", "far icon", "smoke", "near panel",
                                               "near label", "near icon"}));
}

}  // namespace
