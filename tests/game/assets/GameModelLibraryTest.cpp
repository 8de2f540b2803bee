/*
 * Checks the models.json the game ships against what the rest of the game asks of it, then checks
 * how the loader reports a broken file. The tests on real data share one library, loaded once by
 * Shipped, and build models into fresh scenes to look at meshes, materials, names and placement.
 * The fault test instead starts from the small document of Minimal and breaks a copy of it in one
 * place at a time. Car, city and part references in the other content files must resolve here, so
 * editing those files can fail these tests.
 */
#include "game/assets/GameModelLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/assets/ModelPicture.h"
#include "engine/render/assets/SpriteLibrary.h"
#include "game/assets/CarPictures.h"
#include "game/assets/GameSprites.h"
#include "tests/support/LogCapture.h"

namespace {

using ModelLibrary = game::GameModelLibrary;
using nlohmann::json;
namespace Shader = engine::ModelShader;

std::string ContentPath(const std::string& file) {
    return std::string(GEARGATE_TEST_CONTENT_DIR) + "/" + file;
}

// Parsing with exceptions off returns a discarded value for bad JSON. A file that can't be opened
// reads as empty text and ends the same way, so callers test is_discarded before using the result.
json ReadContent(const std::string& file) {
    std::ifstream in(ContentPath(file));
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str(), nullptr, false);
}

// Loads on first use and is then shared, const, by the tests. The expectations inside therefore
// run once, and a failure shows up in whichever test came first. A clean load must also log
// nothing.
const ModelLibrary& Shipped() {
    static const ModelLibrary library = [] {
        testing_support::LogCapture log;
        ModelLibrary l;
        EXPECT_TRUE(l.LoadFile(ContentPath("models.json")));
        EXPECT_TRUE(log.Lines().empty());
        return l;
    }();
    return library;
}

// Passing true counts inactive objects too, so parts that start switched off are included. Three
// indices make one triangle.
size_t Triangles(const engine::GameObject& root) {
    size_t n = 0;
    for (engine::MeshFilter* f : root.GetComponentsInChildren<engine::MeshFilter>(true))
        if (f->sharedMesh) n += f->sharedMesh->indices.size() / 3;
    return n;
}

TEST(GameModelLibraryTest, ShippedModelsNameEverythingTheContentRefersTo) {
    const ModelLibrary& models = Shipped();
    const json cars = ReadContent("cars.json");
    const json levels = ReadContent("levels.json");
    const json tuning = ReadContent("tuning.json");
    // Stops here on an unreadable file, since at() on a discarded value would throw.
    ASSERT_FALSE(cars.is_discarded() || levels.is_discarded() || tuning.is_discarded());
    const auto carNames = models.CarNames();
    // A set gives quick lookups and also exposes duplicates: the size check below fails if two
    // cars share a name.
    const std::set<std::string> carSet(carNames.begin(), carNames.end());
    for (const json& p : cars.at("podiums"))
        EXPECT_TRUE(carSet.count(p.at("CarSelection").get<std::string>())) << p;
    for (const json& t : cars.at("carTemplates"))
        EXPECT_TRUE(carSet.count(t.at("CarSelection").get<std::string>())) << t;
    // An exact count, so adding or removing a car means changing this number.
    EXPECT_EQ(carSet.size(), 11u);
    const auto cityNames = models.CityNames();
    const std::set<std::string> citySet(cityNames.begin(), cityNames.end());
    for (const json& c : levels.at("cities"))
        EXPECT_TRUE(citySet.count(c.at("name").get<std::string>())) << c;
    // Every tune entry's index names a model of its kind (rims: a mesh of each side).
    const struct {
        const char* list;
        const char* prefix;
    } kinds[] = {{"exhaustTuneList", "Exhaust_"},
                 {"spoilerTuneList", "Spoiler_"},
                 {"engineTuneList", "Engine_"},
                 {"rimTuneList", "Rim_"}};
    for (const auto& k : kinds) {
        for (const json& e : tuning.at(k.list)) {
            const int index = e.at("index").get<int>();
            SCOPED_TRACE(std::string(k.list) + " index " + std::to_string(index));
            // An entry of exhaustTuneList with index 3, for example, needs a model named
            // "Exhaust_3".
            EXPECT_TRUE(models.Has(k.prefix + std::to_string(index)));
        }
    }
    // Rims are also taken straight from the two mesh lists by index, so the index must be inside
    // both.
    for (const json& e : tuning.at("rimTuneList")) {
        EXPECT_LT(e.at("index").get<size_t>(), models.LeftRimMeshes().size());
        EXPECT_LT(e.at("index").get<size_t>(), models.RightRimMeshes().size());
    }
    for (const char* prop : {"Gate", "Coin", "Nitro", "Brick", "BrickWall", "DragStrip", "Podium"})
        EXPECT_TRUE(models.Has(prop)) << prop;
}

