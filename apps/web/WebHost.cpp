#include "apps/web/WebHost.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "apps/web/TouchInput.h"
#include "apps/web/WebHaptics.h"
#include "engine/app/HostSession.h"
#include "engine/app/HostSetup.h"
#include "engine/app/PrefsCommands.h"
#include "engine/app/Replay.h"
#include "engine/app/ServicesCommands.h"
#include "engine/app/UiCommands.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/DeferredAudioBackend.h"
#include "engine/audio/openal/OpenALAudioBackend.h"
#include "engine/config/Settings.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/prefs/WebPrefStore.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/Services.h"

#ifdef GEARGATE_WEB_GL
#include "engine/render/assets/SpriteRegistry.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/render/gl/RenderAssets.h"
#endif

// The page's side (apps/web/index.html): it hides its loading screen at the first frame and
// shows a start failure in place of the game. Names from outside the compiled glue are quoted:
// closure renames the members it sees written plainly.
// clang-format off
EM_JS(void, geargate_page_first_frame, (), {
    if (typeof window["geargatePage"] === "object") window["geargatePage"]["firstFrame"]();
});
EM_JS(void, geargate_page_fatal, (const char* text), {
    if (typeof window["geargatePage"] === "object") window["geargatePage"]["fatal"](UTF8ToString(text));
});
EM_JS(void, geargate_page_paused, (int paused), {
    if (typeof window["geargatePage"] === "object") window["geargatePage"]["paused"](!!paused);
});
EM_JS(int, geargate_navigator_online, (), { return navigator.onLine ? 1 : 0; });
EM_JS(double, geargate_device_pixel_ratio, (), { return window.devicePixelRatio || 1; });
// Where the canvas lies on the page: it is the game's portrait frame, centred (index.html).
EM_JS(double, geargate_canvas_left, (), { return Module["canvas"].getBoundingClientRect().left; });
EM_JS(double, geargate_canvas_top, (), { return Module["canvas"].getBoundingClientRect().top; });
// clang-format on

namespace engine {
namespace {

constexpr const char* kCanvas = "#canvas";

struct Host {
    std::unique_ptr<HostSession> session;
    TouchInput touches;
    std::vector<KeyCode> keysDown;
    std::vector<KeyCode> keysHeld;
    double lastFrameMs = 0.0;
    bool hidden = false;   // the page is in the background
    bool turned = false;   // a phone held sideways: the page asks the player to turn it back
    bool paused = false;   // the frames stand still for one of the two
    bool looping = false;  // the main loop has run its first frame
    bool firstFrameShown = false;
    bool painting = false;                  // sprites left to paint over the frames after the first
    std::function<bool()> afterFirstFrame;  // until it returns false
    // Frame statistics for the page's measurements: the interval between frames and the time
    // spent in the frame itself, in milliseconds, over the whole run.
    long long frames = 0;
    double intervalSumMs = 0.0;
    double workSumMs = 0.0;
    double workMaxMs = 0.0;
    // Touches the game was given, for tests of the input path: began phases over the run and
    // the most touches in one frame.
    long long touchesBegan = 0;
    int mostTouches = 0;
    std::string answer;             // the last command's answer, kept for the page to read
    WebPrefStore* store = nullptr;  // null on the memory store (a page without storage)
    bool stopped = false;           // another tab has the game
    // With ?record=1: the session as a replay, for the page to offer as a file.
    bool recording = false;
    std::string recorded;
    // The scene's sound, opened at the first gesture (the scene's audio system owns it).
    DeferredAudioBackend* sound = nullptr;
};

Host& TheHost() {
    // Lives as long as the page: the browser owns the loop after main returns.
    static Host* host = new Host();
    return *host;
}

// Canvas pixels from a point in the canvas's CSS pixels (origin top left).
Vector2 ScreenPoint(double cssX, double cssY) {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    const double ratio = cssHeight > 0 ? Screen::height / cssHeight : 1.0;
    const double ratioX = cssWidth > 0 ? Screen::width / cssWidth : 1.0;
    return {static_cast<float>(cssX * ratioX), static_cast<float>((cssHeight - cssY) * ratio)};
}

void FitCanvas() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    const double dpr = geargate_device_pixel_ratio();
    const int width = std::max(1, static_cast<int>(std::lround(cssWidth * dpr)));
    const int height = std::max(1, static_cast<int>(std::lround(cssHeight * dpr)));
    int current[2] = {0, 0};
    emscripten_get_canvas_element_size(kCanvas, &current[0], &current[1]);
    if (current[0] != width || current[1] != height)
        emscripten_set_canvas_element_size(kCanvas, width, height);
    Screen::width = width;
    Screen::height = height;
    // A CSS pixel is 1/96 inch; phones report their density only through the pixel ratio.
    Screen::dpi = static_cast<float>(96.0 * dpr);
}

// The audio context costs tens of milliseconds to make and starts suspended before a gesture:
// it is made at the first touch, click or key instead (inside the event, so that a browser that
// counts it as a gesture lets it run at once; the page resumes it at the gestures that count).
void OpenSoundAtGesture(Host& h) {
    if (h.sound && !h.sound->opened()) h.sound->Open(Time::unscaledTime);
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void*) {
    Host& h = TheHost();
    if (type != EMSCRIPTEN_EVENT_TOUCHMOVE) OpenSoundAtGesture(h);
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        const Vector2 p = ScreenPoint(static_cast<double>(t.targetX), static_cast<double>(t.targetY));
        switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART:
                h.touches.Down(t.identifier, p);
                break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE:
                h.touches.Move(t.identifier, p);
                break;
            case EMSCRIPTEN_EVENT_TOUCHEND:
                h.touches.Up(t.identifier, p);
                break;
            default:
                h.touches.Up(t.identifier, p, true);
                break;
        }
    }
    // Handled here: no scrolling, zooming or emulated mouse events.
    return EM_TRUE;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void*) {
    if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    Host& h = TheHost();
    if (type != EMSCRIPTEN_EVENT_MOUSEMOVE) OpenSoundAtGesture(h);
    // Move and up come from the window, so that a drag that leaves the canvas still ends.
    const Vector2 p = ScreenPoint(static_cast<double>(e->clientX) - geargate_canvas_left(),
                                  static_cast<double>(e->clientY) - geargate_canvas_top());
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN)
        h.touches.Down(TouchInput::kMouse, p);
    else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE)
        h.touches.Move(TouchInput::kMouse, p);
    else
        h.touches.Up(TouchInput::kMouse, p);
    return type == EMSCRIPTEN_EVENT_MOUSEDOWN ? EM_TRUE : EM_FALSE;
}

