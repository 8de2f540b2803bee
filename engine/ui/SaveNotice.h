#pragma once
// A strip across the top of the screen that tells the player when progress cannot be saved
// (the store's SaveProblem: storage full, the file locked by another program), over the game's
// canvases and under a full-screen advert, touches passing through it. It asks the store once a
// frame and shows each new problem for kShowSeconds of play (not counting adverts), so that it
// does not hide the game's top bar for long; the console line stays.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Scene;
class Text;

class SaveNotice final : public Component {
public:
    // Just under the advert overlay's, so that an advert's close button is never covered.
    static constexpr int kSortingOrder = 29999;
    static constexpr float kShowSeconds = 8.0f;

    // The notice object ("SaveNotice") of the scene, made on first use.
    static SaveNotice& Of(Scene& scene);

    void Update() override;
    // The text on screen, empty while the strip is hidden.
    std::string shownText() const;

private:
    void Build();

    std::string problem_;  // the store's, as last asked
    unsigned problemCount_ = 0;
    float secondsLeft_ = 0;  // on screen
    Ref<GameObject> strip_;
    Ref<Text> label_;
};

}  // namespace engine