// Builds the models by name and compares the objects made with what the library says about them.
// Textures are looked up by name among the sprites, which is why those are drawn first.
TEST(GameModelLibraryTest, EveryModelBuildsWithTrianglesAndKnownMaterials) {
    const ModelLibrary& models = Shipped();
    engine::SpriteLibrary sprites;
    game::GameSprites::Draw(sprites);
    const std::set<std::string> shaders{std::string(Shader::kLit), std::string(Shader::kUnlit),
                                        std::string(Shader::kCarBody)};
    engine::Scene scene;
    for (const std::string& name : models.Names()) {
        SCOPED_TRACE(name);
        engine::GameObject* root = scene.CreateGameObject(name);
        const engine::BuiltModel built = models.Build(name, *root);
        ASSERT_TRUE(built.ok);
        EXPECT_GT(Triangles(*root), 0u);
        // TriangleCount answers without building, so it has to agree with the meshes that a build
        // really attaches.
        EXPECT_EQ(Triangles(*root), models.TriangleCount(name));
        for (engine::MeshRenderer* r : root->GetComponentsInChildren<engine::MeshRenderer>(true)) {
            ASSERT_NE(r->sharedMaterial(), nullptr);
            EXPECT_TRUE(shaders.count(r->sharedMaterial()->shader)) << r->sharedMaterial()->shader;
            for (const auto& [property, texture] : r->sharedMaterial()->textures())
                EXPECT_TRUE(sprites.Has(texture)) << property << " = " << texture;
        }
    }
}

TEST(GameModelLibraryTest, FacesPointOutwardsIncludingMirroredCopies) {
    // Every triangle's winding agrees with its vertex normals: mirrored parts and the
    // right-hand rims were turned back, so no face shows its inside.
    const ModelLibrary& models = Shipped();
    std::vector<std::string> names = models.Names();
    size_t checked = 0;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        for (const auto& piece : models.Flatten(name)) {
            const engine::Mesh& m = *piece.mesh;
            // A transform with a negative determinant mirrors the piece and so reverses its
            // winding on screen. The sign is turned here to match, because the loop below compares
            // in the mesh's own space.
            const float flip = glm::determinant(glm::mat3(piece.transform)) < 0 ? -1.0f : 1.0f;
            ASSERT_EQ(m.normals.size(), m.positions.size());
            size_t wrong = 0;
            for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
                const engine::Vector3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]],
                                      c = m.positions[m.indices[i + 2]];
                // The sum needs no normalising, as only the sign of the dot product is used.
                const engine::Vector3 n =
                    m.normals[m.indices[i]] + m.normals[m.indices[i + 1]] + m.normals[m.indices[i + 2]];
                // For corners (0,0,0), (1,0,0), (0,1,0) the cross product is (0,0,1); with normals
                // along +z the dot product is 3 and passes, and swapping two corners makes it -3.
                // A triangle without area gives 0 and counts as wrong too.
                if (glm::dot(glm::cross(b - a, c - a), n) * flip <= 0) ++wrong;
                ++checked;
            }
            EXPECT_EQ(wrong, 0u) << m.name;
        }
    }
    for (size_t r = 0; r < models.RightRimMeshes().size(); ++r) {
        const engine::Mesh& left = *models.LeftRimMeshes()[r];
        const engine::Mesh& right = *models.RightRimMeshes()[r];
        ASSERT_EQ(left.positions.size(), right.positions.size());
        // The face of a left rim looks to -x, its mirror to +x.
        float leftX = 0, rightX = 0;
        // Finds how far each rim reaches on its outer side. Equal and opposite reaches, such as
        // -0.15 and 0.15, are what a mirror across x gives.
        for (size_t i = 0; i < left.positions.size(); ++i) {
            leftX = std::min(leftX, left.positions[i].x);
            rightX = std::max(rightX, right.positions[i].x);
        }
        EXPECT_NEAR(leftX, -rightX, 1e-5f);
        EXPECT_LT(leftX, -0.13f);
    }
    // Keeps the test from passing because the loops found nothing to look at.
    EXPECT_GT(checked, 1000u);
}

