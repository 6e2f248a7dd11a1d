#pragma once
// 誰要玩？: with more than one child, the game starts by asking who plays.
namespace nadi {

inline constexpr const char* kWhoPlaysScene = "Nadi_WhoPlays";

}  // namespace nadi
