// Screenshots of the window host under a virtual display with Mesa's software GL: the game's
// first day as geargate shows it, and the render probe's scene (RenderProbe.cpp), checked pixel
// by pixel. Skipped when xvfb-run is not installed (tools/install-deps window).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <unistd.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    // y counts rows from the top, as the picture is seen.
    Rgb At(int x, int y) const {
        const unsigned char* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2]};
    }
};

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class WindowRenderTest : public testing::Test {
protected:
    void SetUp() override {
        if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
            GTEST_SKIP()
                << "xvfb-run is not installed (tools/install-deps window): no virtual display to draw on";
        dir_ =
            std::filesystem::path(testing::TempDir()) /
            ("geargate-window-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) +
             "-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    // A failed run's folder stays for a look at its screenshot and log.
    void TearDown() override {
        std::error_code ignored;
        if (!dir_.empty() && !HasFailure()) std::filesystem::remove_all(dir_, ignored);
    }

    // Runs a window binary for `frames` frames and reads its screenshot; fails the test on error.
    // env: variables for the run ("NAME=value ...").
    Picture Shoot(const std::string& binary, int frames, const std::vector<std::string>& extra = {},
                  const std::string& env = "") {
        std::string arguments;
        for (const std::string& a : extra) arguments += " '" + a + "'";
        const std::filesystem::path png = dir_ / "shot.png";
        const std::filesystem::path log = dir_ / "log.txt";
        // The store and event files go to the test's folder, never the user's. Under the
        // sanitizers the software GL driver's own allocations outlive the process, so leaks are
        // left to the headless suites; every other fault still fails the run.
        const std::string command =
            "cd '" + dir_.string() + "' && XDG_DATA_HOME='" + dir_.string() +
            "' ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:detect_leaks=0\"" + " LIBGL_ALWAYS_SOFTWARE=1 " + env +
            " xvfb-run -a -s '-screen 0 1280x1024x24' '" + binary + "' --prefs '" +
            (dir_ / "prefs.sqlite").string() + "' --screenshot '" + png.string() + "' --frames " +
            std::to_string(frames) + arguments + " >'" + log.string() + "' 2>&1";
        const int status = std::system(command.c_str());
        EXPECT_EQ(status, 0) << "window run failed:\n" << ReadAll(log);
        return Load(png, log);
    }

    static Picture Load(const std::filesystem::path& png, const std::filesystem::path& log) {
        Picture picture;
        int channels = 0;
        unsigned char* data = stbi_load(png.string().c_str(), &picture.width, &picture.height, &channels, 4);
        if (!data) {
            ADD_FAILURE() << "no screenshot at " << png << ":\n" << ReadAll(log);
            return picture;
        }
        picture.rgba.assign(data, data + static_cast<size_t>(picture.width) * picture.height * 4);
        stbi_image_free(data);
        return picture;
    }

    std::filesystem::path dir_;
};

TEST_F(WindowRenderTest, GameShowsItsFirstDayAsADrawnScene) {
    // Ten seconds of game time at 20 frames a second: past the loading screen to day 1.
    const Picture p = Shoot(GEARGATE_BINARY, 200, {"--fps", "20"});
    ASSERT_EQ(p.width, 540);
    ASSERT_EQ(p.height, 960);

    // A drawn scene: no single colour covers it, and several colours cover a fair share each.
    std::map<int, int> share;
    int samples = 0;
    for (int y = 0; y < p.height; y += 4)
        for (int x = 0; x < p.width; x += 4, ++samples) {
            const Rgb c = p.At(x, y);
            ++share[(c.r / 32) << 10 | (c.g / 32) << 5 | (c.b / 32)];
        }
    int largest = 0, fair = 0;
    for (const auto& [colour, n] : share) {
        largest = std::max(largest, n);
        fair += n * 50 >= samples ? 1 : 0;
    }
    EXPECT_LT(largest * 10, samples * 9) << "one colour covers the screen";
    EXPECT_GE(fair, 4) << "fewer than four colours cover 2 % of the screen each";

    // Sky at the top, road in the middle: the share of sky-blue and asphalt-grey pixels per band.
    auto bandShare = [&](int y0, int y1, const std::function<bool(Rgb)>& is) {
        int hit = 0, all = 0;
        for (int y = y0; y < y1; y += 3)
            for (int x = 0; x < p.width; x += 3, ++all) hit += is(p.At(x, y)) ? 1 : 0;
        return static_cast<double>(hit) / all;
    };
    auto sky = [](Rgb c) { return c.b > 150 && c.b > c.r + 25 && c.b >= c.g; };
    auto road = [](Rgb c) {
        return c.r < 90 && c.g < 90 && c.b < 100 && std::abs(c.r - c.g) < 20 && std::abs(c.g - c.b) < 30;
    };
    EXPECT_GT(bandShare(0, p.height / 4, sky), 0.05) << "no sky at the top";
    EXPECT_LT(bandShare(p.height * 3 / 10, p.height * 7 / 10, sky), 0.02)
        << "sky in the middle of the screen";
    EXPECT_GT(bandShare(p.height * 3 / 10, p.height * 7 / 10, road), 0.3) << "no road in the middle";
}

// A --screen given is taken, the headless host's default size included.
TEST_F(WindowRenderTest, TheWindowOpensAtTheScreenItIsGiven) {
    for (const auto& [screen, width, height] :
         {std::tuple{"1080x1920", 1080, 1920}, std::tuple{"720x1280", 720, 1280}}) {
        SCOPED_TRACE(screen);
        const Picture p = Shoot(GEARGATE_BINARY, 2, {"--screen", screen});
        EXPECT_EQ(p.width, width);
        EXPECT_EQ(p.height, height);
    }
}

// A 16:9 desktop window: the game in its centred portrait frame (405 x 720 from x 437), the
// banner along the frame's bottom edge, and nothing but the backdrop on either side.
TEST_F(WindowRenderTest, LandscapeWindowShowsThePortraitGameCentredOnABackdrop) {
    const Picture p = Shoot(GEARGATE_BINARY, 200, {"--fps", "20", "--screen", "1280x720"});
    ASSERT_EQ(p.width, 1280);
    ASSERT_EQ(p.height, 720);
    const int left = 437, right = 437 + 405;
    auto backdrop = [](Rgb c) { return c.r < 25 && c.g < 30 && c.b > 30 && c.b < 55; };
    int off = 0;
    for (int y = 0; y < p.height; y += 2)
        for (int x = 0; x < p.width; x += 2)
            if (x < left || x >= right) off += backdrop(p.At(x, y)) ? 0 : 1;
    EXPECT_EQ(off, 0) << "something is drawn beside the frame";
    auto share = [&](int y0, int y1, const std::function<bool(Rgb)>& is) {
        int hit = 0, all = 0;
        for (int y = y0; y < y1; y += 2)
            for (int x = left; x < right; x += 2, ++all) hit += is(p.At(x, y)) ? 1 : 0;
        return static_cast<double>(hit) / all;
    };
    EXPECT_LT(share(0, p.height, backdrop), 0.2) << "the frame shows no game";
    EXPECT_GT(share(0, p.height / 4, [](Rgb c) { return c.b > 150 && c.b > c.r + 25 && c.b >= c.g; }), 0.05)
        << "no sky at the frame's top";
    EXPECT_GT(share(700, 718, [](Rgb c) { return c.r > 220 && c.g > 220 && c.b > 220; }), 0.7)
        << "no banner along the frame's bottom";
}

TEST_F(WindowRenderTest, ProbeSceneDrawsEachPartWhereItBelongs) {
    const Picture p = Shoot(GEARGATE_RENDER_PROBE, 20);
    ASSERT_EQ(p.width, 540);
    ASSERT_EQ(p.height, 960);

    using Check = std::function<bool(Rgb)>;
    struct Probe {
        const char* what;
        int x, y;  // pixels from the top left
        Check ok;
    };
    const auto bluish = [](Rgb c) { return c.b > c.r + 60 && c.b > 90; };
    const auto orange = [](Rgb c) { return c.r > 200 && c.g > 110 && c.g < 190 && c.b < 120; };
    const Probe probes[] = {
        {"sky overhead is the top colour", 40, 4, bluish},
        {"sky at the horizon is the middle colour", 30, 478, orange},
        {"lit red cube", 137, 355, [](Rgb c) { return c.r > 150 && c.g < 60 && c.b < 60; }},
        {"body box: paint B near the nose", 490, 355,
         [](Rgb c) { return c.r > 150 && c.g > 130 && c.b < 80; }},
        {"body box: paint A at the tail", 318, 355, [](Rgb c) { return c.b > 150 && c.r < 80; }},
        {"block half way into the fog", 270, 478,
         [](Rgb c) { return c.r > 150 && c.g > 50 && c.g < 130 && c.b > 30 && c.b < 110; }},
        {"ground beside the shadow", 470, 792, [](Rgb c) { return c.r > 80 && std::abs(c.r - c.b) < 20; }},
        {"ribbon along its path", 62, 791, [](Rgb c) { return c.r > 200 && c.g > 200 && c.b < 140; }},
        {"skid mark behind the sliding object", 450, 894,
         [](Rgb c) { return c.r < 80 && c.g < 80 && c.b < 80; }},
        {"green fill at the bar's start", 120, 880, [](Rgb c) { return c.g > 150 && c.r < 80 && c.b < 100; }},
        {"no fill past the bar's half", 420, 880, [](Rgb c) { return !(c.g > 150 && c.r < 80); }},
        {"group of alpha 0 hides its image", 270, 255,
         [](Rgb c) { return !(c.r > 200 && c.b > 200 && c.g < 80); }},
        {"panel behind the caption", 290, 100, [](Rgb c) { return c.r > 240 && c.g > 240 && c.b > 240; }},
    };
    for (const Probe& probe : probes) {
        SCOPED_TRACE(probe.what);
        const Rgb c = p.At(probe.x, probe.y);
        EXPECT_TRUE(probe.ok(c)) << "pixel (" << probe.x << ", " << probe.y << ") is " << c.r << ", " << c.g
                                 << ", " << c.b;
    }

    // The shadow darkens the ground under it.
    const Rgb under = p.At(270, 792), beside = p.At(470, 792);
    EXPECT_LT(under.r + under.g + under.b, (beside.r + beside.g + beside.b) * 3 / 4);

    // Text: dark glyphs on the white panel (600 x 160 units at the top, rows 90 to 170), and the
    // white world label on the grey ground.
    auto count = [&](int x0, int y0, int x1, int y1, const Check& ok) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += ok(p.At(x, y)) ? 1 : 0;
        return n;
    };
    EXPECT_GT(count(120, 95, 420, 165, [](Rgb c) { return c.r < 60 && c.g < 60 && c.b < 60; }), 800)
        << "no caption text on the panel";
    EXPECT_GT(count(230, 590, 310, 660, [](Rgb c) { return c.r > 235 && c.g > 235 && c.b > 235; }), 60)
        << "no world label";
}

// The interface is drawn into a layer of its own once it stood still for a frame, and the layer
// reused while nothing in it changes; a frame that changed it draws it straight onto the screen.
// The probe's interface stands still but for its caption, whose text changes in the 10th frame.
// The screenshot after it shows the text from the layer, as the probe test above checks the rest.
TEST_F(WindowRenderTest, TheInterfaceIsDrawnAgainOnlyWhenALabelChanges) {
    const Picture p = Shoot(GEARGATE_RENDER_PROBE, 20, {}, "GEARGATE_PROBE_UI_LOG=1");
    std::istringstream log(ReadAll(dir_ / "log.txt"));
    std::map<int, std::string> drawn;
    std::string word, what;
    int frame = 0;
    while (log >> word)
        if (word == "interface" && log >> frame >> what) drawn[frame] = what;
    ASSERT_GE(drawn.size(), 15u) << ReadAll(dir_ / "log.txt");
    for (const auto& [f, how] : drawn) {
        SCOPED_TRACE("frame " + std::to_string(f));
        EXPECT_EQ(how, f == 1 || f == 10 ? "direct" : f == 2 || f == 11 ? "layer" : "kept");
    }
    int dark = 0;
    for (int y = 95; y < 165; ++y)
        for (int x = 120; x < 420; ++x) {
            const Rgb c = p.At(x, y);
            dark += c.r < 60 && c.g < 60 && c.b < 60 ? 1 : 0;
        }
    EXPECT_GT(dark, 800) << "no caption text on the panel";
}

// The quality levels on the probe scene: LOW draws the world at half resolution and without the
// blob shadow, HIGH multisamples it; the interface is the same full-resolution picture in all.
TEST_F(WindowRenderTest, QualityLevelsChangeTheWorldButNotTheInterface) {
    const Picture mid = Shoot(GEARGATE_RENDER_PROBE, 20, {}, "GEARGATE_PROBE_QUALITY=mid");
    ASSERT_EQ(mid.width, 540);
    auto region = [](const Picture& p, int x0, int y0, int x1, int y1) {
        std::vector<int> out;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const Rgb c = p.At(x, y);
                out.insert(out.end(), {c.r, c.g, c.b});
            }
        return out;
    };
    // Pixels of the world (the cubes and the ground) that differ from MID by more than a step.
    auto worldChanged = [&](const Picture& p) {
        int n = 0;
        for (int y = 300; y < 900; ++y)
            for (int x = 0; x < p.width; ++x) {
                const Rgb a = p.At(x, y), b = mid.At(x, y);
                n += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 24 ? 1 : 0;
            }
        return n;
    };
    auto darkness = [](const Picture& p, int x, int y) {
        const Rgb c = p.At(x, y);
        return c.r + c.g + c.b;
    };
    struct Case {
        const char* level;
        bool shadow;
    };
    const Case cases[] = {{"low", false}, {"high", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const Picture p =
            Shoot(GEARGATE_RENDER_PROBE, 20, {}, std::string("GEARGATE_PROBE_QUALITY=") + c.level);
        ASSERT_EQ(p.width, 540);
        ASSERT_EQ(p.height, 960);
        const Rgb cube = p.At(137, 355);
        EXPECT_TRUE(cube.r > 150 && cube.g < 60 && cube.b < 60) << "the lit red cube is drawn";
        EXPECT_EQ(darkness(p, 270, 792) < darkness(p, 470, 792) * 3 / 4, c.shadow) << "blob shadow";
        EXPECT_GT(worldChanged(p), 200) << "the world looks as at MID";
        EXPECT_EQ(region(p, 120, 95, 420, 165), region(mid, 120, 95, 420, 165)) << "the caption changed";
    }
}

// A test advert over day 1 (the protocol's ads show): the panel with its format's label and
// countdown covers the game; the close button shows once the advert may be closed; a rewarded
// one says when the reward comes.
TEST_F(WindowRenderTest, AdvertOverlaysCoverTheGameWithLabelCountdownAndCloseButton) {
    struct Case {
        const char* show;
        int frames;  // at 20 a second after the advert came on screen
        bool closable, rewardLine;
    };
    const Case cases[] = {
        {"interstitial", 20, false, false},  // the close button waits 3 s
        {"interstitial", 80, true, false},
        {"rewarded", 20, true, true},
        {"appopen", 20, true, false},
    };
    auto white = [](Rgb c) { return c.r > 230 && c.g > 230 && c.b > 230; };
    auto yellow = [](Rgb c) { return c.r > 200 && c.g > 170 && c.b < 120; };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.show) + " after " + std::to_string(c.frames) + " frames");
        // A first start each time: a later one would open with an app-open advert of its own.
        std::filesystem::remove(dir_ / "prefs.sqlite");
        const std::filesystem::path script = dir_ / "advert.jsonl";
        std::ofstream(script) << R"({"cmd":"step","frames":150})"
                              << "\n"
                              << R"({"cmd":"ads","length":6,"show":")" << c.show << R"("})"
                              << "\n";
        const Picture p = Shoot(GEARGATE_BINARY, c.frames, {"--fps", "20", "--script", script.string()});
        ASSERT_EQ(p.width, 540);
        ASSERT_EQ(p.height, 960);
        auto count = [&](int x0, int y0, int x1, int y1, const std::function<bool(Rgb)>& ok) {
            int n = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) n += ok(p.At(x, y)) ? 1 : 0;
            return n;
        };
        const Rgb card = p.At(270, 600), backdrop = p.At(30, 150);
        EXPECT_TRUE(card.b > 180 && card.r < 90)
            << "no advert card: " << card.r << ", " << card.g << ", " << card.b;
        EXPECT_TRUE(backdrop.r < 40 && backdrop.g < 40 && backdrop.b < 60)
            << "the game shows around the card";
        EXPECT_GT(count(90, 250, 450, 295, white), 300) << "no format label";
        EXPECT_GT(count(220, 400, 320, 510, white), 300) << "no countdown";
        EXPECT_EQ(count(465, 15, 525, 75, white) > 100, c.closable) << "close button";
        EXPECT_EQ(count(100, 760, 440, 820, yellow) > 200, c.rewardLine) << "reward line";
    }
}

