// Writes contact sheets of the sprites, the font and the models as PNG files, to look at.
// Usage: engine_render_asset_preview OUTPUT_DIR
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/assets/FontAtlas.h"
#include "engine/render/assets/ModelLibrary.h"
#include "engine/render/assets/ModelPicture.h"
#include "engine/render/assets/SpriteLibrary.h"
#include "game/assets/CarPictures.h"
#include "game/assets/GameModelLibrary.h"
#include "game/assets/GameSprites.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

using namespace engine;
using game::CarBuildOptions;
using game::CarRig;
using game::GameModelLibrary;

namespace {

// Mixes a colour over an existing pixel by its alpha and leaves the result opaque. Red 1 at alpha
// 0.5 over a stored 100 gives 127.5 + 50 = 177.5, which rounds to 178. Colour inputs run from 0 to
// 1, while the bitmap holds bytes.
void Blend(Bitmap& dst, int x, int y, float r, float g, float b, float a) {
    // Pixels outside the bitmap are dropped here, so the drawing helpers above this call need no
    // clipping of their own.
    if (x < 0 || y < 0 || x >= dst.width || y >= dst.height || a <= 0) return;
    uint8_t* p = dst.At(x, y);
    p[0] = static_cast<uint8_t>(std::lround(r * 255 * a + p[0] * (1 - a)));
    p[1] = static_cast<uint8_t>(std::lround(g * 255 * a + p[1] * (1 - a)));
    p[2] = static_cast<uint8_t>(std::lround(b * 255 * a + p[2] * (1 - a)));
    p[3] = 255;
}

// Bilinear, alpha-weighted sample at texel coordinates.
void Sample(const Bitmap& src, float u, float v, float out[4]) {
    // Texel centres lie at half coordinates, so 0.5 is taken off before the whole part picks a
    // texel. Clamping repeats the border: with a width of 4, u = 0.25 becomes 0 and u = 3.9
    // becomes 3.
    u = std::clamp(u - 0.5f, 0.0f, static_cast<float>(src.width - 1));
    v = std::clamp(v - 0.5f, 0.0f, static_cast<float>(src.height - 1));
    const int x0 = static_cast<int>(u), y0 = static_cast<int>(v);
    // In the last column or row the neighbour is the texel itself, which keeps the reads inside
    // the image.
    const int x1 = std::min(x0 + 1, src.width - 1), y1 = std::min(y0 + 1, src.height - 1);
    const float fx = u - x0, fy = v - y0;
    for (int k = 0; k < 4; ++k) {
        const float a = src.At(x0, y0)[k] * (1 - fx) + src.At(x1, y0)[k] * fx;
        const float b = src.At(x0, y1)[k] * (1 - fx) + src.At(x1, y1)[k] * fx;
        // Bytes go in and 0 to 1 comes out, the range Blend expects.
        out[k] = (a * (1 - fy) + b * fy) / 255.0f;
    }
}

// Scales src to w by h by walking the target pixels and sampling the source under each centre.
// Shrinking 256 texels to 128 puts pixel 0 at u = 1.0, halfway between texels 0 and 1. The tint
// multiplies colour and alpha, so white leaves the picture as it is.
void Blit(Bitmap& dst, const Bitmap& src, int x, int y, int w, int h, Color tint = Color::white) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            float s[4];
            Sample(src, (i + 0.5f) * src.width / w, (j + 0.5f) * src.height / h, s);
            Blend(dst, x + i, y + j, s[0] * tint.r, s[1] * tint.g, s[2] * tint.b, s[3] * tint.a);
        }
}

// Goes through Blend, so a translucent colour mixes with what is already there instead of
// replacing it.
void Fill(Bitmap& dst, int x, int y, int w, int h, Color c) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) Blend(dst, x + i, y + j, c.r, c.g, c.b, c.a);
}

