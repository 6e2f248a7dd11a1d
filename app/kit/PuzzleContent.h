#pragma once
// The hidden-words puzzle's content, read from assets/tarvo/: the categories
// (name and icon picture; the words come from "tarvo/<name>.txt"), the modes,
// the difficulties and the fill characters. Broken lines are skipped with a
// warning naming the file and the line, so a teacher's typo costs one entry,
// never the puzzle.
#include <string>
#include <string_view>
#include <vector>

#include "tarvo/CategoryInfo.h"
#include "tarvo/DifficultyInfo.h"
#include "tarvo/ModeInfo.h"

namespace nadi {

class IResources;

struct PuzzleContent {
    std::vector<ModeInfo> modes;
    std::vector<DifficultyInfo> difficulties;
    std::vector<CategoryInfo> categories;
    std::u16string randomCharacters;

    static std::vector<ModeInfo> ParseModes(std::string_view text, std::string_view source);
    static std::vector<DifficultyInfo> ParseDifficulties(std::string_view text, std::string_view source);
    // Name and icon picture name per line; the icons and word files are loaded by Read.
    static std::vector<std::pair<std::string, std::string>> ParseCategories(std::string_view text,
                                                                            std::string_view source);
    static PuzzleContent Read(IResources& resources);
};

}  // namespace nadi
