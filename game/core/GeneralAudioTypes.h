#pragma once
// The game's one-shot sound kinds; each plays the AudioManager clip of the same name.
namespace game {

enum class GeneralAudioTypes {
    ButtonSound = 0,
    CountdownSound = 1,
    CountdownGoSound = 2,
    GateFailSound = 3,
    GateSuccessSound = 4,
    WallBreakingSound = 5,
    CollectSound = 6,
    EarnMoneySound = 7,
    ModificationSound = 8,
    SpendSound = 9,
    NosHitSound = 10,
    RaceLostSound = 11,
    RaceWonSound = 12,
    SpraySound = 13,
    PhoneRingSound = 14,
};

}  // namespace game
