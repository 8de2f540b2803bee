#include "engine/app/WindowHost.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <GLFW/glfw3.h>

#include "engine/app/GameFrame.h"
#include "engine/app/HostSession.h"
#include "engine/app/HostSetup.h"
#include "engine/app/PrefsCommands.h"
#include "engine/app/Replay.h"
#include "engine/app/ServicesCommands.h"
#include "engine/app/UiCommands.h"
#include "engine/audio/AudioSystem.h"
#include "engine/config/Settings.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/assets/SpriteRegistry.h"
#include "engine/render/gl/Gl.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/services/FileEventSink.h"
#include "engine/services/Services.h"

#ifdef GEARGATE_WINDOW_OPENAL
#include "engine/audio/openal/OpenALAudioBackend.h"
#endif

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace engine {
namespace {

// Used when the options carry the default screen size; the shape is portrait, 9 to 16.
constexpr int kDefaultWidth = 540;
constexpr int kDefaultHeight = 960;

// What the GLFW callbacks gather between two frames.
struct WindowInput {
    FramedPointer pointer;
    // Presses since the last frame, in order of arrival; the loop moves them into the InputFrame
    // and empties the list.
    std::vector<KeyCode> keysDown;
};

// Works only while RunInWindow has the user pointer set: the object lives on that function's
// stack.
WindowInput& InputOf(GLFWwindow* window) {
    return *static_cast<WindowInput*>(glfwGetWindowUserPointer(window));
}

// The pointer in framebuffer pixels with the origin at the bottom left.
Vector2 PointerPixels(GLFWwindow* window) {
    // GLFW reports the cursor in window units from the top left, and on a high-density display
    // these are larger than a pixel. With a 540 x 960 window over a 1080 x 1920 framebuffer both
    // scales are 2, so the cursor at (100, 200) becomes (200, (960 - 200) * 2) = (200, 1520). A
    // window without size falls back to a scale of 1 and avoids dividing by zero.
    double x = 0, y = 0;
    glfwGetCursorPos(window, &x, &y);
    int windowWidth = 1, windowHeight = 1, fbWidth = 1, fbHeight = 1;
    glfwGetWindowSize(window, &windowWidth, &windowHeight);
    glfwGetFramebufferSize(window, &fbWidth, &fbHeight);
    const double sx = windowWidth > 0 ? static_cast<double>(fbWidth) / windowWidth : 1.0;
    const double sy = windowHeight > 0 ? static_cast<double>(fbHeight) / windowHeight : 1.0;
    return {static_cast<float>(x * sx), static_cast<float>((windowHeight - y) * sy)};
}

void OnMouseButton(GLFWwindow* window, int button, int action, int) {
    if (button != GLFW_MOUSE_BUTTON_LEFT) return;
    FramedPointer& pointer = InputOf(window).pointer;
    if (action == GLFW_PRESS)
        pointer.Press(PointerPixels(window));
    else if (action == GLFW_RELEASE)
        pointer.Release(PointerPixels(window));
}

void OnCursor(GLFWwindow* window, double, double) { InputOf(window).pointer.Move(PointerPixels(window)); }

// Maps a GLFW key to the engine's code, with both Enter keys giving Return. On false, out is left
// unwritten, so callers must test the result before reading it.
bool KeyOf(int key, KeyCode& out) {
    switch (key) {
        case GLFW_KEY_SPACE:
            out = KeyCode::Space;
            return true;
        case GLFW_KEY_ESCAPE:
            out = KeyCode::Escape;
            return true;
        case GLFW_KEY_ENTER:
        case GLFW_KEY_KP_ENTER:
            out = KeyCode::Return;
            return true;
        default:
            return false;
    }
}

// Escape quits the desktop game, as the window's close button does; the game sees the key too.
void OnKey(GLFWwindow* window, int key, int, int action, int) {
    // Stays uninitialised unless KeyOf succeeds, which the && below checks before the push. Key
    // repeats are not GLFW_PRESS, so holding a key adds one entry.
    KeyCode code;
    if (action == GLFW_PRESS && KeyOf(key, code)) InputOf(window).keysDown.push_back(code);
    if (action == GLFW_PRESS && key == GLFW_KEY_ESCAPE) glfwSetWindowShouldClose(window, GLFW_TRUE);
}

// Minimised is the desktop's "in the background".
void OnIconify(GLFWwindow*, int iconified) { Application::pauseChanged.Invoke(iconified == GLFW_TRUE); }

// GLFW's failures go to the console log; a null description is replaced by empty text, since
// building a string from null is undefined.
void OnError(int code, const char* description) {
    Debug::LogError("window: GLFW error " + std::to_string(code) + ": " + (description ? description : ""));
}

// Returns null when neither attempt gives a context. A failed first attempt still reaches OnError,
// so the log can show an error although the window then opens.
GLFWwindow* OpenWindow(int width, int height) {
    // Hints persist between window creations, so they are reset first; the second attempt below
    // relies on the same persistence and changes only the context API.
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    // The renderer multisamples the world itself when the quality level asks for it.
    glfwWindowHint(GLFW_SAMPLES, 0);
    if (GLFWwindow* w = glfwCreateWindow(width, height, "GearGate", nullptr, nullptr)) return w;
    // Some drivers give GLES contexts only through EGL.
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
    return glfwCreateWindow(width, height, "GearGate", nullptr, nullptr);
}

// Pixels per inch of the primary monitor's current mode, or 0 when there is no monitor, mode or
// physical width. A mode 1920 pixels wide on a 508 mm panel gives 1920 / (508 / 25.4) = 96.
float MonitorDpi() {
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    if (!monitor) return 0.0f;
    int widthMm = 0, heightMm = 0;
    glfwGetMonitorPhysicalSize(monitor, &widthMm, &heightMm);
    const GLFWvidmode* mode = glfwGetVideoMode(monitor);
    if (!mode || widthMm <= 0) return 0.0f;
    return static_cast<float>(mode->width) / (static_cast<float>(widthMm) / 25.4f);
}

// Reads the frame just drawn (from x, y of the window) and writes it as a PNG, top row first.
bool WriteScreenshot(const std::string& path, int width, int height, int x = 0, int y = 0) {
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    for (unsigned char* p = pixels.data() + 3; p < pixels.data() + pixels.size(); p += 4) *p = 255;
    stbi_flip_vertically_on_write(1);
    return stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4) != 0;
}

std::vector<unsigned char> ReadFrame(int width, int height, int x, int y) {
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

// The screen row (origin bottom) where the last camera's horizon lies; none when the camera
// looks straight up or down.
std::optional<float> HorizonRow(Scene& scene) {
    const RenderFrame frame = scene.System<RenderSystem>().BuildFrame();
    if (frame.cameras.empty()) return std::nullopt;
    const Camera& camera = *frame.cameras.back();
    Vector3 ahead = camera.transform().forward();
    ahead.y = 0;
    if (glm::length(ahead) < 1e-3f) return std::nullopt;
    const Vector3 far = camera.transform().position() + glm::normalize(ahead) * (camera.farClipPlane * 0.9f);
    const Vector3 screen = camera.WorldToScreenPoint(far);
    if (screen.z <= 0) return std::nullopt;
    return screen.y;
}

// {"cmd":"screenshot","file":F[,"sky":true]}: draws the scene as it is and writes it as a PNG.
// With sky, the frame is drawn once more with the sky in its key colour and the answer counts
// the sky's pixels more than 2% of the screen's height below the horizon (skyBelowHorizon);
// skyFile names a PNG for that keyed picture.
Protocol::Json Screenshot(Scene& scene, const Protocol::Json& c) {
    if (!c.contains("file") || !c["file"].is_string()) return Protocol::Fail("missing \"file\"");
    const std::string file = c["file"].get<std::string>();
    const int w = Screen::width, h = Screen::height;
    // The game's screen only: in a window of another shape it lies in the middle.
    const ScreenPlacement& at = scene.System<RenderSystem>().placement();
    // Drawn afresh: the last step may not have drawn (drawEvery).
    scene.System<RenderSystem>().RenderNow();
    if (!WriteScreenshot(file, w, h, at.x, at.y)) return Protocol::Fail("cannot write " + file);
    Protocol::Json answer{{"ok", true}, {"file", file}};
    if (!c.value("sky", false)) return answer;
    const std::optional<float> horizon = HorizonRow(scene);
    RenderSettings::skyKey = true;
    scene.System<RenderSystem>().RenderNow();
    RenderSettings::skyKey = false;
    const std::vector<unsigned char> pixels = ReadFrame(w, h, at.x, at.y);
    // The keyed picture too, for a person to see where the sky shows.
    if (c.contains("skyFile") && c["skyFile"].is_string())
        WriteScreenshot(c["skyFile"].get<std::string>(), w, h, at.x, at.y);
    scene.System<RenderSystem>().RenderNow();
    long long below = 0;
    if (horizon) {
        const int lastRow =
            std::min(h, static_cast<int>(std::floor(*horizon - 0.02f * static_cast<float>(h))));
        for (int y = 0; y < lastRow; ++y)
            for (int x = 0; x < w; ++x) {
                const unsigned char* p = &pixels[(static_cast<size_t>(y) * w + x) * 4];
                if (p[0] > 240 && p[1] < 16 && p[2] > 240) ++below;
            }
    }
    answer["horizon"] = horizon ? Protocol::Json(*horizon) : Protocol::Json(nullptr);
    answer["skyBelowHorizon"] = below;
    return answer;
}

// The store in the user data folder (or --prefs FILE); null with `error` when it cannot be
// opened.
std::unique_ptr<PrefStore> OpenWindowStore(const AppOptions& options, std::string& error) {
    const std::string dir = UserDataDir();
    const std::string path = !options.prefs.empty() ? options.prefs
                             : dir.empty()          ? dir
                                                    : dir + "/prefs.sqlite";
    if (path.empty()) {
        Debug::LogWarning("no user data folder (HOME unset): progress is kept for this run only");
        return std::make_unique<MemoryPrefStore>();
    }
    return SqlitePrefStore::Open(path, error);
}

// The window host's own services: events to files in the user data folder, the system's
// reachability, the store's rating dialog on screen.
void UseWindowServices(Services& services) {
    // Beside the store, in the one data folder; without one they stay in memory.
    if (const std::string dir = UserDataDir(); !dir.empty()) {
        services.analytics.log.SetSink(std::make_unique<FileEventSink>(dir + "/analytics.jsonl"));
        services.attribution.log.SetSink(std::make_unique<FileEventSink>(dir + "/attribution.jsonl"));
    }
    services.reachability.SetProbe(Reachability::NetworkInterfaceUp);
    services.review.showsDialog = true;
    // A person at the window closes adverts with their close button.
    services.ads.SetViewer(AdViewer::Person);
}

// Answers each command of the script on standard output, as the headless host does, and shows
// the frames it steps. False when the script cannot be read.
bool RunScript(const std::string& path, Protocol& protocol, GLFWwindow* window) {
    // Stays unopened when the path is "-", in which case the commands come from standard input.
    std::ifstream file;
    if (path != "-") file.open(path);
    std::istream& in = path == "-" ? std::cin : file;
    if (!in) {
        std::fprintf(stderr, "geargate: cannot read script %s\n", path.c_str());
        return false;
    }
    std::string line;
    // Checks for a quit or a closed window before reading, so no further line is taken from the
    // input once the run is over.
    while (!protocol.quitRequested() && !glfwWindowShouldClose(window) && std::getline(in, line)) {
        // Lines of spaces, tabs or a lone carriage return get no answer, which lets a script have
        // blank lines and Windows line ends.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        // Keeps the window responsive between commands and lets the loop condition see the close
        // button or Escape.
        glfwPollEvents();
        std::fputs((protocol.Answer(line) + "\n").c_str(), stdout);
        // Flushed after each answer so that a program driving the host through a pipe gets it
        // before sending its next command.
        std::fflush(stdout);
    }
    glfwSwapBuffers(window);
    return true;
}

// Runs the game in an open window; the caller owns the window and its context.
int RunInWindow(GLFWwindow* window, const AppOptions& options, const GameSetup& setup,
                std::unique_ptr<PrefStore> store) {
    WindowInput input;
    glfwSetWindowUserPointer(window, &input);
    glfwSetMouseButtonCallback(window, OnMouseButton);
    glfwSetCursorPosCallback(window, OnCursor);
    glfwSetKeyCallback(window, OnKey);
    glfwSetWindowIconifyCallback(window, OnIconify);

    const bool screenshot = !options.screenshot.empty();
    const int frames = std::max(options.frames, 1);
    const float fixedFrameTime = 1.0f / static_cast<float>(options.fps);
    // The game's screen is the portrait frame of the window (GameFrame), whatever its shape.
    int surfaceWidth = 1, surfaceHeight = 1;
    RenderSystem* render = nullptr;
    auto updateScreen = [&] {
        glfwGetFramebufferSize(window, &surfaceWidth, &surfaceHeight);
        surfaceWidth = std::max(surfaceWidth, 1);
        surfaceHeight = std::max(surfaceHeight, 1);
        const GameFrame frame = GameFrame::Fit(surfaceWidth, surfaceHeight);
        input.pointer.SetFrame(frame);
        Screen::width = frame.width;
        Screen::height = frame.height;
        if (render) render->SetPlacement({surfaceWidth, surfaceHeight, frame.x, frame.y});
    };
    updateScreen();
    Screen::dpi = options.dpi > 0 ? options.dpi : MonitorDpi();

    int result = 0;
    {
        HostSession session(options, std::move(store), fixedFrameTime);
        Scene& scene = session.scene();
        const auto& sprites = scene.System<SceneSprites>().registry();
        sprites->EnablePictures();
        scene.System<RenderSystem>().SetBackend(
            std::make_unique<GlRenderBackend>(RenderAssets::LoadDefault(sprites)));
        render = &scene.System<RenderSystem>();
        updateScreen();
#ifdef GEARGATE_WINDOW_OPENAL
        // A screenshot run is for pictures: it stays silent.
        if (!screenshot) scene.System<AudioSystem>().SetBackend(OpenALAudioBackend::CreateOrNull());
#endif
        Protocol& protocol = session.protocol();
        protocol.Register("screenshot", [&scene](const Protocol::Json& c) { return Screenshot(scene, c); });
        // {"cmd":"draw","every":N}: a script's steps draw every Nth frame only (1: all).
        protocol.Register("draw", [&scene](const Protocol::Json& c) {
            const int every = c.value("every", 1);
            if (every < 1 || every > 600) return Protocol::Fail("\"every\" must be an integer from 1 to 600");
            scene.System<RenderSystem>().drawEvery = every;
            return Protocol::Json{{"ok", true}};
        });
        UseWindowServices(session.SetUpServices());
        std::string error;
        if (!session.RecordToFile(error)) {
            std::fprintf(stderr, "geargate: %s\n", error.c_str());
            return 2;
        }
        if (!session.StartGame(setup)) return 1;

        // The one line a normal start prints of its own; the console's lines follow it.
        std::fputs("GearGate: window open — drag to steer, Esc to quit\n", stderr);
        std::fflush(stderr);

        // A script plays first, its frames drawn and shown in the window at the fixed frame time
        // (so that a script's `clock` times frames as a player sees them).
        RegisterClockCommand(protocol);
        protocol.AfterEachFrame([window] {
            glfwSwapBuffers(window);
            glfwPollEvents();
        });
        if (!options.script.empty() && !RunScript(options.script, protocol, window)) result = 1;
        protocol.AfterEachFrame(nullptr);
        const bool quit = protocol.quitRequested() || result != 0;

        double last = glfwGetTime();
        for (long long frame = 1; !quit && !glfwWindowShouldClose(window); ++frame) {
            glfwPollEvents();
            updateScreen();
            InputFrame in = input.pointer.NextFrame();
            in.keysDown = std::move(input.keysDown);
            input.keysDown.clear();
            for (KeyCode key : {KeyCode::Space, KeyCode::Escape, KeyCode::Return}) {
                const int glfwKey = key == KeyCode::Space    ? GLFW_KEY_SPACE
                                    : key == KeyCode::Escape ? GLFW_KEY_ESCAPE
                                                             : GLFW_KEY_ENTER;
                if (glfwGetKey(window, glfwKey) == GLFW_PRESS) in.keysHeld.push_back(key);
            }
            const double now = glfwGetTime();
            const float frameTime = screenshot ? fixedFrameTime : static_cast<float>(now - last);
            last = now;
            session.Frame(in, frameTime);

            if (screenshot && frame >= frames) {
                if (!WriteScreenshot(options.screenshot, surfaceWidth, surfaceHeight)) {
                    std::fprintf(stderr, "geargate: cannot write screenshot %s\n",
                                 options.screenshot.c_str());
                    result = 1;
                }
                break;
            }
            glfwSwapBuffers(window);
        }
    }
    glfwSetWindowUserPointer(window, nullptr);
    return result;
}

}  // namespace

int RunWindow(const AppOptions& options, const GameSetup& setup) {
    // Without a --screen of its own the window is phone-shaped and fits a desktop.
    const int width = options.screenGiven ? options.screenWidth : kDefaultWidth;
    const int height = options.screenGiven ? options.screenHeight : kDefaultHeight;

    Console::SetEcho(true);
    glfwSetErrorCallback(OnError);
    if (!glfwInit()) {
        std::fprintf(stderr, "geargate: cannot open a window (no display?); use --headless\n");
        return 1;
    }
    GLFWwindow* window = OpenWindow(width, height);
    if (!window) {
        std::fprintf(stderr, "geargate: no OpenGL ES 3 context for a window; use --headless\n");
        glfwTerminate();
        return 1;
    }
    glfwMakeContextCurrent(window);
    glfwSwapInterval(1);
    std::string error;
    auto store = OpenWindowStore(options, error);
    if (!store) {
        std::fprintf(stderr, "geargate: %s\n", error.c_str());
        glfwDestroyWindow(window);
        glfwTerminate();
        return 2;
    }
    const int result = RunInWindow(window, options, setup, std::move(store));
    glfwDestroyWindow(window);
    glfwTerminate();
    return result;
}

}  // namespace engine