// Draws a label with its centre at (cx, cy) in image pixels.
void Label(Bitmap& dst, const FontAtlas& font, const SpriteLibrary& sprites, std::string_view text, float cx,
           float cy, float size, Color color, Vector2 box = {0, 0},
           TextAlignment align = TextAlignment::Center) {
    TextLayoutSettings s;
    s.fontSize = size;
    s.box = box;
    s.alignment = align;
    // The default box of zero turns shrinking off, and the text keeps the size asked for.
    s.shrinkToFit = box.x > 0 && box.y > 0;
    const TextLayout layout = font.Layout(text, s);
    const Bitmap& atlas = font.bitmap();
    for (const TextQuad& q : layout.quads) {
        const Bitmap* image = &atlas;
        if (q.spriteIndex >= 0) {
            const Sprite* sprite = sprites.Find(sprites.InlineSprite(q.spriteIndex));
            // An inline picture the library doesn't know loses its own quad; the rest of the label
            // is still drawn.
            if (!sprite) continue;
            image = &sprite->image;
        }
        // Floor and ceil widen the quad to whole pixels, with x1 and y1 exclusive.
        const int x0 = static_cast<int>(std::floor(cx + q.min.x)),
                  x1 = static_cast<int>(std::ceil(cx + q.max.x));
        // Layout has y growing upwards and the image has it growing downwards, so the top row
        // comes from max.y. With cy = 100, max.y = 10 and min.y = -4 the rows run from 90 up to
        // 104.
        const int y0 = static_cast<int>(std::floor(cy - q.max.y)),
                  y1 = static_cast<int>(std::ceil(cy - q.min.y));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                // Position inside the quad, 0 to 1, taken at the pixel's centre; fy is 0 at the
                // top edge, which matches uvMin.y.
                const float fx = (x + 0.5f - (cx + q.min.x)) / (q.max.x - q.min.x);
                const float fy = (y + 0.5f - (cy - q.max.y)) / (q.max.y - q.min.y);
                // The widened border can hold pixels whose centre is outside the quad, and these
                // would sample the neighbouring glyph in the atlas.
                if (fx < 0 || fx > 1 || fy < 0 || fy > 1) continue;
                const float u = (q.uvMin.x + (q.uvMax.x - q.uvMin.x) * fx) * image->width;
                const float v = (q.uvMin.y + (q.uvMax.y - q.uvMin.y) * fy) * image->height;
                float t[4];
                Sample(*image, u, v, t);
                // A picture keeps its own colours and follows the label's alpha. A glyph is the
                // reverse: the atlas supplies coverage through its alpha and the label supplies
                // the colour.
                if (q.spriteIndex >= 0)
                    Blend(dst, x, y, t[0], t[1], t[2], t[3] * color.a);
                else
                    Blend(dst, x, y, color.r, color.g, color.b, t[3] * color.a);
            }
    }
}

// Expects four bytes a pixel and rows packed without padding, as the stride of width * 4 says. The
// outcome is printed here, and the callers below go on to the next sheet either way.
bool Write(const std::string& path, const Bitmap& b) {
    const bool ok = stbi_write_png(path.c_str(), b.width, b.height, 4, b.pixels.data(), b.width * 4) != 0;
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", path.c_str());
    return ok;
}

// Blend sets alpha to 255, so the sheet starts out opaque for a colour with alpha above zero.
Bitmap Sheet(int w, int h, Color c) {
    Bitmap b(w, h);
    Fill(b, 0, 0, w, h, c);
    return b;
}

}  // namespace