// Checks the objects that BuildCar hands back in its rig: body, windows, lights, wheels and tuning
// parts. Game code reaches them through the rig, so their names, parents and starting state are
// part of the contract.
TEST(GameModelLibraryTest, CarsBuildTheRigTheirTuningUses) {
    const ModelLibrary& models = Shipped();
    engine::Scene scene;
    // Triangle count and a size number for the cars seen so far, used below to find two with the
    // same shape.
    std::set<std::pair<size_t, int>> shapes;
    for (const std::string& name : models.CarNames()) {
        SCOPED_TRACE(name);
        engine::GameObject* root = scene.CreateGameObject("Car_" + name);
        game::CarBuildOptions options;
        options.hasBodyColor = true;
        options.bodyColor = {0.1f, 0.2f, 0.9f, 1};
        options.rim = 3;
        const game::CarRig rig = models.BuildCar(name, *root, options);
        ASSERT_TRUE(rig.ok);
        ASSERT_TRUE(rig.carBody);
        // The body hangs under the root beside the wheels, so moving it carries the fitted parts
        // along and leaves the wheels where they are.
        EXPECT_EQ(rig.carBody->transform().parent(), &root->transform());
        ASSERT_TRUE(rig.bodyMesh);
        ASSERT_TRUE(rig.windowMesh);
        EXPECT_TRUE(rig.frontLightMesh);
        EXPECT_TRUE(rig.rearLightMesh);
        EXPECT_EQ(rig.bodyMesh->gameObject().name, "bodyMesh");
        EXPECT_TRUE(rig.bodyMesh->gameObject().transform().IsChildOf(&rig.carBody->transform()));

        engine::Material& body = *rig.bodyMesh->material();
        EXPECT_EQ(body.shader, Shader::kCarBody);
        EXPECT_EQ(body.GetColor(Shader::kColorA), options.bodyColor);
        for (auto p : {Shader::kTextureA, Shader::kTextureB, Shader::kColorB, Shader::kTransition})
            EXPECT_TRUE(body.HasProperty(p)) << p;
        // The paint sweeps from the nose to the tail.
        EXPECT_GT(body.GetFloat(Shader::kSweepStart), 1.5f);
        // The nose is at +z, so the sweep starts above 1.5 and ends below -1.5, a run of more than
        // 3 units along the car.
        EXPECT_LT(body.GetFloat(Shader::kSweepEnd), -1.5f);
        EXPECT_EQ(rig.windowMesh->sharedMaterial()->GetFloat(Shader::kSurface), 1.0f);
        // Another car of the same model keeps its own paint.
        EXPECT_NE(rig.bodyMesh->sharedMaterial(), models.FindMaterial("body"));

        // Wheels beside the body, not in it: left at -x, front at +z, rim 3 shown.
        const char* wheelNames[] = {"frontLeftTyre", "frontRightTyre", "rearLeftTyre", "rearRightTyre"};
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE(wheelNames[k]);
            ASSERT_TRUE(rig.tyres[k]);
            engine::Transform& t = *rig.tyres[k];
            EXPECT_EQ(t.gameObject().name, wheelNames[k]);
            EXPECT_EQ(t.parent(), &root->transform());
            // The order is front left, front right, rear left, rear right: even k is left and k
            // below 2 is front. For k = 2 that means x below 0 and z not above 0.
            EXPECT_EQ(t.localPosition.x < 0, k % 2 == 0);
            EXPECT_EQ(t.localPosition.z > 0, k < 2);
            EXPECT_GT(t.localPosition.y, 0.25f);
            auto* filter = t.gameObject().GetComponent<engine::MeshFilter>();
            ASSERT_NE(filter, nullptr);
            // Both sides show rim 3 from the options, but a right wheel must take the mirrored
            // mesh or its face would look inwards.
            EXPECT_EQ(filter->sharedMesh,
                      k % 2 == 0 ? models.LeftRimMeshes()[3] : models.RightRimMeshes()[3]);
            ASSERT_NE(t.Find("tyre"), nullptr);
            ASSERT_TRUE(rig.rimsAnimating[k]);
            // The animated rims start inactive and at zero scale, so switching one on shows
            // nothing until something makes it grow.
            EXPECT_FALSE(rig.rimsAnimating[k]->activeSelf());
            EXPECT_EQ(rig.rimsAnimating[k]->transform().localScale, engine::Vector3(0, 0, 0));
        }
        for (const auto* list : {&rig.exhaustList, &rig.spoilerList, &rig.engineList}) {
            // Tuning picks parts by index, so a list must hold the full kPartCount, with no null
            // entries and nothing switched on yet.
            ASSERT_EQ(list->size(), static_cast<size_t>(ModelLibrary::kPartCount));
            for (const auto& part : *list) {
                ASSERT_TRUE(part);
                EXPECT_FALSE(part->activeSelf());
                EXPECT_EQ(part->transform().parent(), &rig.carBody->transform());
                EXPECT_GT(Triangles(*part), 0u);
            }
        }
        // The exhaust hangs at the tail, the spoiler stands on the back, the engine above the
        // body's middle or front.
        const auto at = [](const engine::Ref<engine::GameObject>& o) { return o->transform().localPosition; };
        // These limits are loose: they catch a part mounted at the wrong end or height and leave
        // room for cars of different sizes.
        EXPECT_LT(at(rig.exhaustList[0]).z, -1.5f);
        EXPECT_LT(at(rig.spoilerList[0]).z, -1.0f);
        EXPECT_GT(at(rig.spoilerList[0]).y, 0.7f);
        EXPECT_GT(at(rig.engineList[0]).y, 0.7f);
        // No two cars share a shape.
        const engine::Bounds b = models.ModelBounds(name);
        // The insert reports false when the pair is already there. A car 4.2 long and 1.3 high
        // gives about 420 + 13000 = 13420, so height weighs a hundred times more than length and
        // the two rarely cancel out.
        EXPECT_TRUE(shapes
                        .insert({models.TriangleCount(name),
                                 static_cast<int>((b.max.z - b.min.z) * 100 + (b.max.y - b.min.y) * 10000)})
                        .second);
        // About car-sized.
        EXPECT_GT(b.max.z - b.min.z, 3.5f);
        // Length runs along z and width along x, so a car built sideways fails here as well.
        EXPECT_LT(b.max.x - b.min.x, 2.3f);
    }
    // A twin exhaust is one child object a pipe, so each pipe bounces on its own.
    engine::GameObject* root = scene.CreateGameObject("twin");
    const game::CarRig rig = models.BuildCar("Dacia", *root);
    EXPECT_EQ(rig.exhaustList[1]->transform().childCount(), 2);
    // A single pipe has its mesh on the part object itself, while a twin has it on children, so
    // code that moves pipes must handle both layouts.
    EXPECT_EQ(rig.exhaustList[0]->transform().childCount(), 0);
    EXPECT_NE(rig.exhaustList[0]->GetComponent<engine::MeshRenderer>(), nullptr);
}

