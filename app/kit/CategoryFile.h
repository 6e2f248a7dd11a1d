#pragma once
// Reads a level's category file ("categories/日常用品.tsv"): one picture per
// line, its name, a TAB and its tone-numbered pinyin; '#' starts a comment.
// The level scenes build their picture lists from it, so a teacher changes a
// level by editing the file, not the code.
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/Assets.h"

namespace nadi {

class IResources;

struct CategoryEntry {
    std::string name;    // the word, and the picture's file name
    std::string pinyin;  // "yi3 zi5"
};

class CategoryFile {
public:
    // Parses the text of a category file. Broken lines are skipped with a
    // warning that names `source` and the line.
    static std::vector<CategoryEntry> Parse(std::string_view text, std::string_view source);
    // Reads "categories/<category>.tsv"; a missing file logs an error and
    // gives no entries.
    static std::vector<CategoryEntry> Read(IResources& resources, std::string_view category);
    // The pictures "Images/<name>" of a category, in the file's order. A
    // missing picture is skipped with a warning.
    static std::vector<Picture> LoadPictures(IResources& resources, std::string_view category);
};

}  // namespace nadi