// Draws the sheets one after another from one font, one sprite library and one model library.
// Order matters for the sprites: they are drawn before any model picture uses them as textures,
// and the car pictures join the library near the end, so they don't appear on the first sheet.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    const std::string out = argv[1];
    FontAtlas font;
    // The captions need the font, so without it the program stops before writing anything.
    if (!font.Load(FontAtlas::FindDefaultFontPath())) return 1;
    SpriteLibrary sprites;
    game::GameSprites::Draw(sprites);
    GameModelLibrary models;
    if (!models.LoadFile(std::string(GEARGATE_TEST_CONTENT_DIR) + "/models.json")) {
        std::fprintf(stderr, "models.json did not load\n");
    }

    // Sprites: each on a dark and a mid-tone cell (icons must read on any gate colour).
    {
        const std::vector<std::string> names = sprites.Names();
        const int cell = 150, cols = 8;
        // Division rounded up: 17 names in 8 columns give (17 + 7) / 8 = 3 rows. The 24 extra
        // pixels under a cell hold its name.
        const int rows = static_cast<int>((names.size() + cols - 1) / cols);
        Bitmap sheet = Sheet(cols * cell, rows * (cell + 24), {0.2f, 0.22f, 0.26f, 1});
        const Color backs[3] = {{0.22f, 0.62f, 0.28f, 1}, {0.85f, 0.25f, 0.22f, 1}, {0.2f, 0.45f, 0.9f, 1}};
        for (size_t i = 0; i < names.size(); ++i) {
            const int cx = static_cast<int>(i % cols) * cell, cy = static_cast<int>(i / cols) * (cell + 24);
            // The three backings take turns by index, and the inset of 4 pixels lets the dark
            // sheet show as a frame.
            Fill(sheet, cx + 4, cy + 4, cell - 8, cell - 8, backs[i % 3]);
            const Sprite& s = *sprites.Find(names[i]);
            const float aspect = static_cast<float>(s.image.width) / static_cast<float>(s.image.height);
            // The longer side becomes 128 and the other follows the aspect: a 2:1 picture is drawn
            // 128 by 64, a 1:2 picture 64 by 128.
            const int w = aspect >= 1 ? 128 : static_cast<int>(128 * aspect),
                      h = aspect >= 1 ? static_cast<int>(128 / aspect) : 128;
            Blit(sheet, s.image, cx + (cell - w) / 2, cy + (cell - h) / 2, w, h);
            // The box switches on shrinking, which keeps a long name inside its own column.
            Label(sheet, font, sprites, names[i], cx + cell * 0.5f, cy + cell + 10, 15, Color::white,
                  {cell - 6.0f, 20});
        }
        Write(out + "/sprites.png", sheet);
    }
    // Sliced button and the panel at sizes they will have.
    {
        Bitmap sheet = Sheet(900, 300, {0.35f, 0.55f, 0.8f, 1});
        // The sprites on this sheet are used without a null check, so renaming one in GameSprites
        // means renaming it here too.
        Blit(sheet, sprites.Find("button_blue")->image, 20, 20, 400, 130);
        Blit(sheet, sprites.Find("button_gray")->image, 460, 20, 400, 130);
        Label(sheet, font, sprites, "UPGRADE $120", 220, 85, 44, Color::white);
        Label(sheet, font, sprites, "+12 <sprite index=0>", 660, 85, 52, Color::white);
        Label(sheet, font, sprites, "DAY 12\nTOP SPEED x1.5 | handling", 580, 230, 40, {1, 0.9f, 0.3f, 1});
        // The gate's tinted pictures: paint over its bucket, glass in its frame, on a gate panel.
        Blit(sheet, sprites.Find("rounded_panel")->image, 20, 170, 120, 120, {0.2f, 0.78f, 0.32f, 0.92f});
        // The plain bucket goes down first and the tinted paint over the same rectangle, so the
        // tint colours the paint alone.
        Blit(sheet, sprites.Find("bucket")->image, 30, 180, 100, 100);
        Blit(sheet, sprites.Find("bucket_paint")->image, 30, 180, 100, 100, {0.9f, 0.3f, 0.6f, 1});
        Blit(sheet, sprites.Find("rounded_panel")->image, 150, 170, 120, 120, {0.9f, 0.2f, 0.16f, 0.92f});
        Blit(sheet, sprites.Find("window_glass")->image, 160, 180, 100, 100, {0.2f, 0.3f, 0.5f, 0.8f});
        // Drawn after the glass so that the frame covers the edges of the translucent pane.
        Blit(sheet, sprites.Find("window_frame")->image, 160, 180, 100, 100);
        Write(out + "/ui.png", sheet);
    }
    Write(out + "/font_atlas.png", font.bitmap());

    // Models.
    PictureSettings ps;
    ps.supersample = 3;
    ps.width = 300;
    ps.height = 200;
    // Renders the named models into one captioned sheet. The cars flag chooses FlattenCar, with an
    // index that cycles from 0 to 9, over the plain Flatten. The settings come by value, and their
    // width and height also fix the cell size, with 26 more pixels below for the caption.
    const auto grid = [&](const std::string& file, const std::vector<std::string>& names, int cols,
                          PictureSettings settings, bool cars) {
        const int rows = static_cast<int>((names.size() + cols - 1) / cols);
        Bitmap sheet = Sheet(cols * settings.width, rows * (settings.height + 26), {0.78f, 0.84f, 0.9f, 1});
        for (size_t i = 0; i < names.size(); ++i) {
            const int cx = static_cast<int>(i % cols) * settings.width;
            const int cy = static_cast<int>(i / cols) * (settings.height + 26);
            const Bitmap pic = RenderPicture(
                cars ? models.FlattenCar(names[i], static_cast<int>(i % 10)) : models.Flatten(names[i]),
                settings, &sprites);
            Blit(sheet, pic, cx, cy, settings.width, settings.height);
            Label(sheet, font, sprites,
                  names[i] + " (" + std::to_string(models.TriangleCount(names[i])) + " tris)",
                  cx + settings.width * 0.5f, cy + settings.height + 12, 16, {0.1f, 0.1f, 0.15f, 1});
        }
        Write(out + "/" + file, sheet);
    };
    grid("cars.png", models.CarNames(), 4, ps, true);
    // The views copy ps and change only their angles, so cell size and quality stay equal between
    // the car sheets.
    PictureSettings side = ps;
    side.yaw = 90;
    side.pitch = 0;
    grid("cars_side.png", models.CarNames(), 4, side, true);
    PictureSettings back = ps;
    back.yaw = 150;
    back.pitch = 25;
    grid("cars_back.png", models.CarNames(), 4, back, true);
    for (const char* kind : {"Exhaust_", "Spoiler_", "Engine_", "Rim_"}) {
        std::vector<std::string> names;
        // Part models are named by kind and index, "Rim_0", "Rim_1" and so on, up to kPartCount -
        // 1.
        for (int i = 0; i < GameModelLibrary::kPartCount; ++i) names.push_back(kind + std::to_string(i));
        PictureSettings p = ps;
        p.width = 220;
        p.height = 160;
        if (std::string(kind) == "Rim_") p.yaw = -70;
        if (std::string(kind) == "Exhaust_") p.yaw = 160;
        grid(std::string(kind) + "parts.png", names, 5, p, false);
    }
    {
        std::vector<std::string> props;
        for (const std::string& n : models.Names()) {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test that doesn't scan the whole name.
            const bool part = n.rfind("Exhaust_", 0) == 0 || n.rfind("Spoiler_", 0) == 0 ||
                              n.rfind("Engine_", 0) == 0 || n.rfind("Rim_", 0) == 0 ||
                              n.rfind("City_", 0) == 0;
            const auto cars = models.CarNames();
            // Car names carry no prefix, so they are ruled out by looking them up; what is left
            // counts as a prop.
            if (!part && std::find(cars.begin(), cars.end(), n) == cars.end()) props.push_back(n);
        }
        grid("props.png", props, 4, ps, false);
    }
    {
        PictureSettings c = ps;
        c.width = 600;
        c.height = 340;
        c.yaw = 12;
        c.pitch = 14;
        grid("cities.png", models.CityNames(), 1, c, false);
    }
    // Each car as BuildCar makes it, with the parts of one index fitted, seen from behind.
    {
        Scene scene;
        const auto carNames = models.CarNames();
        PictureSettings fitted = ps;
        fitted.yaw = 145;
        fitted.pitch = 22;
        fitted.supersample = 3;
        // Room for twelve cars. A thirteenth would fall below the sheet, where Blend drops its
        // pixels without a word.
        Bitmap sheet = Sheet(4 * fitted.width, 3 * (fitted.height + 26), {0.78f, 0.84f, 0.9f, 1});
        for (size_t i = 0; i < carNames.size(); ++i) {
            GameObject* root = scene.CreateGameObject(carNames[i]);
            CarBuildOptions options;
            options.rim = static_cast<int>(i % 10);
            const CarRig rig = models.BuildCar(carNames[i], *root, options);
            const size_t part = i % 10;
            // The offsets put three different indexes on one car: car 8 wears exhaust 8, spoiler
            // (8 + 3) % 10 = 1 and engine (8 + 6) % 10 = 4. The fixed 10 relies on lists of at
            // least ten parts.
            rig.exhaustList[part]->SetActive(true);
            rig.spoilerList[(part + 3) % 10]->SetActive(true);
            rig.engineList[(part + 6) % 10]->SetActive(true);
            std::vector<ModelLibrary::FlatPiece> pieces;
            // Passing false leaves out inactive objects, so the parts that were not switched on
            // stay out of the picture. This must come after the SetActive calls.
            for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>(false)) {
                auto* filter = r->gameObject().GetComponent<MeshFilter>();
                if (filter && filter->sharedMesh)
                    pieces.push_back(
                        {filter->sharedMesh, r->sharedMaterial(), r->transform().localToWorldMatrix()});
            }
            const int cx = static_cast<int>(i % 4) * fitted.width,
                      cy = static_cast<int>(i / 4) * (fitted.height + 26);
            Blit(sheet, RenderPicture(pieces, fitted, &sprites), cx, cy, fitted.width, fitted.height);
            Label(sheet, font, sprites,
                  carNames[i] + ": exhaust " + std::to_string(part) + ", spoiler " +
                      std::to_string((part + 3) % 10) + ", engine " + std::to_string((part + 6) % 10),
                  cx + fitted.width * 0.5f, cy + fitted.height + 12, 15, {0.1f, 0.1f, 0.15f, 1});
        }
        Write(out + "/cars_fitted.png", sheet);
    }
    // Street level in each city, as the follow camera sees it: the strip as a road, a car,
    // a pair of gates, coins, a bottle and a wall.
    for (const std::string& cityName : models.CityNames()) {
        // The city comes first, and place appends the props to the same list, which is rendered in
        // one go.
        std::vector<ModelLibrary::FlatPiece> pieces = models.Flatten(cityName);
        const auto place = [&](std::vector<ModelLibrary::FlatPiece> more, Vector3 at, float yaw = 0) {
            // Turns the model about its own origin and then moves it. Multiplying from the left
            // applies this after the piece's own placement, so the pieces of a model keep their
            // arrangement.
            const Matrix4x4 m = glm::translate(Matrix4x4(1.0f), at) * glm::mat4_cast(Quat::Euler(0, yaw, 0));
            for (auto& p : more) {
                p.transform = m * p.transform;
                pieces.push_back(p);
            }
        };
        place(models.Flatten("DragStrip"), {0, 0, -20});
        place(models.FlattenCar("R35", 2), {0.6f, 0, 6});
        place(models.Flatten("Gate"), {-1.75f, 0, 24});
        place(models.Flatten("Gate"), {1.75f, 0, 24});
        // Four coins in a row along the road, at z = 34, 36.5, 39 and 41.5.
        for (int i = 0; i < 4; ++i) place(models.Flatten("Coin"), {-1.0f, 0, 34.0f + i * 2.5f});
        place(models.Flatten("Nitro"), {1.2f, 0, 36});
        place(models.Flatten("BrickWall"), {1.0f, 0, 50});
        place(models.Flatten("Podium"), {-4.5f, 0, 60});
        PictureSettings v;
        v.width = 360;
        v.height = 640;
        v.perspective = true;
        v.supersample = 3;
        v.eye = {0, 4.2f, -0.5f};
        v.target = {0, 1.0f, 14};
        v.fieldOfView = 60;
        // A city with neither of these names gets the light blue daytime sky.
        v.background = cityName == "City_Night"    ? Color{0.15f, 0.18f, 0.35f, 1}
                       : cityName == "City_Sunset" ? Color{0.98f, 0.6f, 0.4f, 1}
                                                   : Color{0.55f, 0.75f, 0.95f, 1};
        Write(out + "/street_" + cityName + ".png", RenderPicture(pieces, v, &sprites));
    }
    // Car pictures as the unlock bar uses them.
    game::AddCarPictures(models, sprites);
    {
        const auto cars = models.CarNames();
        // A 256 by 160 picture in a 270 by 180 cell leaves 7 pixels at the sides and 10 above and
        // below, the offsets used in Blit.
        Bitmap sheet = Sheet(4 * 270, 3 * 180, {0.15f, 0.17f, 0.25f, 1});
        for (size_t i = 0; i < cars.size(); ++i) {
            // These names exist only after AddCarPictures has run; a car without a picture leaves
            // its cell empty.
            const Sprite* s = sprites.Find("car_" + cars[i]);
            if (s)
                Blit(sheet, s->image, static_cast<int>(i % 4) * 270 + 7, static_cast<int>(i / 4) * 180 + 10,
                     256, 160);
        }
        Write(out + "/car_pictures.png", sheet);
    }
    return 0;
}
