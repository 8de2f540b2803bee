#pragma once
// One node of the boss progress row. Only icon (its colour marks the node's state) and
// levelText (the race number) change; frame and crown are styled by the scene and optional.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/ReferenceList.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class OpponentView : public engine::Component {
public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Image> frame;
    engine::Ref<engine::Image> crown;
    engine::Ref<engine::Text> levelText;

    // The references the scene must set (see game/core/README.md).
    void DescribeReferences(engine::ReferenceList& refs) const override {
        refs.Required("icon", icon);
        refs.Required("levelText", levelText);
    }
};

}  // namespace game