// Goes through a prefab, as the game spawns cars, and compares the frame's renderer list with the
// active renderers in the hierarchy.
TEST(GameModelLibraryTest, CarPrefabDrawsOnlyWhatIsSwitchedOn) {
    engine::Scene scene;
    game::CarRig rig;
    // The builder runs inside Instantiate and fills rig by reference, so rig is usable only after
    // that call returns.
    scene.RegisterPrefab("Car_R8", [&](engine::GameObject& root) { rig = Shipped().BuildCar("R8", root); });
    engine::GameObject* car = scene.Instantiate("Car_R8");
    ASSERT_NE(car, nullptr);
    ASSERT_TRUE(rig.ok);
    const auto all = car->GetComponentsInChildren<engine::MeshRenderer>(true);
    const auto active = car->GetComponentsInChildren<engine::MeshRenderer>(false);
    // Without inactive parts in the car, the comparison that follows would prove nothing.
    EXPECT_LT(active.size(), all.size());
    EXPECT_EQ(scene.System<engine::RenderSystem>().BuildFrame().renderers.size(), active.size());
    // Switching a part on must show in the very next frame built, with no further call to announce
    // it.
    rig.exhaustList[4]->SetActive(true);
    EXPECT_EQ(scene.System<engine::RenderSystem>().BuildFrame().renderers.size(),
              car->GetComponentsInChildren<engine::MeshRenderer>(false).size());
}

