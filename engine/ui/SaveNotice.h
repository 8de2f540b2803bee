#pragma once
// A strip across the top of the screen that tells the player when progress cannot be saved
// (the store's SaveProblem: storage full, the file locked by another program), over every
// canvas, touches passing through it. It asks the store once a frame and hides when all is well.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Scene;
class Text;

class SaveNotice final : public Component {
public:
    static constexpr int kSortingOrder = 30001;

    // The notice object ("SaveNotice") of the scene, made on first use.
    static SaveNotice& Of(Scene& scene);

    void Update() override;
    // The text on screen, empty while the strip is hidden.
    std::string shownText() const;

private:
    void Build();

    std::string shown_;
    Ref<GameObject> strip_;
    Ref<Text> label_;
};

}  // namespace engine