bool KeyOf(const EmscriptenKeyboardEvent* e, KeyCode& key) {
    const std::string code = e->code;
    if (code == "Space")
        key = KeyCode::Space;
    else if (code == "Escape")
        key = KeyCode::Escape;
    else if (code == "Enter" || code == "NumpadEnter")
        key = KeyCode::Return;
    else
        return false;
    return true;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void*) {
    Host& h = TheHost();
    if (type == EMSCRIPTEN_EVENT_KEYDOWN) OpenSoundAtGesture(h);
    KeyCode key;
    if (!KeyOf(e, key)) return EM_FALSE;
    auto held = std::find(h.keysHeld.begin(), h.keysHeld.end(), key);
    if (type == EMSCRIPTEN_EVENT_KEYDOWN) {
        if (held == h.keysHeld.end()) {
            h.keysDown.push_back(key);
            h.keysHeld.push_back(key);
        }
    } else if (held != h.keysHeld.end()) {
        h.keysHeld.erase(held);
    }
    // The space bar would scroll the page.
    return key == KeyCode::Space ? EM_TRUE : EM_FALSE;
}

#ifdef GEARGATE_WEB_GL
// A WebGL2 context on the canvas, current from now on; false when the browser has none.
bool CreateGlContext() {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    // The renderer multisamples the world itself when the quality level asks for it.
    attributes.antialias = EM_FALSE;
    attributes.preserveDrawingBuffer = EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
    if (context <= 0) return false;
    emscripten_webgl_make_context_current(context);
    return true;
}

EM_BOOL OnContextLost(int, const void*, void*) {
    emscripten_cancel_main_loop();
    geargate_page_fatal("the graphics context was lost; reload the page");
    return EM_TRUE;
}
#endif

// Stops the frames while the page is hidden or the phone is turned sideways, and starts them
// again when neither holds. Before the main loop's first frame only the flags are kept.
void UpdatePause(Host& h) {
    const bool paused = h.hidden || h.turned;
    if (paused == h.paused || !h.looping) return;
    h.paused = paused;
    if (paused) {
        // Fingers on a hidden page never report their lift.
        h.touches.CancelAll();
        h.keysHeld.clear();
        emscripten_pause_main_loop();
    } else {
        // Time away is no frame time.
        h.lastFrameMs = emscripten_get_now();
        // Another tab has the game: neither its frames nor its sound come back here.
        if (h.stopped) return;
        emscripten_resume_main_loop();
    }
    geargate_page_paused(paused ? 1 : 0);
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    Host& h = TheHost();
    const bool hidden = e->hidden != 0;
    if (hidden == h.hidden) return EM_FALSE;
    h.hidden = hidden;
    UpdatePause(h);
    Application::pauseChanged.Invoke(hidden);
    return EM_FALSE;
}

