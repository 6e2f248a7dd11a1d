#pragma once
// The one message catalogue of the game: every text a child is shown has its
// Traditional Chinese form here, under the text the code uses for it (its
// key). Code, logs and stored values keep the keys; only what goes on screen
// passes through Shown. The table is a file of the assets
// (i18n/zh_TW.tsv: key, TAB, shown form; \n for a line break), read once
// when the program starts.
// A key may hold {0}, {1} … where arguments go. Without a loaded table, or
// for a text that has no entry (a picture's name, a question from the
// content), the text shows as it is.
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

namespace nadi {

class Catalogue {
public:
    // Reads key<TAB>shown lines; lines that are not a pair are logged and left
    // out. `source` names the table in the log. Returns the number of entries.
    static int Load(std::string_view table, std::string_view source);
    // Reads the table file of an asset folder; false (logged) when it is missing.
    static bool LoadFile(const std::string& path);
    static void Clear();
    static bool Has(std::string_view key);
    static const std::map<std::string, std::string, std::less<>>& Entries();
};

// The shown form of `key`, or the key itself when it has none.
std::string Shown(std::string_view key);
// The same with {0}, {1} … filled in by `args`, after the lookup.
std::string Shown(std::string_view key, std::initializer_list<std::string_view> args);

}  // namespace nadi
