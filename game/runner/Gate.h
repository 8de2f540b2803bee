#pragma once
// One gate of a gate group: shows a catalogue entry's icon, its kind and its power, and fits
// that entry when the car drives through (the car's collider calls the tuning). A rewarded gate
// fits entry 9 of a kind drawn at random, once the player has watched a rewarded advert.
//
// Scene (gate-group template, one object per gate, carrying the trigger tagged "Gate"):
// gateParent (hidden once the gate is used), powerText, headerText, iconRenderer, background,
// gateMeshRenderer, gateTableRenderer, videoIconObject, colorBucketHolder,
// colorBucketColoredPart, colorWindowHolder, windowColoredPart.
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/core/TuneType.h"

namespace game {

class Gate : public engine::Component {
public:
    engine::Ref<engine::GameObject> gateParent;
    TuneType type = TuneType::Exhaust;
    // Position of the entry in its kind's catalogue list.
    int index = 0;
    engine::Ref<engine::Text> powerText;
    // The entry's power (the remote adjustment included).
    float gatePower = 0.0f;
    // gatePower minus the power of the part of the same kind fitted now.
    float netGatePower = 0.0f;
    engine::Ref<engine::Text> headerText;
    engine::Ref<engine::SpriteRenderer> iconRenderer;
    // The coloured panel that tells which choice is better.
    engine::Ref<engine::SpriteRenderer> background;
    // Frame and board, recoloured for a rewarded gate.
    engine::Ref<engine::MeshRenderer> gateMeshRenderer;
    engine::Ref<engine::MeshRenderer> gateTableRenderer;
    engine::Ref<engine::GameObject> videoIconObject;
    bool isRewardedGate = false;
    engine::Ref<engine::GameObject> colorBucketHolder;
    engine::Ref<engine::SpriteRenderer> colorBucketColoredPart;
    engine::Ref<engine::GameObject> colorWindowHolder;
    engine::Ref<engine::SpriteRenderer> windowColoredPart;

    // Shows the entry named by type and index. A rewarded gate shows no entry.
    void Initialize();
    void Initialize(TuneType t, int i);
    // Turns the gate into a rewarded one: "PREMIUM", the video icon, the given colours.
    void InitializeRewardedGate(engine::Color gateMaterialColor, engine::Color gateBgColor,
                                engine::Color headerTextColor);
    // Computes and shows netGatePower against the current level's car.
    void EvaluateGatePowers();
    // Draws the rewarded gate's kind (index 9), takes that entry's power and starts the icon
    // animation.
    void SetGateRewarded();
    void SetPowerColor(engine::Color c);

    // "EXHAUST", "\nCOLOR", ... as the header shows the kind; "TYPE_MISSING" for any other value.
    static const char* HeaderOf(TuneType type);

private:
    // Cycles the icons of entry 9 of the rim, spoiler, engine and exhaust lists while the gate
    // is active.
    engine::Routine IconAnimation();

    engine::Coroutine iconAnimation_;
};

}  // namespace game