// The banner shows three seconds after the start: a light strip along the bottom edge, below
// the upgrade buttons, which stay whole above it.
TEST_F(WindowRenderTest, BannerIsAStripBelowTheGameControls) {
    const Picture p = Shoot(GEARGATE_BINARY, 200, {"--fps", "20"});
    ASSERT_EQ(p.height, 960);
    int light = 0, all = 0;
    for (int y = 922; y < 958; y += 2)
        for (int x = 0; x < p.width; x += 3, ++all) {
            const Rgb c = p.At(x, y);
            light += c.r > 220 && c.g > 220 && c.b > 220 ? 1 : 0;
        }
    EXPECT_GT(light * 10, all * 7) << "no banner strip at the bottom";
    for (int x : {75, 205, 335, 465}) {
        const Rgb c = p.At(x, 905);  // the buttons' shaded lower edge, just above the strip
        EXPECT_TRUE(c.b > 100 && c.b > c.r + 60)
            << "upgrade button at x " << x << " covered: " << c.r << ", " << c.g << ", " << c.b;
    }
}

// A script's screenshot in a 16:9 window is the game's frame, not the window's corner: the
// tour's pictures and its sky count are of what the player sees.
TEST_F(WindowRenderTest, AScriptsScreenshotInAWideWindowIsTheGamesFrame) {
    const std::filesystem::path png = dir_ / "frame.png";
    const std::filesystem::path log = dir_ / "log.txt";
    std::ofstream(dir_ / "script.jsonl") << R"({"cmd":"step","frames":200})"
                                         << "\n"
                                         << R"({"cmd":"screenshot","file":")" << png.string() << R"("})"
                                         << "\n"
                                         << R"({"cmd":"quit"})"
                                         << "\n";
    const std::string command =
        "cd '" + dir_.string() + "' && XDG_DATA_HOME='" + dir_.string() +
        "' ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:detect_leaks=0\" LIBGL_ALWAYS_SOFTWARE=1" +
        " xvfb-run -a -s '-screen 0 1344x784x24' '" + GEARGATE_BINARY + "' --prefs '" +
        (dir_ / "prefs.sqlite").string() + "' --screen 1280x720 --script '" +
        (dir_ / "script.jsonl").string() + "' >'" + log.string() + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << ReadAll(log);
    const Picture p = Load(png, log);
    ASSERT_EQ(p.width, 405);
    ASSERT_EQ(p.height, 720);
    int backdrop = 0, sky = 0, all = 0, top = 0;
    for (int y = 0; y < p.height; y += 2)
        for (int x = 0; x < p.width; x += 2, ++all) {
            const Rgb c = p.At(x, y);
            backdrop += c.r < 25 && c.g < 30 && c.b > 30 && c.b < 55 ? 1 : 0;
            if (y < p.height / 4) {
                ++top;
                sky += c.b > 150 && c.b > c.r + 25 && c.b >= c.g ? 1 : 0;
            }
        }
    EXPECT_LT(backdrop * 5, all) << "the screenshot is of the backdrop";
    EXPECT_GT(sky * 20, top) << "no sky at the frame's top";
}

}  // namespace
