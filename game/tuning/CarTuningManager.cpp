#include "game/tuning/CarTuningManager.h"

#include <fmt/format.h>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/ReferenceList.h"
#include "engine/render/MeshFilter.h"
#include "engine/tween/Tween.h"
#include "engine/ui/NumberFormat.h"
#include "game/core/GameManager.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/progression/UpgradeManager.h"
#include "game/runner/PlayerController.h"
#include "game/runner/PowerText.h"
#include "game/tuning/TuningManager.h"
#include "game/ui/AudioManager.h"

namespace game {
using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Tween;
using engine::Vector3;

namespace {

UpgradeManager* Upgrades() {
    GameManager* game = GameManager::Instance.Get();
    return game ? game->upgradeManager.Get() : nullptr;
}

Level* CurrentLevel() {
    GameManager* game = GameManager::Instance.Get();
    LevelManager* levels = game ? game->levelManager.Get() : nullptr;
    return levels ? levels->currentLevel.Get() : nullptr;
}

void PlaySound(GeneralAudioTypes sound) {
    GameManager* game = GameManager::Instance.Get();
    if (AudioManager* audio = game ? game->audioManager.Get() : nullptr) audio->PlaySound(sound);
}

void SetMesh(GameObject* object, const std::shared_ptr<engine::Mesh>& mesh) {
    if (!object) return;
    if (auto* filter = object->GetComponent<engine::MeshFilter>()) filter->sharedMesh = mesh;
}

}  // namespace

void CarTuningManager::Start() {
    for (const Ref<GameObject>& rim :
         {frontLeftRimAnimating, frontRightRimAnimating, rearLeftRimAnimating, rearRightRimAnimating})
        if (rim) rim->transform().localScale = engine::Vec3::zero;
    if (Level* level = CurrentLevel()) level->carTuningManager = this;
    defaultTextScale = powerText->transform().localScale;
    initialBodyRotation = carBody->transform().localEulerAngles();
}

const Tune* CarTuningManager::Catalogue(TuneType type, int index) const {
    GameManager* game = GameManager::Instance.Get();
    TuningManager* tuning = game ? game->tuningManager.Get() : nullptr;
    const Tune* tune = tuning ? tuning->GetTune(type, index) : nullptr;
    if (!tune)
        engine::Debug::LogError(
            fmt::format("No {} entry at catalogue position {}", TuneTypeName(type), index));
    return tune;
}

// --- Fitting ---------------------------------------------------------------------------------

void CarTuningManager::TuneCar(TuneType type, int index) {
    switch (type) {
        case TuneType::Exhaust:
            TuneExhaust(index);
            break;
        case TuneType::Spoiler:
            TuneSpoiler(index);
            break;
        case TuneType::Color:
            TuneBodyColor(index);
            break;
        case TuneType::Rim:
            TuneRims(index);
            break;
        case TuneType::Window:
            TuneWindowColor(index);
            break;
        case TuneType::Engine:
            TuneEngine(index);
            break;
        case TuneType::Coating:
            TuneCoating(index);
            break;
        case TuneType::RearLights:
        case TuneType::FrontLights:
            break;
    }
}

void CarTuningManager::TuneExhaust(int index) {
    const Tune* tune = Catalogue(TuneType::Exhaust, index);
    if (!tune) return;
    GameObject* m = DropModelIn(exhaustList, currentExhaust, *tune, {0, 0, -40}, Shake::Exhaust);
    FitPowered(*tune, exhaustPowerIncrease, m);
}

void CarTuningManager::TuneSpoiler(int index) {
    const Tune* tune = Catalogue(TuneType::Spoiler, index);
    if (!tune) return;
    GameObject* m = DropModelIn(spoilerList, currentSpoiler, *tune, {0, 40, 0}, Shake::Spoiler);
    FitPowered(*tune, spoilerPowerIncrease, m);
}

void CarTuningManager::TuneEngine(int index) {
    const Tune* tune = Catalogue(TuneType::Engine, index);
    if (!tune) return;
    GameObject* m = DropModelIn(engineList, currentEngine, *tune, {0, 50, 0}, Shake::Engine);
    FitPowered(*tune, enginePowerIncrease, m);
}

void CarTuningManager::FitPowered(const Tune& tune, float& partPower, GameObject* model) {
    const float p = tune.GetPowerIncrease();
    const float delta = p - partPower;
    partPower = p;
    powerTextComponent->SetTextAndFly(delta);
    if (tune.type == TuneType::Exhaust || tune.type == TuneType::Spoiler || tune.type == TuneType::Engine)
        AddCarPart(CarPart{tune.type, model, p});
    oldPowerIncrease = totalPowerIncrease;
    totalPowerIncrease += delta;
    UpdatePowerText(oldPowerIncrease);
    PlayTuneSound(delta);
}

void CarTuningManager::AddCarPart(const CarPart& part) {
    for (auto it = carPartList.rbegin(); it != carPartList.rend(); ++it) {
        if (it->type == part.type) {
            *it = part;
            return;
        }
    }
    carPartList.push_back(part);
}

GameObject* CarTuningManager::DropModelIn(const std::vector<Ref<GameObject>>& list, Ref<GameObject>& current,
                                          const Tune& tune, const Vector3& startOffset, Shake shake) {
    GameObject* m = tune.index >= 0 && tune.index < static_cast<int>(list.size())
                        ? list[static_cast<size_t>(tune.index)].Get()
                        : nullptr;
    if (!m) {
        engine::Debug::LogError(fmt::format("No {} model at index {} on {}", TuneTypeName(tune.type),
                                            tune.index, gameObject().name));
        return nullptr;
    }
    ResetToHome(*m);
    const Vector3 target = homes_[m].position;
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

void CarTuningManager::ResetToHome(GameObject& model) {
    Transform& t = model.transform();
    auto [it, fresh] = homes_.try_emplace(&model);
    ModelHome& home = it->second;
    if (fresh) {
        home.position = t.localPosition;
        home.scale = t.localScale;
        home.rotation = t.localRotation;
        for (Transform* child : t.children()) home.childScales.push_back(child->localScale);
        return;
    }
    Tween::KillTarget(t);
    t.localScale = home.scale;
    t.localRotation = home.rotation;
    for (size_t i = 0; i < t.children().size() && i < home.childScales.size(); ++i) {
        Tween::KillTarget(*t.children()[i]);
        t.children()[i]->localScale = home.childScales[i];
    }
}

void CarTuningManager::TuneRims(int index) {
    const Tune* tune = Catalogue(TuneType::Rim, index);
    if (!tune) return;
    const int r = tune->index;
    auto meshAt = [r](const std::vector<std::shared_ptr<engine::Mesh>>& list) {
        return r >= 0 && r < static_cast<int>(list.size()) ? list[static_cast<size_t>(r)] : nullptr;
    };
    if (!meshAt(leftRimMeshList)) {
        engine::Debug::Log("No Rims Found at index " + std::to_string(r));
        engine::Debug::Log("OBJECT NAME: " + gameObject().name);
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
        const Vector3 targetScale = wheels[0]->localScale;
        Vector3 positions[4], angles[4];
        for (int i = 0; i < 4; ++i) {
            const bool left = i == 0 || i == 2;
            Transform& rim = rims[i]->transform();
            rim.localScale = engine::Vec3::zero;
            rims[i]->SetActive(true);
            SetMesh(rims[i], meshAt(left ? leftRimMeshList : rightRimMeshList));
            angles[i] = wheels[i]->localEulerAngles();
            positions[i] = wheels[i]->localPosition;
            rim.localPosition = positions[i] + Vector3{left ? -2.0f : 2.0f, 0, 0};
            rim.SetLocalEulerAngles({angles[i].x, angles[i].y, left ? 270.0f : 90.0f});
        }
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
        seq.SetTarget(*this);
    }

    FitPowered(*tune, rimsPowerIncrease, nullptr);
}

void CarTuningManager::LeftTyreOperation(int rimIndex) {
    const bool inRange = rimIndex >= 0 && rimIndex < static_cast<int>(leftRimMeshList.size());
    const std::shared_ptr<engine::Mesh> mesh =
        inRange ? leftRimMeshList[static_cast<size_t>(rimIndex)] : nullptr;
    frontLeftRimAnimating->SetActive(false);
    rearLeftRimAnimating->SetActive(false);
    SetMesh(&frontLeftTyre->gameObject(), mesh);
    SetMesh(&rearLeftTyre->gameObject(), mesh);
}

void CarTuningManager::RightTyreOperations(int rimIndex) {
    const bool inRange = rimIndex >= 0 && rimIndex < static_cast<int>(rightRimMeshList.size());
    const std::shared_ptr<engine::Mesh> mesh =
        inRange ? rightRimMeshList[static_cast<size_t>(rimIndex)] : nullptr;
    frontRightRimAnimating->SetActive(false);
    rearRightRimAnimating->SetActive(false);
    SetMesh(&frontRightTyre->gameObject(), mesh);
    SetMesh(&rearRightTyre->gameObject(), mesh);
}

// --- Paint, tint and coating -----------------------------------------------------------------

void CarTuningManager::TuneBodyColor(int index) {
    const Tune* entry = Catalogue(TuneType::Color, index);
    const Tune* colour = entry ? Catalogue(TuneType::Color, entry->index) : nullptr;
    if (colour) SweepColor(bodyMesh.Get(), colour->color, false);
}

void CarTuningManager::TuneWindowColor(int index) {
    const Tune* entry = Catalogue(TuneType::Window, index);
    const Tune* colour = entry ? Catalogue(TuneType::Window, entry->index) : nullptr;
    if (colour) SweepColor(windowMesh.Get(), colour->color, true);
}

void CarTuningManager::SweepColor(engine::MeshRenderer* renderer, const engine::Color& c, bool window) {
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
        .SetTarget(*this);
}

void CarTuningManager::TuneCoating(int index) {
    if (index < 0 || index >= static_cast<int>(bodyTextureList.size())) {
        engine::Debug::LogError(
            fmt::format("No body texture at position {} on {}", index, gameObject().name));
        return;
    }
    const std::string t = bodyTextureList[static_cast<size_t>(index)];
    if (engine::Material* material = bodyMesh ? bodyMesh->material() : nullptr) {
        material->SetTexture(engine::Material::kMainTexture, t);
        material->SetTexture(textureB, t);
        material->SetColor(textureBColor, engine::Color::white);
        material->SetFloat(transitionValue, 0.0f);
    }
    Tween::Float(0.0f, 1.1f, 1.5f, [this](float v) { UpdateTransitionValue(v); })
        .OnStart([] { PlaySound(GeneralAudioTypes::SpraySound); })
        .OnComplete([this, t] { CoatingOnComplete(t); })
        .SetTarget(*this);
}

void CarTuningManager::UpdateTransitionValue(float value) {
    if (engine::Material* material = bodyMesh ? bodyMesh->material() : nullptr)
        material->SetFloat(transitionValue, value);
}

void CarTuningManager::UpdateWindowTransitionValue(float value) {
    if (engine::Material* material = windowMesh ? windowMesh->material() : nullptr)
        material->SetFloat(transitionValue, value);
}

void CarTuningManager::BodyColorOnComplete(const engine::Color& c) {
    if (engine::Material* material = bodyMesh ? bodyMesh->material() : nullptr) {
        material->SetTexture(textureA, whiteTexture);
        material->SetColor(textureAColor, c);
        material->SetFloat(transitionValue, 0.0f);
    }
}

void CarTuningManager::WindowColorOnComplete(const engine::Color& c) {
    if (engine::Material* material = windowMesh ? windowMesh->material() : nullptr) {
        material->SetTexture(textureA, whiteTexture);
        material->SetColor(textureAColor, c);
        material->SetFloat(transitionValue, 0.0f);
    }
}

void CarTuningManager::CoatingOnComplete(const std::string& t) {
    if (engine::Material* material = bodyMesh ? bodyMesh->material() : nullptr) {
        material->SetTexture(textureA, t);
        material->SetColor(textureAColor, engine::Color::white);
        material->SetFloat(transitionValue, 0.0f);
    }
}

// --- Knock-off and prizes --------------------------------------------------------------------

void CarTuningManager::RemoveRandomPart() {
    const int n = static_cast<int>(carPartList.size());
    if (n <= 0) {
        engine::Debug::Log("NO PART TO REMOVE");
        return;
    }
    const int at = engine::Random::Range(0, n);
    const CarPart part = carPartList[static_cast<size_t>(at)];
    if (!part.partObject) {
        engine::Debug::Log("CAR PART NOT FOUND");
        return;
    }
    ScaleDownObject(*part.partObject);
    KnockOff(*part.partObject);
    switch (part.type) {
        case TuneType::Exhaust:
            exhaustPowerIncrease = 0.0f;
            break;
        case TuneType::Spoiler:
            spoilerPowerIncrease = 0.0f;
            break;
        case TuneType::Engine:
            enginePowerIncrease = 0.0f;
            break;
        case TuneType::Rim:
            rimsPowerIncrease = 0.0f;
            break;
        default:
            break;
    }
    const float old = totalPowerIncrease;
    totalPowerIncrease -= part.powerIncrease;
    powerTextComponent->SetTextAndFly(-part.powerIncrease);
    UpdatePowerText(old);
    carPartList.erase(carPartList.begin() + at);
    // The gates of that kind now offer their whole power again.
    ReEvaluateGates();
}

void CarTuningManager::ScaleDownObject(GameObject& part) {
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

void CarTuningManager::KnockOff(GameObject& part) {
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
        perMetre = {s.x != 0 ? 1 / s.x : 1, s.y != 0 ? 1 / s.y : 1, s.z != 0 ? 1 / s.z : 1};
    }
    const float side = start.x < 0 ? -1.0f : 1.0f;
    Tween::Float(0.0f, kSeconds, kSeconds, [&t, start, turned, perMetre, side, kVelocity](float s) {
        const Vector3 metres{side * kVelocity.x * s, kVelocity.y * s - 0.5f * kGravity * s * s,
                             kVelocity.z * s};
        t.localPosition = start + metres * perMetre;
        t.localRotation = turned * engine::Quat::Euler(-520.0f * s, 0.0f, side * 300.0f * s);
    }).SetTarget(t);
}

void CarTuningManager::AddPower(float tunePower) {
    oldPowerIncrease = totalPowerIncrease;
    totalPowerIncrease += tunePower;
    engine::Debug::Log("8");
    UpdatePowerText(oldPowerIncrease);
    powerTextComponent->SetTextAndFly(tunePower);
}

// --- Power number ----------------------------------------------------------------------------

void CarTuningManager::CalculateInitialCarPower() {
    UpgradeManager* upgrades = Upgrades();
    const float x = upgrades ? upgrades->GetTotalPowerFromUpgrades() : 0.0f;
    // A new car carries the permanent upgrades bought on earlier days into its race.
    if (upgrades) {
        topSpeedIncrease = upgrades->GetCurrenTopSpeedAmount();
        handlingIncrease = upgrades->GetCurrentHandlingAmount();
        accelerationIncrease = upgrades->GetCurrentAccelerationAmount();
    }
    powerIncreaseFromUpgrades = x;
    totalPowerIncrease = x;
    OnUpdatePower(x);
}

void CarTuningManager::UpdateTopSpeed() {
    if (UpgradeManager* upgrades = Upgrades()) topSpeedIncrease = upgrades->GetCurrenTopSpeedAmount();
    totalPowerIncrease += 1.0f;
    OnUpdatePower(totalPowerIncrease);
}

void CarTuningManager::UpdateHandling() {
    if (UpgradeManager* upgrades = Upgrades()) handlingIncrease = upgrades->GetCurrentHandlingAmount();
    totalPowerIncrease += 1.0f;
    OnUpdatePower(totalPowerIncrease);
}

void CarTuningManager::UpdateAcceleration() {
    if (UpgradeManager* upgrades = Upgrades())
        accelerationIncrease = upgrades->GetCurrentAccelerationAmount();
    totalPowerIncrease += 1.0f;
    OnUpdatePower(totalPowerIncrease);
}

float CarTuningManager::GetTotalPowerIncrease() const {
    return spoilerPowerIncrease + enginePowerIncrease + rimsPowerIncrease + exhaustPowerIncrease;
}

void CarTuningManager::UpdatePowerText(float oldPower) {
    if (labelPunch_.IsActive()) labelPunch_.Kill(true);
    labelPunch_ = Tween::PunchScale(powerText->transform(), defaultTextScale, 0.2f, 8, 1.0f);
    // Overlapping changes count side by side; the last to update writes the label.
    Tween::Float(oldPower, totalPowerIncrease, 0.5f, [this](float v) { OnUpdatePower(v); }).SetTarget(*this);
}

void CarTuningManager::OnUpdatePower(float value) {
    powerText->text = engine::FormatNumber(value, "+#;-#;0") + " <sprite index=0>";
}

void CarTuningManager::PlayTuneSound(float value) {
    GameManager* game = GameManager::Instance.Get();
    PlayerController* car = game ? game->currentPlayerController.Get() : nullptr;
    if (value >= 0.0f) {
        PlaySound(GeneralAudioTypes::GateSuccessSound);
        if (car) car->AddEnginePitchOnSuccess();
    } else {
        PlaySound(GeneralAudioTypes::GateFailSound);
        if (car) car->RemoveEnginePitchOnSuccess();
    }
}

// --- Initial fittings ------------------------------------------------------------------------

void CarTuningManager::ReEvaluateGates() {
    if (Level* level = CurrentLevel()) level->ReEvalueteGatePowersAndColors();
}

void CarTuningManager::SetInitialSpoiler() {
    TuneSpoiler(initialSpoiler);
    ReEvaluateGates();
}

void CarTuningManager::SetInitialEngine() {
    TuneEngine(initialEngine);
    ReEvaluateGates();
}

void CarTuningManager::SetInitialExhaust() {
    TuneExhaust(initialExhaust);
    ReEvaluateGates();
}

void CarTuningManager::SetInitialRims() {
    TuneRims(initialRims);
    ReEvaluateGates();
}

void CarTuningManager::SetInitialBodyColor() {
    TuneBodyColor(initialColor);
    ReEvaluateGates();
}

void CarTuningManager::SetInitialWindow() {
    TuneWindowColor(initialWindow);
    ReEvaluateGates();
}

void CarTuningManager::SetInitialCoating() {
    TuneCoating(initialCoating);
    ReEvaluateGates();
}

// --- Shakes ----------------------------------------------------------------------------------

void CarTuningManager::Bounce(Transform& t) {
    Tween::PunchScale(t, engine::Vec3::one * bounceMultiplier, time, vibratoVal, elasticity);
}

void CarTuningManager::PunchBody(const Vector3& punch, float duration) {
    if (bodyPunch_.IsActive()) bodyPunch_.Kill(true);
    bodyPunch_ = Tween::PunchRotation(carBody->transform(), punch, duration, vibratoVal, elasticity);
}

void CarTuningManager::BodySpoilerShake(GameObject& m) {
    Bounce(m.transform());
    PunchBody({-3, 0, 0}, time);
}

void CarTuningManager::BodyEngineShake(GameObject& m) {
    Bounce(m.transform());
    PunchBody({3, 0, 0}, time);
}

void CarTuningManager::BodyExhaustShake(GameObject& m) {
    Transform& t = m.transform();
    if (t.childCount() > 0) {
        for (Transform* child : t.children()) Bounce(*child);
    } else {
        Bounce(t);
    }
    PunchBody({-3, 0, 0}, time);
}

void CarTuningManager::ShakeBodyOnUpgrade() {
    PunchBody({3, 0, 0}, time);
    if (!bodyPunch_.IsActive()) return;
    Transform* body = &carBody->transform();
    bodyPunch_.OnComplete([this, body] { body->SetLocalEulerAngles(initialBodyRotation); });
}

void CarTuningManager::DescribeReferences(engine::ReferenceList& refs) const {
    refs.Required("powerTextComponent", powerTextComponent);
    refs.Required("powerText", powerText);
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
