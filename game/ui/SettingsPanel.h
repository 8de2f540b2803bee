#pragma once
// The settings panel: a pause-style panel with vibration and sound toggles, a privacy-policy
// link and a back button. It loads both settings into GameManager's flags when it is created
// (it must be active in the scene at start), then hides itself.
//
// Scene: vibrationButton and audioButton (Buttons with an Image of their own, whose sprite is
// the toggle's background buttonActive or buttonDeactive), vibrationButtonImage and
// audioButtonImage (the icon Images), the four icon sprite names, privacyPolicyButton
// and its privacyPolicyUrl, backButton, buttonActive, buttonDeactive. Sound and the light pulse of the back
// button go through GameManager::Instance's audioManager and HapticManager.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/PlayerPrefKeys.h"

namespace game {

class AudioManager;

class SettingsPanel : public engine::Component {
public:
    static constexpr std::string_view VibrationKey = PlayerPrefKeys::IsVibrationEnabled;
    static constexpr std::string_view AudioKey = PlayerPrefKeys::IsAudioEnabled;

    engine::Ref<engine::Button> vibrationButton;
    engine::Ref<engine::Image> vibrationButtonImage;
    std::string vibrationOnSprite;
    std::string vibrationOffSprite;
    engine::Ref<engine::Button> audioButton;
    engine::Ref<engine::Image> audioButtonImage;
    std::string audioOnSprite;
    std::string audioOffSprite;
    engine::Ref<engine::Button> privacyPolicyButton;
    // The page that button opens (a setting the host hands the game), read at each click.
    std::string privacyPolicyUrl;
    engine::Ref<engine::Button> backButton;
    std::string buttonActive;    // a toggle's background while on
    std::string buttonDeactive;  // and while off

    static inline engine::Signal<> OnAudioSettingChanged;

    void Awake() override;

    // Shows the panel and stops the game (time scale 0).
    void ShowPanel();
    // Hides it, time scale 1, a light pulse and the button sound.
    void HidePanel();

    void SetButtons();
    void OnClickedVibrationButton();
    void OnClickedSoundButton();

private:
    void ShowVibrationState();
    void ShowAudioState();
    static AudioManager* Audio();
};

}  // namespace game