// A few of the sprites still due, a frame's share; false once none is left.
bool PaintSomeSprites(SpriteRegistry& sprites) {
    // Enough that all are painted well within the loading screen's 2.5 s, little enough that
    // its gauge keeps moving smoothly.
    constexpr double kBudgetMs = 8.0;
    const double start = emscripten_get_now();
    do {
        if (!sprites.PaintNext()) {
            sprites.SetDeferred(false);
            return false;
        }
    } while (emscripten_get_now() - start < kBudgetMs);
    return true;
}

void Frame() {
    Host& h = TheHost();
    if (!h.looping) {
        h.looping = true;
        UpdatePause(h);
        if (h.paused) return;
    }
    const double start = emscripten_get_now();
    const double intervalMs = h.frames > 0 ? start - h.lastFrameMs : 1000.0 / 60.0;
    h.lastFrameMs = start;
    FitCanvas();
    InputFrame input = h.touches.NextFrame();
    input.keysDown = std::move(h.keysDown);
    input.keysHeld = h.keysHeld;
    h.keysDown.clear();
    for (const Touch& t : input.touches) h.touchesBegan += t.phase == TouchPhase::Began ? 1 : 0;
    h.mostTouches = std::max(h.mostTouches, static_cast<int>(input.touches.size()));
    h.session->Frame(input, static_cast<float>(intervalMs / 1000.0));
    const double work = emscripten_get_now() - start;
    ++h.frames;
    if (h.frames > 1) h.intervalSumMs += intervalMs;
    h.workSumMs += work;
    h.workMaxMs = std::max(h.workMaxMs, work);
    if (!h.firstFrameShown) {
        h.firstFrameShown = true;
        geargate_page_first_frame();
    } else if (h.painting) {
        h.painting = PaintSomeSprites(*h.session->scene().System<SceneSprites>().registry());
    } else if (h.afterFirstFrame && !h.afterFirstFrame()) {
        h.afterFirstFrame = nullptr;
    }
}

// The state answer until the game registers its own: what the headless find command tells of
// each root object.
Protocol::Json FallbackState(Host& h) {
    Protocol::Json objects = Protocol::Json::array();
    for (GameObject* o : h.session->scene().RootObjects())
        objects.push_back({{"name", o->name},
                           {"active", o->activeSelf()},
                           {"position", Protocol::Vec(o->transform().position())}});
    return {{"ok", true},
            {"frame", Time::frameCount},
            {"time", Time::time},
            {"unscaledTime", Time::unscaledTime},
            {"timeScale", Time::timeScale},
            {"objects", objects}};
}

// Draw calls and triangles of the last frame; none without the GL backend.
struct DrawCounts {
    int drawCalls = 0, triangles = 0;
};
DrawCounts DrawStats(Host& h) {
#ifdef GEARGATE_WEB_GL
    if (auto* gl = dynamic_cast<GlRenderBackend*>(&h.session->scene().System<RenderSystem>().backend()))
        return {gl->lastFrame().drawCalls, gl->lastFrame().triangles};
#endif
    (void)h;
    return {};
}

Protocol::Json HostStats(Host& h) {
    const double frames = static_cast<double>(std::max<long long>(h.frames, 1));
    const double intervals = static_cast<double>(std::max<long long>(h.frames - 1, 1));
    const Vector2 pointer = Input::mousePosition();
    return {{"ok", true},
            {"frames", h.frames},
            {"meanIntervalMs", h.intervalSumMs / intervals},
            {"meanFrameMs", h.workSumMs / frames},
            {"maxFrameMs", h.workMaxMs},
            {"screen", {Screen::width, Screen::height}},
            {"dpi", Screen::dpi},
            {"hidden", h.hidden},
            {"turned", h.turned},
            {"paused", h.paused},
            {"pointer", {{"held", Input::GetMouseButton(0)}, {"x", pointer.x}, {"y", pointer.y}}},
            {"touches", Input::touchCount()},
            {"touchesBegan", h.touchesBegan},
            {"mostTouches", h.mostTouches},
            {"drawCalls", DrawStats(h).drawCalls},
            {"triangles", DrawStats(h).triangles}};
}

}  // namespace

