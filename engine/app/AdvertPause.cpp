/*
 * Chooses one of two paths for a host frame. With no advert showing it gives the sound back and
 * runs the scene; otherwise it passes touches and time to the ad network and renders without
 * stepping the scene. Both paths turn the network's state into a view for the overlay, the held
 * one before it renders. Hold and Release are paired through holding_, so the volume is saved once
 * and restored once per hold.
 */
#include "engine/app/AdvertPause.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/Services.h"
#include "engine/ui/AdvertOverlay.h"

namespace engine {

namespace {

AdvertKind KindOf(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return AdvertKind::Interstitial;
        case AdFormat::Rewarded:
            return AdvertKind::Rewarded;
        case AdFormat::AppOpen:
            return AdvertKind::AppOpen;
        case AdFormat::Banner:
        case AdFormat::MRec:
            break;
    }
    return AdvertKind::None;
}

}  // namespace

AdvertView AdvertPause::ViewOf(const AdNetwork& ads) {
    AdvertView view;
    view.banner = ads.AnyBannerShown();
    if (const ShowingAdvert* advert = ads.showing()) {
        view.kind = KindOf(advert->info.format);
        view.secondsLeft = advert->secondsLeft;
        view.closable = advert->closable;
    }
    return view;
}

void AdvertPause::Frame(float frameTime) {
    AdNetwork& ads = scene_.System<Services>().ads;
    if (ads.showing()) {
        HeldFrame(ads, frameTime);
        return;
    }
    Release();
    scene_.Frame(frameTime);
    // Drawn from the next frame on: an advert asked for in this frame shows in the next.
    Present(ads);
}

void AdvertPause::HeldFrame(AdNetwork& ads, float frameTime) {
    Hold();
    const AdvertOverlay& overlay = Overlay();
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch touch = Input::GetTouch(i);
        if (touch.phase == TouchPhase::Ended && overlay.HitsClose(touch.position)) ads.Close();
    }
    // A long hitch counts for at most Time::maximumDeltaTime and a negative frame time as zero.
    ads.Update(std::clamp(frameTime, 0.0f, Time::maximumDeltaTime));
    // Close() or Update() may have ended the advert, so the state is asked again.
    if (!ads.showing()) Release();
    Present(ads);
    scene_.System<RenderSystem>().Render();
}

void AdvertPause::Hold() {
    // Runs in each held frame; without this return the second call would save the muted volume 0,
    // and Release() would give back silence.
    if (holding_) return;
    holding_ = true;
    AudioSystem& audio = scene_.System<AudioSystem>();
    heldVolume_ = audio.listenerVolume();
    audio.SetListenerVolume(0.0f);
}

void AdvertPause::Release() {
    if (!holding_) return;
    holding_ = false;
    scene_.System<AudioSystem>().SetListenerVolume(heldVolume_);
}

AdvertOverlay& AdvertPause::Overlay() {
    if (!overlay_) overlay_ = &AdvertOverlay::Of(scene_);
    return *overlay_;
}

void AdvertPause::Present(const AdNetwork& ads) {
    const AdvertView view = ViewOf(ads);
    // Made when something first shows, so that a run without adverts has no overlay object.
    if (!overlay_ && view.kind == AdvertKind::None && !view.banner) return;
    Overlay().Present(view);
}

}  // namespace engine
