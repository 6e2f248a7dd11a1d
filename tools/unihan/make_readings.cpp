// SPDX-License-Identifier: GPL-3.0-or-later
// Cuts the Mandarin readings out of Unicode's Unihan_Readings.txt (plain or
// bzip2-compressed, as Debian's unicode-data ships it) into the game's own
// small table, so that the 37 MB package is needed to build the game only.
// The lines are kept exactly as Unihan writes them ("U+860B<TAB>kMandarin<TAB>píng"),
// which is what the speech's reader expects.
//   make_readings INPUT OUTPUT
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/espeak/Bzip2.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_readings Unihan_Readings.txt[.bz2] OUTPUT\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "make_readings: cannot read " << argv[1] << " (Debian: unicode-data)\n";
        return 1;
    }
    std::ostringstream raw;
    raw << in.rdbuf();
    std::string text = std::move(raw).str();
    if (nadi::IsBzip2(text)) {
        auto plain = nadi::Bunzip2(text);
        if (!plain) {
            std::cerr << "make_readings: " << argv[1] << " is damaged\n";
            return 1;
        }
        text = std::move(*plain);
    }

    std::string out = "# Mandarin readings of the Unihan database, Copyright Unicode, Inc.\n"
                      "# Changed: only the kMandarin lines of Unihan_Readings.txt are kept.\n"
                      "# Terms of use: see the copyright file of the game.\n";
    std::size_t kept = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.substr(0, 2) != "U+" || line.find("\tkMandarin\t") == std::string_view::npos) continue;
        out.append(line).push_back('\n');
        ++kept;
    }
    if (kept == 0) {
        std::cerr << "make_readings: no kMandarin readings in " << argv[1] << "\n";
        return 1;
    }
    // Written beside and then renamed, so an interrupted build leaves no half table.
    const std::string target = argv[2];
    const std::string partial = target + ".part";
    {
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        file << out;
        if (!file.flush()) {
            std::cerr << "make_readings: cannot write " << partial << "\n";
            return 1;
        }
    }
    if (std::rename(partial.c_str(), target.c_str()) != 0) {
        std::cerr << "make_readings: cannot write " << target << "\n";
        return 1;
    }
    return 0;
}