int RunBrowser(const AppOptions& options, const GameSetup& setup, std::function<bool()> afterFirstFrame) {
    Host& h = TheHost();
    h.afterFirstFrame = std::move(afterFirstFrame);
    FitCanvas();
    std::string error;
    std::unique_ptr<WebPrefStore> store = WebPrefStore::Open(error);
    h.store = store.get();
    // A page without storage keeps progress for this visit only, in a memory store.
    if (!store) Debug::LogWarning(error);
    // Lives as long as the page, as the host does.
    h.session = std::make_unique<HostSession>(options, std::move(store), 1.0f / 60.0f);
    Scene& scene = h.session->scene();
    auto sound = std::make_unique<DeferredAudioBackend>([] { return OpenALAudioBackend::CreateOrNull(); });
    h.sound = sound.get();
    scene.System<AudioSystem>().SetBackend(std::move(sound));
#ifdef GEARGATE_WEB_GL
    if (!CreateGlContext()) {
        geargate_page_fatal(
            "this browser gives no WebGL2; try another browser or turn on hardware acceleration");
        return 1;
    }
    emscripten_set_webglcontextlost_callback(kCanvas, nullptr, EM_TRUE, OnContextLost);
    // Painting every sprite and car picture took most of the first frame's time: the first
    // frame paints only what the game marks as the loading screen's, and the rest are painted
    // over the frames after it, behind the loading screen (drawn plain until then).
    SpriteRegistry& sprites = *scene.System<SceneSprites>().registry();
    sprites.EnablePictures();
    sprites.SetDeferred(true);
    h.painting = true;
    scene.System<RenderSystem>().SetBackend(std::make_unique<GlRenderBackend>(
        RenderAssets::LoadDefault(scene.System<SceneSprites>().registry())));
#endif
    Protocol& protocol = h.session->protocol();
    Services& services = h.session->SetUpServices();
    services.reachability.SetProbe([] { return geargate_navigator_online() != 0; });
    services.SetHaptics(std::make_unique<WebHaptics>());
    services.review.showsDialog = true;
    // A person at the page closes adverts with their close button.
    services.ads.SetViewer(AdViewer::Person);
    if (!options.record.empty()) {
        h.recording = true;
        h.session->RecordTo([&h](const std::string& line, bool) {
            h.recorded += line;
            h.recorded += '\n';
        });
    }
    // The browser drives the frames and the input itself.
    for (const char* own : {"step", "touch", "quit"})
        protocol.Register(own, [](const Protocol::Json&) {
            return Protocol::Fail("the browser runs its own frames and input");
        });
    protocol.Register("host", [&h](const Protocol::Json&) { return HostStats(h); });
    // Until the game registers its own state answer.
    protocol.Register("state", [&h](const Protocol::Json&) { return FallbackState(h); });
    if (!h.session->StartGame(setup)) {
        geargate_page_fatal("the game could not start; see the console");
        return 1;
    }

    emscripten_set_touchstart_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(kCanvas, nullptr, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnKey);
    emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, OnVisibility);
    h.lastFrameMs = emscripten_get_now();
    // Frames on the page's animation frames (the display's rate); never returns.
    emscripten_set_main_loop(Frame, 0, 1);
    return 0;
}

}  // namespace engine

// The page's window.geargate.command(object): one protocol command, its answer as JSON text
// (valid until the next call).
extern "C" EMSCRIPTEN_KEEPALIVE const char* geargate_command(const char* line) {
    engine::Host& h = engine::TheHost();
    if (!h.session) return "{\"ok\":false,\"error\":\"the game has not started\"}";
    h.answer = h.session->protocol().Answer(line ? line : "");
    return h.answer.c_str();
}

// The page's side of a phone held sideways (index.html): the frames stand still while turned.
// The game is not told, as a phone turned on the table is no app sent to the background.
extern "C" EMSCRIPTEN_KEEPALIVE void geargate_set_turned(int turned) {
    engine::Host& h = engine::TheHost();
    h.turned = turned != 0;
    engine::UpdatePause(h);
}

// The page's window.geargate.recording(): the replay so far with its end line, empty when the
// page does not record (valid until the next call).
extern "C" EMSCRIPTEN_KEEPALIVE const char* geargate_recording() {
    engine::Host& h = engine::TheHost();
    if (!h.recording) return "";
    h.answer =
        h.recorded + engine::Protocol::Json{{"frame", engine::Time::frameCount}, {"end", true}}.dump() + '\n';
    return h.answer.c_str();
}

// The page's side when another tab takes the game: nothing more is saved and no frame runs.
extern "C" EMSCRIPTEN_KEEPALIVE void geargate_stop_writing() {
    engine::Host& h = engine::TheHost();
    if (h.store) h.store->StopWriting();
    h.stopped = true;
    h.touches.CancelAll();
    emscripten_pause_main_loop();
}
