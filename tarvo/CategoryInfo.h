#pragma once
#include <string>

#include "platform/services/Assets.h"

namespace nadi {

// One word category, as the scene author configures it.
struct CategoryInfo {
    std::string categoryName;  // also the key of its words; unique
    Picture categoryIcon;
    std::string wordsFile;  // the text of the words file: UTF-8, one word per line
};

}  // namespace nadi
