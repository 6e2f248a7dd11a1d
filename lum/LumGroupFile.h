#pragma once
// Reads a set of intruder groups ("lum/綜合.tsv"): one group per line, the
// picture names separated by TABs or spaces, '#' starts a comment. A parent
// changes the levels by editing the file, not the code.
#include <string>
#include <string_view>
#include <vector>

#include "lum/LumImageGroup.h"

namespace nadi {

class IResources;

class LumGroupFile {
public:
    using Names = std::vector<std::string>;

    // Parses the text of a group file. Broken names and groups with fewer
    // than two pictures are skipped with a warning that names `source` and
    // the line.
    static std::vector<Names> Parse(std::string_view text, std::string_view source);
    // The groups of "lum/<set>.tsv" with their pictures "Images/<name>". A
    // missing file logs an error and gives no groups; a missing picture is
    // left out with a warning, and so is a group that keeps fewer than two.
    static std::vector<LumImageGroup::ImageGroup> Load(IResources& resources, std::string_view set);
    static std::string PathOf(std::string_view set) { return "lum/" + std::string(set) + ".tsv"; }
};

}  // namespace nadi
