// The gate group prefab, the tuning rig of the car templates and the tuning's state members.
#include "game/scene/TuningPrefabs.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/spline/SplinePositioner.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/assets/GameModelLibrary.h"
#include "game/assets/GameSprites.h"
#include "game/core/Level.h"
#include "game/core/Tags.h"
#include "game/runner/CameraClearance.h"
#include "game/runner/Gate.h"
#include "game/runner/GateGroup.h"
#include "game/scene/GameScene.h"
#include "game/tuning/CarTuningManager.h"
#include "game/tuning/PowerText.h"

namespace game {
using namespace engine;
using nlohmann::json;

namespace {

// Sprites are drawn at 100 texels a metre; labels at this many metres a font pixel.
constexpr float kLabelScale = 0.012f;
// The pair stands side by side; the group's positioner moves a single gate aside.
constexpr float kPairOffset = 1.75f;

// The position is local to the parent. Rotation and scale stay as the scene creates them, so
// callers that need others set them afterwards.
GameObject* Child(Scene& scene, GameObject& parent, const std::string& name, const Vector3& at) {
    GameObject* o = scene.CreateGameObject(name, &parent.transform());
    o->transform().localPosition = at;
    return o;
}

// The sprite's size comes only from the object's scale. Because the object itself is scaled,
// anything parented under it is scaled too: the paint inside the bucket keeps its proportions only
// because the bucket's scale is 1.
SpriteRenderer* Sprite(Scene& scene, GameObject& parent, const std::string& name, std::string_view sprite,
                       const Vector3& at, const Vector3& scale, int order, Color color = Color::white) {
    GameObject* o = Child(scene, parent, name, at);
    o->transform().localScale = scale;
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = std::string(sprite);
    r->sortingOrder = order;
    r->color = color;
    return r;
}

// The object is scaled as a whole, so box and fontSize are both in font pixels. A box of 260 by 80
// covers 3.12 by 0.96 metres, and a font size of 54 stands about 0.65 metres high.
Text* Label(Scene& scene, GameObject& parent, const std::string& name, const Vector3& at, Vector2 box,
            float fontSize) {
    GameObject* o = Child(scene, parent, name, at);
    o->transform().localScale = Vector3{kLabelScale};
    RectTransform::Require(*o).sizeDelta = box;
    auto* text = o->AddComponent<Text>();
    text->fontSize = fontSize;
    return text;
}

// Builds one complete gate under the group, offset by x: the component, its trigger, the model,
// then the sprites and labels placed at the model's anchors. The Gate gets a pointer to each part
// here, so a new part has to be both created and assigned in this function.
Gate* BuildGate(Scene& scene, GameObject& group, const std::string& name, float x,
                const GateGroupColors& look) {
    GameObject* o = Child(scene, group, name, {x, 0, 0});
    o->tag = std::string(Tags::Gate);
    auto* gate = o->AddComponent<Gate>();
    gate->gateParent = o;
    auto* trigger = o->AddComponent<BoxCollider>();
    trigger->isTrigger = true;
    // Narrower than the gate. On the centre line the car's trigger only touches both gates of a
    // pair edge to edge, which passes neither; the car's collider decides what counts as passing.
    trigger->size = {1.6f, 3.3f, 0.6f};
    // Half the height, so the box stands on the gate's base from y = 0 to 3.3. With the gate at x
    // = 1.75 it spans 0.95 to 2.55, which leaves 1.9 metres clear between the two boxes of a pair.
    trigger->center = {0, 1.65f, 0};

    const BuiltModel model = GameModels().Build("Gate", *o);
    // Takes a part's place from the model's named object, or the fallback when the model has none.
    // The value is that object's local position but is used as a position under the gate, so the
    // two agree only while the anchor's own parent sits unmoved at the gate's origin.
    auto anchor = [&](std::string_view n, const Vector3& fallback) {
        const GameObject* a = model.Object(n);
        return a ? a->transform().localPosition : fallback;
    };
    // The lookup uses the model's own part name, so the renaming has to follow it. A model without
    // this part leaves the gate's field as it was, and the same holds for the board below.
    if (MeshRenderer* frame = model.Renderer("gateFrame")) {
        frame->gameObject().name = "gateMeshRenderer";
        gate->gateMeshRenderer = frame;
    }
    if (MeshRenderer* board = model.Renderer("gateBoard")) {
        board->gameObject().name = "gateTableRenderer";
        gate->gateTableRenderer = board;
    }
    // Sorting orders stack the face: panel 0, icons 1, the coloured part inside an icon 2, the
    // video badge 3. The z offsets step the same way, from -0.02 for the panel to -0.1 for the
    // badge.
    gate->background = Sprite(scene, *o, "background", GameSprites::kRoundedPanel,
                              anchor("panel", {0, 1.62f, -0.02f}), {2.35f, 2.45f, 1}, 0, look.neutralColor);
    gate->iconRenderer = Sprite(scene, *o, "iconRenderer", GameSprites::kIconExhaust,
                                anchor("icon", {0, 2.05f, -0.08f}), Vector3{1.0f}, 1);
    // The badge sits up and to the right of its anchor: with the fallback it lands at (0.9, 2.85,
    // -0.1), at half size.
    SpriteRenderer* video =
        Sprite(scene, *o, "videoIconObject", GameSprites::kVideo,
               anchor("video", {0, 2.05f, -0.1f}) + Vector3{0.9f, 0.8f, 0}, Vector3{0.5f}, 3);
    gate->videoIconObject = &video->gameObject();
    SpriteRenderer* bucket = Sprite(scene, *o, "colorBucketHolder", GameSprites::kBucket,
                                    anchor("bucket", {0, 2.05f, -0.08f}), Vector3{1.0f}, 1);
    gate->colorBucketHolder = &bucket->gameObject();
    // A child of the bucket, so it is hidden along with it, while its separate renderer lets the
    // paint be coloured without touching the bucket. The window's glass is built the same way.
    gate->colorBucketColoredPart = Sprite(scene, bucket->gameObject(), "colorBucketColoredPart",
                                          GameSprites::kBucketPaint, {0, 0, -0.01f}, Vector3{1.0f}, 2);
    SpriteRenderer* window = Sprite(scene, *o, "colorWindowHolder", GameSprites::kWindowFrame,
                                    anchor("window", {0, 2.05f, -0.08f}), Vector3{1.0f}, 1);
    gate->colorWindowHolder = &window->gameObject();
    gate->windowColoredPart = Sprite(scene, window->gameObject(), "windowColoredPart",
                                     GameSprites::kWindowGlass, {0, 0, -0.01f}, Vector3{1.0f}, 2);
    // Sized so that the power and its icon, after the two leading spaces, stay on the panel.
    gate->powerText = Label(scene, *o, "powerText", anchor("power", {0, 0.85f, -0.08f}), {260, 80}, 54);
    gate->headerText = Label(scene, *o, "headerText", anchor("header", {0, 3.86f, -0.1f}), {250, 60}, 44);
    // The fallbacks put bucket, window and plain icon at the same spot, so a new gate starts with
    // only the plain icon active.
    bucket->gameObject().SetActive(false);
    window->gameObject().SetActive(false);
    video->gameObject().SetActive(false);
    return gate;
}

// All three gates are built and left active here, although the single gate's panel, 2.35 metres
// wide at x = 0, overlaps those of the pair. This function does not choose between the pair and
// the single gate.
void BuildGateGroup(Scene& scene, GameObject& root, const GateGroupColors& look) {
    auto* group = root.AddComponent<GateGroup>();
    group->positioner = root.AddComponent<SplinePositioner>();
    group->bestColor = look.bestColor;
    group->goodColor = look.goodColor;
    group->badColor = look.badColor;
    group->neutralColor = look.neutralColor;
    group->rewardedColor = look.rewardedColor;
    group->rewardedHeaderTextColor = look.rewardedHeaderTextColor;
    group->rewardedGateMaterialColor = look.rewardedGateMaterialColor;
    group->gate1 = BuildGate(scene, root, "gate1", -kPairOffset, look);
    group->gate2 = BuildGate(scene, root, "gate2", kPairOffset, look);
    group->singleGate = BuildGate(scene, root, "singleGate", 0.0f, look);
    root.AddComponent<CameraClearance>();
}

// The fly texts rise along their parent's local +z: the parent turns that axis up, and each
// text turns back upright.
PowerText* AddFlyTexts(Scene& scene, GameObject& root, const CarTuningSettings& look) {
    GameObject* holder = Child(scene, root, "flyTextPool", {0, 3.1f, 0});
    holder->transform().localRotation = Quat::Euler(-90, 0, 0);
    auto* fly = root.AddComponent<PowerText>();
    // Every text starts at the holder's origin. A count of zero or less gives an empty pool.
    for (int i = 0; i < look.flyTextCount; ++i) {
        Text* text = Label(scene, *holder, "flyText" + std::to_string(i), Vec3::zero, {200, 90},
                           40);  // half a metre: it rises past the camera
        text->transform().localRotation = Quat::Euler(90, 0, 0);
        fly->flyTextPool.emplace_back(text);
    }
    fly->flyTime = look.flyTime;
    fly->flyDistance = look.flyDistance;
    return fly;
}

}  // namespace

void RegisterTuningPrefabs(Scene& scene, const Content& content) {
    // Copied, and captured by value below, so the prefab's builder does not depend on content
    // staying alive. The scene is captured by reference and must outlive the registration.
    const GateGroupColors look = content.tuning.gateGroup;
    scene.RegisterPrefab("GateGroup",
                         [&scene, look](GameObject& root) { BuildGateGroup(scene, root, look); });
}

// Copies the rig's parts, the look settings and the template's starting choices into the car's
// tuning component. Call it once per car, since each call adds another PowerText with its own
// pool.
void ExtendCarForTuning(Scene& scene, GameObject& root, const CarRig& rig, const CarTemplate& carTemplate,
                        const CarTuningSettings& look) {
    auto* tuning = root.GetComponent<CarTuningManager>();
    // Without the component nothing on the car is changed, and it gets no fly texts either.
    if (!tuning) {
        Debug::LogError("Car template " + root.name + " has no CarTuningManager");
        return;
    }
    // Only the body keeps its earlier value when the rig has none. The assignments after it
    // overwrite their fields whatever the rig holds.
    if (rig.carBody) tuning->visuals.carBody = rig.carBody;
    // Both wheel arrays share one order: 0 front left, 1 front right, 2 rear left, 3 rear right. A
    // rig filled in another order would swap wheels without any error.
    tuning->visuals.frontLeftTyre = rig.tyres[0];
    tuning->visuals.frontRightTyre = rig.tyres[1];
    tuning->visuals.rearLeftTyre = rig.tyres[2];
    tuning->visuals.rearRightTyre = rig.tyres[3];
    tuning->visuals.frontLeftRimAnimating = rig.rimsAnimating[0];
    tuning->visuals.frontRightRimAnimating = rig.rimsAnimating[1];
    tuning->visuals.rearLeftRimAnimating = rig.rimsAnimating[2];
    tuning->visuals.rearRightRimAnimating = rig.rimsAnimating[3];
    tuning->visuals.exhaustList = rig.exhaustList;
    tuning->visuals.spoilerList = rig.spoilerList;
    tuning->visuals.engineList = rig.engineList;
    tuning->visuals.bodyMesh = rig.bodyMesh;
    tuning->visuals.windowMesh = rig.windowMesh;
    tuning->visuals.frontLightMesh = rig.frontLightMesh;
    tuning->visuals.rearLightMesh = rig.rearLightMesh;
    // Rim meshes come from the shared model library rather than from this car's rig.
    tuning->visuals.leftRimMeshList = GameModels().LeftRimMeshes();
    tuning->visuals.rightRimMeshList = GameModels().RightRimMeshes();
    // Emptied first, so that list position i holds coating i whatever the list contained before.
    tuning->visuals.bodyTextureList.clear();
    for (int i = 0; i < GameSprites::kCoatingCount; ++i)
        tuning->visuals.bodyTextureList.push_back(GameSprites::CoatingName(i));
    tuning->visuals.whiteTexture = std::string(GameSprites::kWhite);
    // These are names of shader properties, taken from the shader's own constants so that both
    // sides stay in step.
    tuning->visuals.textureA = std::string(ModelShader::kTextureA);
    tuning->visuals.textureB = std::string(ModelShader::kTextureB);
    tuning->visuals.textureAColor = std::string(ModelShader::kColorA);
    tuning->visuals.textureBColor = std::string(ModelShader::kColorB);
    tuning->visuals.transitionValue = std::string(ModelShader::kTransition);

    tuning->visuals.vibratoVal = look.vibratoVal;
    tuning->visuals.elasticity = look.elasticity;
    tuning->visuals.time = look.time;
    tuning->visuals.bounceMultiplier = look.bounceMultiplier;
    // The starting choices are only stored here; nothing is fitted or painted yet.
    tuning->initialSpoiler = carTemplate.initialSpoiler;
    tuning->initialEngine = carTemplate.initialEngine;
    tuning->initialExhaust = carTemplate.initialExhaust;
    tuning->initialRims = carTemplate.initialRims;
    tuning->initialColor = carTemplate.initialColor;
    tuning->initialWindow = carTemplate.initialWindow;
    tuning->initialCoating = carTemplate.initialCoating;
    tuning->powerTextComponent = AddFlyTexts(scene, root, look);
}

void AddTuningManagers(Scene&, GameObject&, const Content&) {}

json GatesState(const Level& level) {
    json groups = json::array();
    for (const Ref<GateGroup>& group : level.gateGroups) {
        // A group that is gone is left out, so an entry's position can differ from its position in
        // the level's list.
        if (!group) continue;
        json gates = json::array();
        const std::pair<const char*, const Ref<Gate>*> named[] = {
            {"gate1", &group->gate1}, {"gate2", &group->gate2}, {"singleGate", &group->singleGate}};
        for (const auto& [name, ref] : named) {
            // A missing gate is left out as well, so readers should find a gate by its name, not
            // by its place in the array.
            const Gate* gate = ref->Get();
            if (!gate) continue;
            // Hidden gates are listed too. Their shown value is false whenever the gate or an
            // object above it is inactive.
            gates.push_back({{"name", name},
                             {"shown", gate->gameObject().activeInHierarchy()},
                             {"type", std::string(TuneTypeName(gate->type))},
                             {"index", gate->index},
                             {"power", gate->gatePower},
                             {"net", gate->netGatePower},
                             {"text", gate->powerText ? gate->powerText->text : std::string()},
                             {"color", std::string(group->ColorName(*gate))}});
        }
        // A group without a positioner reports distance 0, and one without gates still gets an
        // entry, with an empty array.
        groups.push_back({{"distance", group->positioner ? group->positioner->distance() : 0.0},
                          {"gates", std::move(gates)}});
    }
    return groups;
}

// Repeated kinds are kept. An empty part list gives an empty array rather than null.
json CarPartsState(const CarTuningManager& tuning) {
    json parts = json::array();
    for (const CarPart& part : tuning.power.carPartList)
        parts.push_back(std::string(TuneTypeName(part.type)));
    return parts;
}

}  // namespace game
