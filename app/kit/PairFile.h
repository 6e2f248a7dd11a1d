#pragma once
// Reads a word-pair set of the pair-matching game ("dov/食物的味道.tsv"): one pair
// per line, a word, a TAB and the word it goes with; '#' starts a comment.
// The word-pair scenes build their boards from it, so a parent changes a set
// by editing the file, not the code.
#include <string_view>
#include <vector>

#include "dov/PairTextText.h"

namespace nadi {

class IResources;

class PairFile {
public:
    // Parses the text of a pair file. Broken lines are skipped with a warning
    // that names `source` and the line.
    static std::vector<PairTextText> Parse(std::string_view text, std::string_view source);
    // Reads "dov/<set>.tsv"; a missing file, or a set name that is not a
    // plain file name, logs an error and gives no pairs.
    static std::vector<PairTextText> Read(IResources& resources, std::string_view set);
    // Whether "dov/<set>.tsv" is there to be read (nothing is logged).
    static bool Exists(IResources& resources, std::string_view set);
};

}  // namespace nadi
