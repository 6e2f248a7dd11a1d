#pragma once
// Every key the game keeps in the stored settings, in one place: what the
// games write, the menus read, and a parent may change by hand.
#include <string>
#include <string_view>

namespace nadi::keys {

// The sound switch's state, 1 on and 0 off. Only a switch that is fully on
// lets the games speak.
inline constexpr const char* kSoundVolume = "SoundVolume";

// The parents' corner. Volumes of the three kinds of sound, 0..1, default 1;
// they scale what plays and leave "SoundVolume" (the switch) as it is.
inline constexpr const char* kMusicVolume = "MusicVolume";
inline constexpr const char* kEffectsVolume = "EffectsVolume";
inline constexpr const char* kVoiceVolume = "VoiceVolume";
// 注音 beside the words being taught: 1 shown (the default), 0 hidden.
inline constexpr const char* kShowZhuyin = "ShowZhuyin";
// 1: the voice speaks slowly; 0 (the default) at its own pace.
inline constexpr const char* kSlowSpeech = "SlowSpeech";
// 慢慢玩: 1 gives the timed games half as much time again; 0 (the default) their own.
inline constexpr const char* kRelaxedTime = "RelaxedTime";

// A scene's best score is stored under the scene's name followed by this.
inline constexpr const char* kHighScoreSuffix = "HighScore";
inline std::string HighScore(std::string_view scene) { return std::string(scene) + kHighScoreSuffix; }
// The best score of the portrait game, shown on the menu's high-score label.
inline constexpr const char* kVerticalGameHighScore = "Nadi_GameVerticalHighScore";

// Ad units: settings with defaults, never literals in game code.
inline constexpr const char* kInterstitialUnit = "AdUnitInterstitial";
inline constexpr const char* kInterstitialUnitDefault = "nadi-interstitial";
inline constexpr const char* kTestInterstitialUnit = "AdUnitInterstitialTest";
inline constexpr const char* kTestInterstitialUnitDefault = "nadi-interstitial-test";
inline constexpr const char* kBannerUnit = "AdUnitBanner";
inline constexpr const char* kBannerUnitDefault = "nadi-banner";

}  // namespace nadi::keys
