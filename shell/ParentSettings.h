#pragma once
// What the parents' corner sets, applied where it matters: the volumes of
// music, game sounds and voice on the mixer's buses, the voice's pace, and
// the extra time of 慢慢玩. The app services apply them at every scene start;
// the corner applies them again as a slider moves.
namespace nadi {

class Engine;
class ISettings;

namespace parents {

inline constexpr float kSlowSpeechRate = 0.7f;
inline constexpr float kRelaxedTimeFactor = 1.5f;

void ApplySoundLevels(Engine& engine);
// 1.5 with 慢慢玩 on, else 1.
float TimeFactor(const ISettings& settings);

}  // namespace parents
}  // namespace nadi