// Checks the child objects and anchors that other code looks up by name or moves one by one, and
// then what an unknown name does.
TEST(GameModelLibraryTest, PropsOfferTheObjectsTheirComponentsUse) {
    const ModelLibrary& models = Shipped();
    engine::Scene scene;
    engine::GameObject* wall = scene.CreateGameObject("wall");
    const engine::BuiltModel bricks = models.Build("BrickWall", *wall);
    // Separate bricks, each its own object with its own mesh, so each can get a body.
    EXPECT_GE(wall->transform().childCount(), 20);
    // Bricks of one row share a height, so the number of different y values is the number of rows.
    std::set<float> rows;
    for (engine::Transform* brick : wall->transform().children()) {
        EXPECT_NE(brick->gameObject().GetComponentInChildren<engine::MeshFilter>(), nullptr);
        rows.insert(brick->localPosition.y);
    }
    EXPECT_GE(rows.size(), 3u);

    engine::GameObject* gate = scene.CreateGameObject("gate");
    const engine::BuiltModel built = models.Build("Gate", *gate);
    EXPECT_NE(built.Renderer("gateFrame"), nullptr);
    EXPECT_NE(built.Renderer("gateBoard"), nullptr);
    // Frame and board need separate renderers, or changing the look of one would change the other.
    EXPECT_NE(built.Renderer("gateFrame"), built.Renderer("gateBoard"));
    for (const char* anchor : {"panel", "icon", "power", "header"})
        EXPECT_NE(built.Object(anchor), nullptr) << anchor;
    EXPECT_GT(built.Object("header")->transform().localPosition.y,
              built.Object("icon")->transform().localPosition.y);

    // Capturing starts only here, so the error text searched for below comes from the two failed
    // builds.
    testing_support::LogCapture log;
    engine::GameObject* none = scene.CreateGameObject("none");
    // An unknown name must report failure and leave the given root without children, so the
    // caller's object isn't left half built.
    EXPECT_FALSE(models.Build("Hovercraft", *none).ok);
    EXPECT_FALSE(models.BuildCar("Hovercraft", *none).ok);
    EXPECT_EQ(none->transform().childCount(), 0);
    EXPECT_TRUE(log.Contains("Error: models.json: no model named \"Hovercraft\""));
}

TEST(GameModelLibraryTest, CarPicturesShowTheCar) {
    engine::SpriteLibrary sprites;
    game::GameSprites::Draw(sprites);
    engine::PictureSettings settings;
    settings.width = 96;
    settings.height = 64;
    // The pictures are added to the sprite library under "car_" and the car's name, so nothing is
    // returned here.
    game::AddCarPictures(Shipped(), sprites, settings);
    for (const std::string& car : Shipped().CarNames()) {
        SCOPED_TRACE(car);
        const engine::Sprite* s = sprites.Find("car_" + car);
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(s->image.width, 96);
        size_t drawn = 0;
        // Starts at byte 3 and steps by 4 to read just the alpha values; a comparison that holds
        // adds 1.
        for (size_t i = 3; i < s->image.pixels.size(); i += 4) drawn += s->image.pixels[i] > 200;
        // The picture has 96 * 64 = 6144 pixels, so more than 1228 of them must be nearly opaque.
        EXPECT_GT(drawn, s->image.pixels.size() / 4 / 5);  // the car covers a good part
        EXPECT_EQ(s->image.At(0, 0)[3], 0);                // on a clear background
    }
}

