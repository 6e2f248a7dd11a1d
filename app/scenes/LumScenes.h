#pragma once
// The pick-the-intruder scene, built on a set of intruder groups
// ("assets/lum/<set>.tsv"), so that a level scene can play it with its own
// category's groups.
#include <string_view>

namespace nadi {

class Node;

// The default set: look-alike pictures of every kind.
inline constexpr std::string_view kLumDefaultSet = "綜合";

void BuildLumScene(Node& root, std::string_view groupSet);

}  // namespace nadi
