#pragma once
// The parents' corner (家長專區), reached from the level menu through the
// parents' gate: the volumes, 注音, the voice's pace, 慢慢玩, what the child
// has played and which words they miss, starting over and bringing a backup back.
#include <string>
#include <vector>

namespace nadi {

class Engine;

inline constexpr const char* kParentsScene = "Nadi_Parents";

// What a scene is called on the progress page: "第3關 水果", "問答" …
std::string ProgressNameOf(Engine& engine, const std::string& scene);
// Clears the child's progress: the high scores, the puzzle's board and the
// history, each first kept as a dated backup in the data folder. False when
// something could not be kept (and then that part is left as it was).
bool StartOver(Engine& engine);
// The stamps of the backups 重新開始 kept ("20270104-224000", in UTC), newest first.
std::vector<std::string> BackupStamps(Engine& engine);
// Brings back the backup of `stamp` (high scores, the puzzle's board, the
// history), keeping what is there now as a backup first.
bool RestoreBackup(Engine& engine, const std::string& stamp);

}  // namespace nadi