// --- Faults in the file ---------------------------------------------------------------------

json Minimal() {
    // A small document that Load accepts, from which the fault cases start. The extra level of
    // braces makes "parts" an array holding one object; with one level fewer it would be read as a
    // different JSON shape.
    json part = {{"parts", {{{"shape", "box"}, {"material", "m"}, {"size", {0.1, 0.1, 0.1}}}}}};
    json rim = {
        {"parts",
         {{{"shape", "cylinder"}, {"material", "rim"}, {"axis", "x"}, {"radius", 0.2}, {"length", 0.02}}}}};
    json doc;
    doc["palette"] = {{"grey", {0.5, 0.5, 0.5}}};
    doc["materials"] = {{"m", {{"shader", "Lit"}}},
                        {"body", {{"shader", "CarBody"}}},
                        {"window", {{"shader", "CarBody"}}},
                        {"rim", {{"shader", "Lit"}}}};
    for (const char* k : {"exhausts", "spoilers", "engines"}) doc[k] = json::array();
    doc["rims"] = json::array();
    // The loader wants a full list of each kind, so the lists follow kPartCount and need no edit
    // here if that number changes.
    for (int i = 0; i < ModelLibrary::kPartCount; ++i) {
        for (const char* k : {"exhausts", "spoilers", "engines"}) doc[k].push_back(part);
        doc["rims"].push_back(rim);
    }
    // "Tyre" is required because the wheels use it; "Box" is the model that most of the fault
    // cases damage.
    doc["models"] = {{"Tyre", part}, {"Box", part}};
    // One car with what the loader insists on: a part of material "body", a wheels object and the
    // three mounts. The cases below remove these in turn.
    doc["cars"] = {
        {"Cart",
         {{"parts",
           {{{"shape", "box"}, {"material", "body"}, {"size", {1.6, 0.5, 3.6}}, {"at", {0, 0.6, 0}}}}},
          {"wheels", {{"radius", 0.3}, {"width", 0.2}, {"front", 1.2}, {"rear", -1.2}, {"track", 0.7}}},
          {"mounts",
           {{"exhaust", {0, 0.3, -1.8}}, {"spoiler", {0, 0.85, -1.6}}, {"engine", {0, 0.85, 1.2}}}}}}};
    doc["cities"] = {
        {"City_Test", {{"parts", {{{"shape", "box"}, {"material", "m"}, {"size", {10, 0.1, 10}}}}}}}};
    return doc;
}

