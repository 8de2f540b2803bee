/*
 * Keeps the vibration and sound flags in step in three places: the statics in GameManager, the
 * stored preferences and the toggle sprites. Awake loads them through SetButtons, wires the
 * buttons and hides the object. A click flips the static first, and the sprites and the stored
 * value are then taken from it. Showing and hiding the panel also stops and restarts game time.
 */
#include "game/ui/SettingsPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/prefs/PrefEncoding.h"
#include "engine/prefs/Preferences.h"
#include "engine/services/WebPage.h"
#include "game/core/GameManager.h"
#include "game/ui/AudioManager.h"
#include "game/ui/HapticManager.h"

namespace game {

namespace {

using engine::PrefEncoding;

// A flag that has never been stored starts on, and is stored so.
bool LoadFlag(std::string_view key) {
    // HasKey tells a stored "off" from a flag never stored; reading the flag alone could not show
    // which of the two it is.
    if (engine::Preferences::HasKey(key)) return PrefEncoding::GetFlag(key);
    PrefEncoding::SetFlag(key, true);
    return true;
}

// The icon and the background are independent: a missing icon still lets the background change,
// and a button without an Image of its own is skipped.
void ShowToggle(engine::Button* button, engine::Image* icon, bool on, const std::string& onSprite,
                const std::string& offSprite, const std::string& active, const std::string& deactive) {
    if (icon) icon->sprite = on ? onSprite : offSprite;
    if (!button) return;
    if (auto* background = button->GetComponent<engine::Image>()) background->sprite = on ? active : deactive;
}

}  // namespace

// Looked up at each use, so a manager that is absent gives null and callers just skip the sound.
AudioManager* SettingsPanel::Audio() {
    GameManager* gm = GameManager::Instance.Get();
    return gm ? gm->audioManager.Get() : nullptr;
}

void SettingsPanel::Awake() {
    SetButtons();
    if (vibrationButton) vibrationButton->onClick.AddListener(*this, [this] { OnClickedVibrationButton(); });
    if (audioButton) audioButton->onClick.AddListener(*this, [this] { OnClickedSoundButton(); });
    if (privacyPolicyButton)
        privacyPolicyButton->onClick.AddListener(*this, [this] { engine::WebPage::Open(privacyPolicyUrl); });
    if (backButton) backButton->onClick.AddListener(*this, [this] { HidePanel(); });
    // Comes last, once the flags are loaded and the listeners are in place for the first
    // ShowPanel.
    gameObject().SetActive(false);
}

void SettingsPanel::SetButtons() {
    GameManager::IsVibrationEnabled = LoadFlag(VibrationKey);
    GameManager::IsAudioEnabled = LoadFlag(AudioKey);
    ShowVibrationState();
    ShowAudioState();
    // The argument is the enabled flag itself, true for sound on, here and in
    // OnClickedSoundButton.
    if (AudioManager* audio = Audio()) audio->MuteAudio(GameManager::IsAudioEnabled);
}

void SettingsPanel::ShowVibrationState() {
    ShowToggle(vibrationButton.Get(), vibrationButtonImage.Get(), GameManager::IsVibrationEnabled,
               vibrationOnSprite, vibrationOffSprite, buttonActive, buttonDeactive);
}

void SettingsPanel::ShowAudioState() {
    ShowToggle(audioButton.Get(), audioButtonImage.Get(), GameManager::IsAudioEnabled, audioOnSprite,
               audioOffSprite, buttonActive, buttonDeactive);
}

void SettingsPanel::OnClickedVibrationButton() {
    GameManager::IsVibrationEnabled = !GameManager::IsVibrationEnabled;
    ShowVibrationState();
    PrefEncoding::SetFlag(VibrationKey, GameManager::IsVibrationEnabled);
    // Turned on: the new setting lets this pulse through, as a taste of it.
    if (GameManager::IsVibrationEnabled) HapticManager::Haptic(engine::HapticKind::LightImpact);
}

void SettingsPanel::OnClickedSoundButton() {
    GameManager::IsAudioEnabled = !GameManager::IsAudioEnabled;
    ShowAudioState();
    PrefEncoding::SetFlag(AudioKey, GameManager::IsAudioEnabled);
    // Raised after the flag is flipped and stored, so listeners read the new value, but before the
    // audio manager is told.
    OnAudioSettingChanged.Invoke();
    if (AudioManager* audio = Audio()) audio->MuteAudio(GameManager::IsAudioEnabled);
}

void SettingsPanel::ShowPanel() {
    gameObject().SetActive(true);
    engine::Time::timeScale = 0.0f;
}

void SettingsPanel::HidePanel() {
    gameObject().SetActive(false);
    // Sets 1 outright rather than restoring the scale that was in force before ShowPanel.
    engine::Time::timeScale = 1.0f;
    HapticManager::Haptic(engine::HapticKind::LightImpact);
    if (AudioManager* audio = Audio()) audio->PlaySound(GeneralAudioTypes::ButtonSound);
}

}  // namespace game
