/*
 * Animates changes to a car's look with tweens that run on after the call returns, leaving
 * follow-up work to completion callbacks. Models pass through ShowModel, DropModelIn and
 * ResetToHome, whose remembered homes let a part be fitted again after ScaleDownObject and
 * KnockOff have shrunk and moved it. Rims travel on separate objects, and the wheels take the new
 * mesh once those arrive. Paint, tint and coating share one scheme: layer B is swept in, then
 * layer A takes the same look and the transition returns to 0. Start must run before
 * ShakeBodyOnUpgrade, which puts the body back to the angles recorded there.
 */
#include "game/tuning/CarPartVisuals.h"

#include <fmt/format.h>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/ReferenceList.h"
#include "engine/render/MeshFilter.h"
#include "engine/tween/Tween.h"
#include "game/core/Feedback.h"
#include "game/core/GameManager.h"

namespace game {
using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Tween;
using engine::Vector3;

namespace {

void PlaySound(GeneralAudioTypes sound) { Feedback().PlaySound(sound); }

// An object that is null or has no MeshFilter is skipped; a null mesh is still assigned and so
// clears the one shown.
void SetMesh(GameObject* object, const std::shared_ptr<engine::Mesh>& mesh) {
    if (!object) return;
    if (auto* filter = object->GetComponent<engine::MeshFilter>()) filter->sharedMesh = mesh;
}

}  // namespace

void CarPartVisuals::Start() {
    for (const Ref<GameObject>& rim :
         {frontLeftRimAnimating, frontRightRimAnimating, rearLeftRimAnimating, rearRightRimAnimating})
        if (rim) rim->transform().localScale = engine::Vec3::zero;
    initialBodyRotation = carBody->transform().localEulerAngles();
}

// The offsets are local units from the model's home: an exhaust slides in from 40 behind, a
// spoiler drops from 40 above and an engine from 50 above. Kinds without a model return null with
// no log line, unlike an index that finds no model.
GameObject* CarPartVisuals::ShowModel(const Tune& tune) {
    switch (tune.type) {
        case TuneType::Exhaust:
            return DropModelIn(exhaustList, currentExhaust, tune, {0, 0, -40}, Shake::Exhaust);
        case TuneType::Spoiler:
            return DropModelIn(spoilerList, currentSpoiler, tune, {0, 40, 0}, Shake::Spoiler);
        case TuneType::Engine:
            return DropModelIn(engineList, currentEngine, tune, {0, 50, 0}, Shake::Engine);
        default:
            return nullptr;
    }
}

// `current` is the slot of the part's kind, so one kind's model replaces only its own predecessor.
// On a missing model it returns before touching anything, and the old model stays visible.
GameObject* CarPartVisuals::DropModelIn(const std::vector<Ref<GameObject>>& list, Ref<GameObject>& current,
                                        const Tune& tune, const Vector3& startOffset, Shake shake) {
    GameObject* m = tune.index >= 0 && tune.index < static_cast<int>(list.size())
                        ? list[static_cast<size_t>(tune.index)].Get()
                        : nullptr;
    if (!m) {
        engine::Debug::LogError(fmt::format("No {} model at index {} on {}", TuneTypeName(tune.type),
                                            tune.index, owner_.gameObject().name));
        return nullptr;
    }
    // Has to come before homes_ is read: the first fitting creates the entry here, while the model
    // still stands where the scene put it. Reading first would insert a default home at 0, 0, 0.
    ResetToHome(*m);
    const Vector3 target = homes_[m].position;
    // Hide first, show later: when the same model is fitted again, `current` and `m` are one
    // object, and the opposite order would leave it switched off.
    if (current) current->SetActive(false);
    current = m;
    m->transform().localPosition = target + startOffset;
    m->SetActive(true);
    // Bound to the model, which lives inside this car: the callback never outlives this.
    Tween::LocalMove(m->transform(), target, 0.3f).OnComplete([this, m, shake] {
        switch (shake) {
            case Shake::Spoiler:
                BodySpoilerShake(*m);
                break;
            case Shake::Engine:
                BodyEngineShake(*m);
                break;
            case Shake::Exhaust:
                BodyExhaustShake(*m);
                break;
        }
    });
    return m;
}

// Restores scale and rotation but not position, which DropModelIn sets itself right afterwards.
void CarPartVisuals::ResetToHome(GameObject& model) {
    Transform& t = model.transform();
    auto [it, fresh] = homes_.try_emplace(&model);
    ModelHome& home = it->second;
    // A first fitting only records: the model is taken to be at rest, so whatever pose it has now
    // becomes its home for good.
    if (fresh) {
        home.position = t.localPosition;
        home.scale = t.localScale;
        home.rotation = t.localRotation;
        for (Transform* child : t.children()) home.childScales.push_back(child->localScale);
        return;
    }
    // Running tweens are stopped before the values are written; a bounce or a shrink still under
    // way would otherwise overwrite them on its next step.
    Tween::KillTarget(t);
    t.localScale = home.scale;
    t.localRotation = home.rotation;
    // Stops at the shorter of the two lists, so children added since the first fitting keep their
    // scale.
    for (size_t i = 0; i < t.children().size() && i < home.childScales.size(); ++i) {
        Tween::KillTarget(*t.children()[i]);
        t.children()[i]->localScale = home.childScales[i];
    }
}

void CarPartVisuals::ShowRims(int r) {
    auto meshAt = [r](const std::vector<std::shared_ptr<engine::Mesh>>& list) {
        return r >= 0 && r < static_cast<int>(list.size()) ? list[static_cast<size_t>(r)] : nullptr;
    };
    // Only the left list decides whether the lines are logged, and the work goes on either way: an
    // index outside a list gives a null mesh, which leaves those wheels without a rim.
    if (!meshAt(leftRimMeshList)) {
        engine::Debug::Log("No Rims Found at index " + std::to_string(r));
        engine::Debug::Log("OBJECT NAME: " + owner_.gameObject().name);
    }

    Transform* wheels[4] = {frontLeftTyre.Get(), frontRightTyre.Get(), rearLeftTyre.Get(),
                            rearRightTyre.Get()};
    GameObject* rims[4] = {frontLeftRimAnimating.Get(), frontRightRimAnimating.Get(),
                           rearLeftRimAnimating.Get(), rearRightRimAnimating.Get()};
    bool complete = true;
    for (int i = 0; i < 4; ++i) complete = complete && wheels[i] && rims[i];
    if (!complete) {
        // A car without its wheel rig still takes the rims, without the animation.
        LeftTyreOperation(r);
        RightTyreOperations(r);
    } else {
        // The front left wheel's scale serves all four rims.
        const Vector3 targetScale = wheels[0]->localScale;
        Vector3 positions[4], angles[4];
        for (int i = 0; i < 4; ++i) {
            // Order of both arrays: 0 front left, 1 front right, 2 rear left, 3 rear right, so
            // even indices are the left side.
            const bool left = i == 0 || i == 2;
            Transform& rim = rims[i]->transform();
            rim.localScale = engine::Vec3::zero;
            rims[i]->SetActive(true);
            SetMesh(rims[i], meshAt(left ? leftRimMeshList : rightRimMeshList));
            // The wheel's own pose is kept as the rim's destination; the rim itself starts 2 local
            // units outward and turned about z, at zero scale.
            angles[i] = wheels[i]->localEulerAngles();
            positions[i] = wheels[i]->localPosition;
            rim.localPosition = positions[i] + Vector3{left ? -2.0f : 2.0f, 0, 0};
            rim.SetLocalEulerAngles({angles[i].x, angles[i].y, left ? 270.0f : 90.0f});
        }
        // Adds one side's two rims to the sequence: both grow together in 0.1 s, then both move
        // and turn onto their wheels in another 0.1 s. It captures locals by reference, which
        // holds because it is called only while the sequence is being built.
        auto side = [&](engine::TweenSequence& seq, int a, int b) {
            Transform& ra = rims[a]->transform();
            Transform& rb = rims[b]->transform();
            seq.Append(Tween::Scale(ra, targetScale, 0.1f).SetEase(engine::Ease::InOutElastic))
                .Join(Tween::Scale(rb, targetScale, 0.1f).SetEase(engine::Ease::InOutElastic));
            seq.Append(Tween::LocalMove(ra, positions[a], 0.1f))
                .Join(Tween::LocalRotate(ra, angles[a], 0.1f))
                .Join(Tween::LocalMove(rb, positions[b], 0.1f))
                .Join(Tween::LocalRotate(rb, angles[b], 0.1f));
        };
        // Left side first, then right. Each takes 0.2 s for its rims, swaps the wheel meshes at
        // the moment of arrival, then rocks the body for 0.1 s, so the wheels bounce after about
        // 0.6 s. The callbacks run later and therefore copy `r`.
        engine::TweenSequence seq = Tween::Sequence();
        side(seq, 0, 2);
        seq.AppendCallback([this, r] { LeftTyreOperation(r); });
        seq.Append(Tween::PunchRotation(carBody->transform(), {0, 0, -6}, 0.1f, vibratoVal, elasticity));
        side(seq, 1, 3);
        seq.AppendCallback([this, r] { RightTyreOperations(r); });
        seq.Append(Tween::PunchRotation(carBody->transform(), {0, 0, 6}, 0.1f, vibratoVal, elasticity));
        seq.OnComplete([this] {
            for (const Ref<Transform>& wheel : {frontLeftTyre, frontRightTyre, rearLeftTyre, rearRightTyre})
                if (wheel) Tween::PunchScale(*wheel, engine::Vec3::one * 0.3f, time, vibratoVal, elasticity);
        });
        seq.SetTarget(owner_);
    }
}

// Hides the travelling rims and gives their mesh to the wheels in one call, so the wheel takes
// over where the rim arrived. The mesh is looked up again from the index.
void CarPartVisuals::LeftTyreOperation(int rimIndex) {
    const bool inRange = rimIndex >= 0 && rimIndex < static_cast<int>(leftRimMeshList.size());
    const std::shared_ptr<engine::Mesh> mesh =
        inRange ? leftRimMeshList[static_cast<size_t>(rimIndex)] : nullptr;
    frontLeftRimAnimating->SetActive(false);
    rearLeftRimAnimating->SetActive(false);
    SetMesh(&frontLeftTyre->gameObject(), mesh);
    SetMesh(&rearLeftTyre->gameObject(), mesh);
}

void CarPartVisuals::RightTyreOperations(int rimIndex) {
    const bool inRange = rimIndex >= 0 && rimIndex < static_cast<int>(rightRimMeshList.size());
    const std::shared_ptr<engine::Mesh> mesh =
        inRange ? rightRimMeshList[static_cast<size_t>(rimIndex)] : nullptr;
    frontRightRimAnimating->SetActive(false);
    rearRightRimAnimating->SetActive(false);
    SetMesh(&frontRightTyre->gameObject(), mesh);
    SetMesh(&rearRightTyre->gameObject(), mesh);
}

void CarPartVisuals::PaintBody(const engine::Color& c) { SweepColor(bodyMesh.Get(), c, false); }

void CarPartVisuals::TintWindows(const engine::Color& c) { SweepColor(windowMesh.Get(), c, true); }

// Layer B gets the new colour while the transition is at 0, where layer A still shows the old
// look; the 1.5 s sweep then uncovers B. Without a renderer or material the tween and its sound
// still run, and its steps change nothing.
void CarPartVisuals::SweepColor(engine::MeshRenderer* renderer, const engine::Color& c, bool window) {
    if (engine::Material* material = renderer ? renderer->material() : nullptr) {
        material->SetTexture(textureB, whiteTexture);
        material->SetColor(textureBColor, c);
        material->SetFloat(transitionValue, 0.0f);
    }
    // Bound to this component: the callbacks never outlive it.
    Tween::Float(
        0.0f, 1.0f, 1.5f,
        [this, window](float v) { window ? UpdateWindowTransitionValue(v) : UpdateTransitionValue(v); })
        .OnStart([] { PlaySound(GeneralAudioTypes::SpraySound); })
        .OnComplete([this, c, window] { window ? WindowColorOnComplete(c) : BodyColorOnComplete(c); })
        .SetTarget(owner_);
}

// A bad index ends here with no sweep and no sound; with three textures, 0 to 2 are accepted.
void CarPartVisuals::Coat(int index) {
    if (index < 0 || index >= static_cast<int>(bodyTextureList.size())) {
        engine::Debug::LogError(
            fmt::format("No body texture at position {} on {}", index, owner_.gameObject().name));
        return;
    }
    const std::string t = bodyTextureList[static_cast<size_t>(index)];
    if (engine::Material* material = bodyMesh ? bodyMesh->material() : nullptr) {
        // Unlike paint, a coating also replaces the material's main texture, and it sets layer B's
        // colour to white in place of any paint colour left from an earlier sweep.
        material->SetTexture(engine::Material::kMainTexture, t);
        material->SetTexture(textureB, t);
        material->SetColor(textureBColor, engine::Color::white);
        material->SetFloat(transitionValue, 0.0f);
    }
    Tween::Float(0.0f, 1.1f, 1.5f, [this](float v) { UpdateTransitionValue(v); })
        .OnStart([] { PlaySound(GeneralAudioTypes::SpraySound); })
        .OnComplete([this, t] { CoatingOnComplete(t); })
        .SetTarget(owner_);
}

void CarPartVisuals::UpdateTransitionValue(float value) {
    if (engine::Material* material = bodyMesh ? bodyMesh->material() : nullptr)
        material->SetFloat(transitionValue, value);
}

void CarPartVisuals::UpdateWindowTransitionValue(float value) {
    if (engine::Material* material = windowMesh ? windowMesh->material() : nullptr)
        material->SetFloat(transitionValue, value);
}

// Layer A takes over the finished look before the transition drops to 0, so the reset shows no
// change and the next sweep starts from this colour.
void CarPartVisuals::BodyColorOnComplete(const engine::Color& c) {
    if (engine::Material* material = bodyMesh ? bodyMesh->material() : nullptr) {
        material->SetTexture(textureA, whiteTexture);
        material->SetColor(textureAColor, c);
        material->SetFloat(transitionValue, 0.0f);
    }
}

void CarPartVisuals::WindowColorOnComplete(const engine::Color& c) {
    if (engine::Material* material = windowMesh ? windowMesh->material() : nullptr) {
        material->SetTexture(textureA, whiteTexture);
        material->SetColor(textureAColor, c);
        material->SetFloat(transitionValue, 0.0f);
    }
}

void CarPartVisuals::CoatingOnComplete(const std::string& t) {
    if (engine::Material* material = bodyMesh ? bodyMesh->material() : nullptr) {
        material->SetTexture(textureA, t);
        material->SetColor(textureAColor, engine::Color::white);
        material->SetFloat(transitionValue, 0.0f);
    }
}

// Each phase lasts 0.2 s, 0.4 s together, which KnockOff's flight matches. The swell is a target
// scale, not a factor: 1.5 for a part without children, 2 for each child. With children the part's
// own scale is untouched, which is why ResetToHome remembers both.
void CarPartVisuals::ScaleDownObject(GameObject& part) {
    auto swellAndVanish = [](Transform& t, float swell) {
        Tween::Scale(t, swell, 0.2f).SetEase(engine::Ease::OutBack).OnComplete([&t] {
            Tween::Scale(t, 0.0f, 0.2f).SetEase(engine::Ease::InBack);
        });
    };
    Transform& t = part.transform();
    if (t.childCount() == 0) {
        swellAndVanish(t, 1.5f);
        return;
    }
    for (Transform* child : t.children()) swellAndVanish(*child, 2.0f);
}

void CarPartVisuals::KnockOff(GameObject& part) {
    // As long as the part takes to shrink away (its swell and its shrink).
    constexpr float kSeconds = 0.4f;
    constexpr float kGravity = 14.0f;            // m/s^2, a little more than true: it reads
    const Vector3 kVelocity{1.6f, 3.4f, -5.0f};  // m/s in the car's frame: out, up, back
    Transform& t = part.transform();
    const Vector3 start = t.localPosition;
    const engine::Quaternion turned = t.localRotation;
    // The car's models sit in scaled frames: metres into the part's local units.
    Vector3 perMetre{1, 1, 1};
    if (const Transform* parent = t.parent()) {
        const Vector3 s = parent->lossyScale();
        // An axis scaled by 0.5 needs 2 local units per metre; an axis scaled to 0 falls back to 1
        // instead of dividing by zero.
        perMetre = {s.x != 0 ? 1 / s.x : 1, s.y != 0 ? 1 / s.y : 1, s.z != 0 ? 1 / s.z : 1};
    }
    const float side = start.x < 0 ? -1.0f : 1.0f;
    // The value `s` serves as elapsed seconds. At 0.4 the part is 0.64 m out, 3.4 x 0.4 - 7 x 0.16
    // = 0.24 m up and 2 m back, already past its peak. Binding to the part's own transform lets
    // ResetToHome stop the flight when the model is fitted again.
    Tween::Float(0.0f, kSeconds, kSeconds, [&t, start, turned, perMetre, side, kVelocity](float s) {
        const Vector3 metres{side * kVelocity.x * s, kVelocity.y * s - 0.5f * kGravity * s * s,
                             kVelocity.z * s};
        t.localPosition = start + metres * perMetre;
        t.localRotation = turned * engine::Quat::Euler(-520.0f * s, 0.0f, side * 300.0f * s);
    }).SetTarget(t);
}

void CarPartVisuals::Bounce(Transform& t) {
    Tween::PunchScale(t, engine::Vec3::one * bounceMultiplier, time, vibratoVal, elasticity);
}

void CarPartVisuals::PunchBody(const Vector3& punch, float duration) {
    if (bodyPunch_.IsActive()) bodyPunch_.Kill(true);
    bodyPunch_ = Tween::PunchRotation(carBody->transform(), punch, duration, vibratoVal, elasticity);
}

void CarPartVisuals::BodySpoilerShake(GameObject& m) {
    Bounce(m.transform());
    PunchBody({-3, 0, 0}, time);
}

void CarPartVisuals::BodyEngineShake(GameObject& m) {
    Bounce(m.transform());
    PunchBody({3, 0, 0}, time);
}

// An exhaust made of several pieces bounces piece by piece, each about its own origin, instead of
// as a whole.
void CarPartVisuals::BodyExhaustShake(GameObject& m) {
    Transform& t = m.transform();
    if (t.childCount() > 0) {
        for (Transform* child : t.children()) Bounce(*child);
    } else {
        Bounce(t);
    }
    PunchBody({-3, 0, 0}, time);
}

void CarPartVisuals::ShakeBodyOnUpgrade() {
    PunchBody({3, 0, 0}, time);
    // Without a running punch there is nothing to attach the callback to. Otherwise the body ends
    // exactly on its recorded angles, whatever pose the punch started from.
    if (!bodyPunch_.IsActive()) return;
    Transform* body = &carBody->transform();
    bodyPunch_.OnComplete([this, body] { body->SetLocalEulerAngles(initialBodyRotation); });
}

// The rim mesh and coating texture lists are not reported here; an index they do not cover is
// logged by ShowRims or Coat when used.
void CarPartVisuals::DescribeReferences(engine::ReferenceList& refs) const {
    refs.Required("carBody", carBody);
    refs.Required("frontLeftTyre", frontLeftTyre);
    refs.Required("frontRightTyre", frontRightTyre);
    refs.Required("rearLeftTyre", rearLeftTyre);
    refs.Required("rearRightTyre", rearRightTyre);
    refs.Required("frontLeftRimAnimating", frontLeftRimAnimating);
    refs.Required("frontRightRimAnimating", frontRightRimAnimating);
    refs.Required("rearLeftRimAnimating", rearLeftRimAnimating);
    refs.Required("rearRightRimAnimating", rearRightRimAnimating);
    refs.Required("exhaustList", exhaustList);
    refs.Required("spoilerList", spoilerList);
    refs.Required("engineList", engineList);
    refs.Required("bodyMesh", bodyMesh);
    refs.Required("windowMesh", windowMesh);
}

}  // namespace game
