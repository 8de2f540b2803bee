#pragma once
// Every host frame goes through here. While the stand-in ad network shows a full-screen
// advert, the game is held as a phone holds an app under one: the scene's frame does not run
// (game time, physics, routines and the game's input stop), its sound is muted, touches go to
// the advert's close button, and only the advert advances, on the host's real frame time, over
// the last drawn scene. When the advert closes the sound comes back and the next frame is the
// game's again; the advert's callbacks have run by then, on the main thread.
//
// The advert overlay and the banner strip (engine/ui/AdvertOverlay) follow the network every
// frame; the overlay object is made when something first shows.
#include "engine/core/Object.h"
#include "engine/ui/AdvertOverlay.h"

namespace engine {

class Scene;
struct ShowingAdvert;
class AdNetwork;

class AdvertPause {
public:
    explicit AdvertPause(Scene& scene) : scene_(scene) {}

    // One host frame of frameTime real seconds, after the host has fed the frame's input.
    void Frame(float frameTime);
    bool holding() const { return holding_; }

    // What the overlay shows for the network's state.
    static AdvertView ViewOf(const AdNetwork& ads);

private:
    void HeldFrame(AdNetwork& ads, float frameTime);
    void Hold();
    void Release();
    void Present(const AdNetwork& ads);
    AdvertOverlay& Overlay();

    Scene& scene_;
    bool holding_ = false;
    float heldVolume_ = 1.0f;  // the listener volume to give back
    Ref<AdvertOverlay> overlay_;
};

}  // namespace engine