// Feeds the loader one broken document at a time and compares the whole log with the line
// expected. The path in the message must lead to the damaged field, since that is what someone
// editing the file has to go by.
TEST(GameModelLibraryTest, FaultsLogOneLineNamingTheFieldAndBuildNothing) {
    {
        // The untouched document must load silently; otherwise the failures below might not come
        // from the change each case makes.
        testing_support::LogCapture log;
        ModelLibrary ok;
        EXPECT_TRUE(ok.Load(Minimal().dump()));
        EXPECT_TRUE(log.Lines().empty());
        EXPECT_TRUE(ok.Has("Cart"));
    }
    // A case has a name for the trace, an edit applied to a fresh document, and the full line that
    // must be logged.
    const struct {
        const char* name;
        std::function<void(json&)> change;
        const char* line;
    } cases[] = {
        {"unknown shape", [](json& d) { d["models"]["Box"]["parts"][0]["shape"] = "cube"; },
         "Error: models.json: models.Box.parts[0].shape: \"cube\" is not a shape (box, wedge, taper, "
         "cylinder, sphere, model)"},
        {"unknown material", [](json& d) { d["models"]["Box"]["parts"][0]["material"] = "gold"; },
         "Error: models.json: models.Box.parts[0].material: \"gold\" is not a material"},
        {"unknown colour", [](json& d) { d["models"]["Box"]["parts"][0]["color"] = "mauve"; },
         "Error: models.json: models.Box.parts[0].color: \"mauve\" is not a palette colour"},
        {"size not three numbers",
         [](json& d) {
             d["models"]["Box"]["parts"][0]["size"] = {1, 2};
         },
         "Error: models.json: models.Box.parts[0].size: must be three numbers"},
        {"flag of the wrong type", [](json& d) { d["models"]["Box"]["parts"][0]["mirror"] = "yes"; },
         "Error: models.json: models.Box.parts[0].mirror: must be true or false"},
        {"too many copies",
         [](json& d) {
             // The count is far above the limit of 1000, and it is written as a floating-point
             // number, so the range check has to cope with that form too.
             d["models"]["Box"]["parts"][0]["repeat"] = {{"count", 1e9}, {"step", {1, 0, 0}}};
         },
         "Error: models.json: models.Box.parts[0].repeat.count: must be from 1 to 1000"},
        {"short part list", [](json& d) { d["spoilers"].erase(0); },
         "Error: models.json: spoilers: has 9 entries; the tuning catalogue needs 10"},
        {"model inside itself",
         [](json& d) {
             // Appended behind the existing part, which is why the message says parts[1].
             d["models"]["Box"]["parts"].push_back({{"shape", "model"}, {"model", "Box"}});
         },
         "Error: models.json: models.Box.parts[1].model: \"Box\" contains itself"},
        {"missing model",
         [](json& d) {
             // Children are checked for missing models just as parts are, and the path names the
             // child's index.
             d["models"]["Box"]["children"] = {{{"name", "a"}, {"model", "Crate"}}};
         },
         "Error: models.json: models.Box.children[0].model: \"Crate\" is not a model"},
        {"car without body", [](json& d) { d["cars"]["Cart"]["parts"][0]["material"] = "m"; },
         "Error: models.json: cars.Cart.parts: has no part of material \"body\""},
        {"car without wheels", [](json& d) { d["cars"]["Cart"].erase("wheels"); },
         "Error: models.json: cars.Cart.wheels: must be an object"},
        {"mount missing", [](json& d) { d["cars"]["Cart"]["mounts"].erase("engine"); },
         "Error: models.json: cars.Cart.mounts.engine: is missing"},
        {"rim of two materials",
         [](json& d) {
             // A rim is kept as one mesh a side, which leaves no place for a second material. The
             // fifth rim is changed, so the message must say index 4 and not the first rim.
             d["rims"][4]["parts"].push_back(
                 {{"shape", "box"}, {"material", "m"}, {"size", {0.1, 0.1, 0.1}}});
         },
         "Error: models.json: rims[4]: must be parts of one material only"},
        {"no tyre", [](json& d) { d["models"].erase("Tyre"); },
         "Error: models.json: models: has no \"Tyre\" model (the wheels' rubber)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so an earlier edit can't add a second fault.
        json doc = Minimal();
        c.change(doc);
        testing_support::LogCapture log;
        ModelLibrary library;
        EXPECT_FALSE(library.Load(doc.dump()));
        // Comparing the whole list also fails on extra lines, so one fault must not set off a
        // chain of follow-up errors.
        EXPECT_EQ(log.Lines(), std::vector<std::string>{c.line});
    }
    testing_support::LogCapture log;
    ModelLibrary library;
    // Text that isn't JSON and a file that can't be read get their own messages, as there is no
    // field to name.
    EXPECT_FALSE(library.Load("{ not json"));
    EXPECT_TRUE(log.Contains("Error: models.json: is not valid JSON: no models are built"));
    EXPECT_FALSE(library.LoadFile("/nonexistent/models.json"));
    EXPECT_TRUE(log.Contains("Error: models.json: cannot be read: no models are built"));
    engine::Scene scene;
    // After failed loads the library must still answer a build request with a plain failure, even
    // for a name that Minimal contains.
    EXPECT_FALSE(library.Build("Box", *scene.CreateGameObject("x")).ok);
}

}  // namespace
