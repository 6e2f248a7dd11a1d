#pragma once
// The message catalogue of the game: every text a child is shown is written
// in the code in Traditional Chinese (its key) and looked up here for the
// form to show. Code, logs and stored values keep the keys; only what goes on
// screen passes through Shown. A catalogue is a gettext PO file of the assets
// (i18n/LANGUAGE.po: msgid the key, msgstr the shown form), read once when
// the program starts; which one is a matter of its name, so another language
// is one more file.
// A key may hold {0}, {1} … where arguments go. Without a loaded catalogue, or
// for a text that has no entry (a picture's name, a question from the
// content), or whose msgstr is empty or marked fuzzy, the text shows as it is.
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace nadi {

class Catalogue {
public:
    // Reads the entries of a PO text; an entry that cannot be read is logged
    // with its line and left out. `source` names the file in the log. Returns
    // the number of entries kept.
    static int Load(std::string_view table, std::string_view source);
    // Reads a catalogue file; false (logged) when it is missing or too large.
    static bool LoadFile(const std::string& path);
    static void Clear();
    static bool Has(std::string_view key);
    static const std::map<std::string, std::string, std::less<>>& Entries();
    // The catalogue to read for the languages asked for, in order ("zh_CN.UTF-8",
    // "zh_HK", "zh" …): the first for which `exists` knows i18n/<ll_CC>.po or
    // i18n/<ll>.po, else the game's own, i18n/zh_TW.po.
    template <class Exists>
    static std::string FileFor(const std::vector<std::string>& languages, Exists&& exists);
    static constexpr const char* kOwnCatalogue = "i18n/zh_TW.po";
};

template <class Exists>
std::string Catalogue::FileFor(const std::vector<std::string>& languages, Exists&& exists) {
    for (const std::string& wanted : languages) {
        // "zh_CN.UTF-8@latin" -> "zh_CN", then "zh"; "C" and "POSIX" ask for nothing.
        std::string name = wanted.substr(0, wanted.find_first_of(".@"));
        if (name.empty() || name == "C" || name == "POSIX") continue;
        bool plain = true;
        for (char c : name) plain = plain && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_');
        if (!plain) continue;  // a name is never a path
        for (const std::string& candidate : {name, name.substr(0, name.find('_'))}) {
            const std::string file = "i18n/" + candidate + ".po";
            if (exists(file)) return file;
        }
    }
    return kOwnCatalogue;
}

// The shown form of `key`, or the key itself when it has none.
std::string Shown(std::string_view key);
// The same with {0}, {1} … filled in by `args`, after the lookup.
std::string Shown(std::string_view key, std::initializer_list<std::string_view> args);

}  // namespace nadi
