#pragma once
// Every key the game keeps in the stored settings, in one place: what the
// games write, the menus read, and a parent may change by hand.
#include <string>
#include <string_view>

namespace nadi::keys {

// The sound switch's state, 1 on and 0 off. Only a switch that is fully on
// lets the games speak.
inline constexpr const char* kSoundVolume = "SoundVolume";

// 顯示注音: 1 shows 注音 beside the words being taught, 0 hides it everywhere.
inline constexpr const char* kShowZhuyin = "ShowZhuyin";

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
