#include "game/scene/RewardInterface.h"

#include <cmath>
#include <string>

#include "engine/core/PortableMath.h"
#include "game/assets/GameSprites.h"

namespace game {
using namespace engine;

namespace {

using ui::kCenter;
using ui::kGold;
using ui::kPanel;
const Color kSlotColors[RewardMultiplier::kSlotCount] = {{0.85f, 0.3f, 0.35f, 1},
                                                         {0.95f, 0.55f, 0.2f, 1},
                                                         {0.3f, 0.75f, 0.4f, 1},
                                                         {0.95f, 0.55f, 0.2f, 1},
                                                         {0.85f, 0.3f, 0.35f, 1}};

// The row lies kRowHeight above the pointer's pivot; a slot spans the angles that pick it, so
// its edges sit where the pointer's line crosses the row at 12, 40 and 50 degrees.
constexpr float kPivotY = -110.0f;
constexpr float kRowHeight = 300.0f;
constexpr float kSlotHeight = 90.0f;
constexpr float kRowY = kPivotY + kRowHeight + kSlotHeight / 2.0f;  // the slots' centre line
constexpr float kSlotGap = 6.0f;

float EdgeAt(float degrees) { return kRowHeight * Mathf::Tan(degrees * Mathf::Deg2Rad); }

}  // namespace

RewardMultiplier* BuildRewardMultiplier(UiBuilder& ui, GameObject& parent, const RewardContent& content) {
    // Beside the panel, not in it: the panel hides as the count-up starts.
    Text* gold = ui.Label("goldEarned", parent, kCenter, {0, -290}, {700, 160}, "", 120, kGold);

    engine::Image* back =
        ui.Image("rewardMultiplier", parent, kCenter, {0, -290}, {1000, 720}, "rounded_panel", kPanel);
    GameObject& panel = back->gameObject();
    auto* reward = panel.AddComponent<RewardMultiplier>();
    reward->rewardMultipliers = content.rewardMultipliers;
    reward->rotateAngle = content.rotateAngle;
    reward->goldEarned = gold;

    reward->multiplierText = ui.Label("multiplierText", panel, kCenter, {0, 320}, {500, 80}, "", 72, kGold);

    // Slot i spans the angles of index i: 0 is leftmost (positive angles turn the pointer left).
    const float edges[] = {EdgeAt(12.0f), EdgeAt(40.0f), EdgeAt(50.0f)};
    const float left[RewardMultiplier::kSlotCount] = {-edges[2], -edges[1], -edges[0], edges[0], edges[1]};
    const float right[RewardMultiplier::kSlotCount] = {-edges[1], -edges[0], edges[0], edges[1], edges[2]};
    for (int i = 0; i < RewardMultiplier::kSlotCount; ++i) {
        const float width = right[i] - left[i] - kSlotGap;
        engine::Image* slot =
            ui.Image("item" + std::to_string(i), panel, kCenter, {(left[i] + right[i]) / 2.0f, kRowY},
                     {width, kSlotHeight}, "rounded_panel", kSlotColors[i]);
        auto* item = slot->gameObject().AddComponent<RewardMultiplierItem>();
        item->multiplierText = ui.Label("multiplierText", slot->gameObject(), kCenter, {0, 0},
                                        {width, kSlotHeight}, "", width < 120.0f ? 36.0f : 44.0f);
        reward->items.emplace_back(item);
    }

    // The pointer turns about its bottom end; its tip meets the row when upright.
    engine::Image* needle =
        ui.Image("arrow", panel, kCenter, {0, kPivotY}, {22, kRowHeight - 50.0f}, "white", kGold);
    RectTransform& needleRect = RectTransform::Require(needle->gameObject());
    needleRect.pivot = {0.5f, 0.0f};
    needleRect.SetAnchoredPosition({0, kPivotY});
    reward->arrow = needle;
    ui.Image("arrowHub", panel, kCenter, {0, kPivotY}, {64, 64}, "circle", kGold);

    engine::Button* claim = ui.Button("claimButton", panel, kCenter, {0, -215}, {560, 140}, "button_blue");
    GameObject& c = claim->gameObject();
    reward->claimButton = claim;
    reward->claimButtonText = ui.Label("claimButtonText", c, kCenter, {-70, 0}, {300, 120}, "", 76);
    reward->rewardedIcon =
        ui.Image("rewardedIcon", c, kCenter, {160, 0}, {96, 96}, std::string(GameSprites::kVideo));
    reward->freeText = ui.Label("freeText", c, kCenter, {160, 0}, {180, 90}, "FREE", 48, kGold);

    // A label on a clear touch area: offered late and quieter than the claim.
    engine::Button* skip = ui.Button("skipButton", panel, kCenter, {0, -320}, {420, 70}, "white");
    skip->gameObject().GetComponent<engine::Image>()->color = {1, 1, 1, 0};
    reward->skipButton = skip;
    reward->skipButtonText = ui.Label("skipButtonText", skip->gameObject(), kCenter, {0, 0}, {420, 70},
                                      "NO, THANKS", 44, {0.8f, 0.82f, 0.9f, 1});

    panel.SetActive(false);
    return reward;
}

}  // namespace game
