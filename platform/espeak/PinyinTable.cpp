/*
 * Converts Chinese text into space-separated pinyin syllables with tone numbers, such as "lao3
 * shi1". Two sources feed it: a word table held as a trie, and a character table held as a sorted
 * array with a mainland and a Taiwan reading for each character. ToPinyin and CharacterReadings
 * decode the text to code points, take the longest table word at each position and fall back to
 * single characters. Both sources pass through ToneNumbered, so marked, numbered and unmarked
 * pinyin end up in one form. Character tables are not changed once built, which lets several
 * PinyinTable objects share one; the tables must be loaded before a text is converted.
 */
#include "platform/espeak/PinyinTable.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <tuple>
#include <vector>


#include "platform/core/Log.h"
#include "platform/services/DiskStorage.h"
#include "platform/espeak/Bzip2.h"
#include "platform/services/Zhuyin.h"

namespace nadi {

namespace {

// It is neither a pause nor a silent mark, so in ToPinyin a broken byte is looked up like a
// character and, with no reading, warned about. ToneNumbered rejects a syllable that contains it.
constexpr char32_t kInvalid = 0xFFFD;

struct CodePoint {
    char32_t value;
    std::size_t offset;  // byte offset in the text
};

// Lenient UTF-8: a broken byte becomes U+FFFD and decoding goes on, so one
// bad character in a content file costs only that character.
std::vector<CodePoint> Decode(std::string_view text) {
    // Each lead byte gives its payload bits and the number of bytes to follow, and each of those
    // adds six bits. E7 9A 84 starts as 7, becomes 0x1DA and then 0x7684, which is 的.
    std::vector<CodePoint> out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t cp = 0;
        if (b < 0x80)
            cp = b;
        else if ((b & 0xE0) == 0xC0) {
            extra = 1;
            cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2;
            cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3;
            cp = b & 0x07;
        } else {
            out.push_back({kInvalid, i});
            ++i;
            continue;
        }
        // The last continuation byte is at i + extra, so that index must lie inside the text
        // before any of them is read.
        bool ok = i + std::size_t(extra) < text.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            if ((c & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (c & 0x3F);
        }
        if (!ok) {
            out.push_back({kInvalid, i});
            // Only the lead byte is skipped, so a good character right after it survives: E7 41 42
            // gives U+FFFD, 'A', 'B'. A text cut off after E7 9A gives two U+FFFD, one for each
            // byte.
            ++i;
            continue;
        }
        out.push_back({cp, i});
        i += std::size_t(extra) + 1;
    }
    return out;
}

std::string Encode(char32_t cp) {
    std::string s;
    AppendUtf8(s, cp);
    return s;
}

bool IsAsciiAlnum(char32_t c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Full-width letters and digits (Ｔ恤, ２號) read like their ASCII forms.
char32_t NarrowFullWidth(char32_t c) {
    // The three ranges are the digits, capitals and small letters, all at the same distance from
    // ASCII: Ｔ is U+FF34, and less 0xFEE0 that is 0x54, 'T'. Full-width punctuation is left as it
    // is, which is why IsPause lists both forms.
    if ((c >= 0xFF10 && c <= 0xFF19) || (c >= 0xFF21 && c <= 0xFF3A) || (c >= 0xFF41 && c <= 0xFF5A))
        return c - 0xFEE0;
    return c;
}

// Marks that end a phrase: the voice takes a breath there.
bool IsPause(char32_t c) {
    switch (c) {
        case ',':
        case '.':
        case '!':
        case '?':
        case ';':
        case ':':
        case 0x3001:
        case 0x3002:  // 、。
        case 0xFF0C:
        case 0xFF01:
        case 0xFF1F:
        case 0xFF1B:
        case 0xFF1A:  // ，！？；：
        case 0x2026:  // …
            return true;
        default:
            return false;
    }
}

// Spaces, quotes, brackets and other marks that have no sound of their own.
bool IsSilentMark(char32_t c) {
    // This also covers marks that IsPause accepts, such as ',' and '！', so a caller that cares
    // about pauses has to ask IsPause first, as ToPinyin does.
    if (c < 0x80) return !IsAsciiAlnum(c);
    return (c >= 0x00A0 && c <= 0x00BF) || (c >= 0x2000 && c <= 0x206F) || (c >= 0x3000 && c <= 0x303F) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF0F) || (c >= 0xFF1A && c <= 0xFF20) ||
           (c >= 0xFF3B && c <= 0xFF40) || (c >= 0xFF5B && c <= 0xFF65) || c == 0xFE0F || c == 0x200D;
}

// The tone a precomposed pinyin letter carries, and the plain letter under it.
std::optional<std::pair<char, int>> ToneLetter(char32_t c) {
    struct Entry {
        char32_t marked;
        char base;
        int tone;
    };
    // 'v' stands for ü throughout. Tone 0 means that the letter carries no tone itself, so a
    // combining mark after it can still set one: ê followed by a combining macron reads as e, tone
    // 1.
    static constexpr Entry kTable[] = {
        {0x0101, 'a', 1}, {0x00E1, 'a', 2}, {0x01CE, 'a', 3}, {0x00E0, 'a', 4},
        {0x0113, 'e', 1}, {0x00E9, 'e', 2}, {0x011B, 'e', 3}, {0x00E8, 'e', 4},
        {0x012B, 'i', 1}, {0x00ED, 'i', 2}, {0x01D0, 'i', 3}, {0x00EC, 'i', 4},
        {0x014D, 'o', 1}, {0x00F3, 'o', 2}, {0x01D2, 'o', 3}, {0x00F2, 'o', 4},
        {0x016B, 'u', 1}, {0x00FA, 'u', 2}, {0x01D4, 'u', 3}, {0x00F9, 'u', 4},
        {0x01D6, 'v', 1}, {0x01D8, 'v', 2}, {0x01DA, 'v', 3}, {0x01DC, 'v', 4},
        {0x00FC, 'v', 0},                                      // ü without a mark
        {0x00EA, 'e', 0}, {0x1EBF, 'e', 2}, {0x1EC1, 'e', 4},  // ê (欸)
        {0x1E3F, 'm', 2},                                      // ḿ (呣)
        {0x0144, 'n', 2}, {0x0148, 'n', 3}, {0x01F9, 'n', 4},  // ń ň ǹ (嗯)
    };
    for (const Entry& e : kTable)
        if (e.marked == c) return std::make_pair(e.base, e.tone);
    return std::nullopt;
}

// Returns -1 for anything that is not a tone mark, which lets ToneNumbered go on to test for the
// diaeresis.
int CombiningTone(char32_t c) {
    switch (c) {
        case 0x0304:
            return 1;  // macron
        case 0x0301:
            return 2;  // acute
        case 0x030C:
            return 3;  // caron
        case 0x0300:
            return 4;  // grave
        default:
            return -1;
    }
}

// The parts are views into `s`, so the string behind it must outlive them. Runs of spaces and tabs
// count as one separator and give no empty parts.
std::vector<std::string_view> SplitSpaces(std::string_view s) {
    std::vector<std::string_view> parts;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        std::size_t j = i;
        while (j < s.size() && s[j] != ' ' && s[j] != '\t') ++j;
        if (j > i) parts.push_back(s.substr(i, j - i));
        i = j;
    }
    return parts;
}

// Every syllable numbered, or nullopt if one of them is not pinyin.
std::optional<std::string> NumberSyllables(std::string_view pinyin) {
    // "lǎo shī" becomes "lao3 shi1". One bad syllable rejects the whole text, because a partly
    // read word would be spoken wrongly without any warning.
    std::string out;
    for (std::string_view syllable : SplitSpaces(pinyin)) {
        std::string numbered = PinyinTable::ToneNumbered(syllable);
        if (numbered.empty()) return std::nullopt;
        if (!out.empty()) out += ' ';
        out += numbered;
    }
    // A blank reading counts as a failure too, so LoadWords reports the line instead of storing a
    // silent word.
    if (out.empty()) return std::nullopt;
    return out;
}

// The character table unpacked is about 7 MB; ten times that is no table.
constexpr std::uintmax_t kMaxTableBytes = 64u * 1024u * 1024u;

// An empty result covers every case in which the contents are not available; the callers treat it
// as a missing table.
std::optional<std::string> ReadFile(const std::string& path) { return DiskStorage::ReadFile(path, kMaxTableBytes); }

}  // namespace

// Brings the accepted spellings to lower-case letters plus one digit from 1 to 5: "lǜ" and "lu:4"
// both give "lv4", and "de" gives "de5". An empty result means that the text is not a pinyin
// syllable.
std::string PinyinTable::ToneNumbered(std::string_view syllable) {
    std::string letters;
    int tone = 0;
    for (const CodePoint& cp : Decode(syllable)) {
        const char32_t c = cp.value;
        if (c < 0x80) {
            if (c >= 'A' && c <= 'Z')
                letters += char(c - 'A' + 'a');
            else if ((c >= 'a' && c <= 'z') || (c >= '1' && c <= '5'))
                letters += char(c);
            else if (c == ':' && !letters.empty() && letters.back() == 'u')
                letters.back() = 'v';  // "lu:4"
            else
                return {};
        } else if (auto letter = ToneLetter(c)) {
            letters += letter->first;
            // Letters with tone 0 must not overwrite a tone found earlier in the syllable.
            if (letter->second != 0) tone = letter->second;
        } else if (int t = CombiningTone(c); t > 0) {
            tone = t;
        } else if (c == 0x0308 && !letters.empty() && letters.back() == 'u') {
            letters.back() = 'v';  // u + combining diaeresis
        } else {
            return {};
        }
    }
    if (letters.empty()) return {};
    // A number written in the table wins; it must be the last thing and the only one.
    const std::size_t firstDigit = letters.find_first_of("12345");
    if (firstDigit != std::string::npos) {
        // "ma34" fails because its first digit is not the last character, and a bare "3" fails
        // because no letter stands before it.
        if (firstDigit != letters.size() - 1 || firstDigit == 0) return {};
        return letters;
    }
    // No mark at all is the neutral tone (的 "de").
    letters += char('0' + (tone == 0 ? 5 : tone));
    // `tone` still being 0 means that no mark was seen, which is written as 5.
    return letters;
}

// Returns the number of lines accepted. Bad lines are logged and skipped, so one mistake does not
// cost the rest of the table; a word listed twice counts twice, and its later reading stays.
int PinyinTable::LoadWords(std::string_view tsv, std::string_view sourceName) {
    int taken = 0;
    int lineNumber = 0;
    std::size_t pos = 0;
    // The `<=` is harmless after a final newline, since the extra empty line is skipped. When no
    // newline is left, `pos` becomes size + 1 and the loop ends.
    while (pos <= tsv.size()) {
        std::size_t end = tsv.find('\n', pos);
        if (end == std::string_view::npos) end = tsv.size();
        std::string_view line = tsv.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // The byte order mark has to go before the '#' test and the tab search, or it would hide a
        // comment or become part of the first word.
        if (lineNumber == 1 && line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);
        if (line.empty() || line.front() == '#') continue;
        const std::size_t tab = line.find('\t');
        std::optional<std::string> pinyin;
        std::string_view word;
        if (tab != std::string_view::npos && tab > 0) {
            word = line.substr(0, tab);
            // Everything after the first tab is the reading; a further tab only separates
            // syllables.
            pinyin = NumberSyllables(line.substr(tab + 1));
        }
        if (!pinyin) {
            Log::Warning("[Speech] Line " + std::to_string(lineNumber) + " of " + std::string(sourceName) +
                         " is not word<TAB>pinyin: '" + std::string(line) + "'.");
            continue;
        }
        AddWord(word, *pinyin);
        ++taken;
    }
    return taken;
}

// True means that the file could be read, even if no line in it was accepted.
bool PinyinTable::LoadWordsFile(const std::string& path) {
    const auto text = ReadFile(path);
    if (!text) {
        Log::Warning("[Speech] No pronunciation table at '" + path + "'.");
        return false;
    }
    LoadWords(*text, path);
    return true;
}

namespace {
std::uint64_t EdgeKey(int node, char32_t c) {
    // A code point takes at most 21 bits and the node number sits above them, so two different
    // (node, character) pairs never share a key. Node 1 with 'A' gives 2097152 + 65 = 2097217.
    return (std::uint64_t(unsigned(node)) << 21) | std::uint64_t(c & 0x1FFFFF);
}
}  // namespace

int PinyinTable::Child(int node, char32_t c) const {
    const auto it = edges.find(EdgeKey(node, c));
    return it == edges.end() ? -1 : it->second;
}

int PinyinTable::AddChild(int node, char32_t c) {
    if (const int child = Child(node, c); child >= 0) return child;
    // A node's number is its index in `wordAt`, so the new entry has to be pushed along with it.
    // The -1 says that no word ends at this node yet.
    const int child = int(wordAt.size());
    wordAt.push_back(-1);
    edges.emplace(EdgeKey(node, c), child);
    return child;
}

// Walks from the root, node 0, and creates the nodes that are missing. With "老" and then "老師"
// added to a fresh trie, the second word reuses the node of the first and adds one below it; each
// end node points to its own entry in `readings`.
void PinyinTable::AddWord(std::string_view word, std::string_view pinyin) {
    if (word.empty()) return;
    words.insert_or_assign(std::string(word), std::string(pinyin));
    int node = 0;
    for (const CodePoint& cp : Decode(word)) node = AddChild(node, cp.value);
    if (wordAt[std::size_t(node)] < 0) {
        wordAt[std::size_t(node)] = int(readings.size());
        readings.emplace_back(pinyin);
    } else {
        // The word was known, so its reading is replaced in place and the index held by the node
        // stays right. This is how a later line or a later table overrides an earlier one.
        readings[std::size_t(wordAt[std::size_t(node)])] = std::string(pinyin);
    }
}

// A binary search, so `entries` must be sorted by code point, as Parse leaves them. The view
// returned points into this table and lasts only as long as it does; it is empty for an unknown
// character.
std::string_view PinyinTable::CharacterTable::Find(char32_t c, bool taiwan) const {
    const auto it = std::lower_bound(entries.begin(), entries.end(), c,
                                     [](const Entry& e, char32_t value) { return e.cp < value; });
    if (it == entries.end() || it->cp != c) return {};
    return syllables[taiwan ? it->taiwan : it->mainland];
}

// Builds a new table from the text merged with `base`, which may be null and is only read. `taken`
// counts the lines accepted from the text, not the entries of the result.
std::shared_ptr<const PinyinTable::CharacterTable> PinyinTable::CharacterTable::Parse(
    std::string_view text, const CharacterTable* base, int& taken) {
    auto table = std::make_shared<CharacterTable>();
    std::unordered_map<std::string, std::uint32_t> numbers;
    // Gives each distinct syllable one number, its position in `syllables`, so entries store small
    // indexes instead of strings. The size is read before the push, which makes it the index of
    // the new element.
    auto number = [&](std::string syllable) {
        auto [it, added] = numbers.try_emplace(std::move(syllable), std::uint32_t(table->syllables.size()));
        if (added) table->syllables.push_back(it->first);
        return it->second;
    };
    std::vector<Entry> read;
    taken = 0;
    std::size_t pos = 0;
    static constexpr std::string_view kField = "\tkMandarin\t";
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        if (line.size() < 3 || line.substr(0, 2) != "U+") continue;
        const std::size_t field = line.find(kField);
        if (field == std::string_view::npos) continue;
        char32_t cp = 0;
        // The field starts right after the hex digits, so its position less 2 is their count: one
        // to six are allowed. For "U+4E00" it is 6, which means four digits.
        bool hex = field > 2 && field <= 8;
        for (std::size_t i = 2; hex && i < field; ++i) {
            const char c = line[i];
            // Each digit moves the value up by four bits: "4E00" goes through 4, 0x4E and 0x4E0 to
            // 0x4E00.
            cp <<= 4;
            if (c >= '0' && c <= '9')
                cp |= char32_t(c - '0');
            else if (c >= 'A' && c <= 'F')
                cp |= char32_t(c - 'A' + 10);
            else if (c >= 'a' && c <= 'f')
                cp |= char32_t(c - 'a' + 10);
            else
                hex = false;
        }
        std::string_view values = line.substr(field + kField.size());
        if (!values.empty() && values.back() == '\r') values.remove_suffix(1);
        const auto listed = SplitSpaces(values);
        if (!hex || listed.empty()) continue;
        std::string mainland = ToneNumbered(listed[0]);
        if (mainland.empty()) continue;
        // The second reading, if there is one, is Taiwan's: "qī qí" gives qi1 for the mainland and
        // qi2 for Taiwan. With one reading, or a second that is not pinyin, both use the first.
        std::string taiwan = listed.size() > 1 ? ToneNumbered(listed[1]) : std::string();
        const std::uint32_t m = number(std::move(mainland));
        read.push_back({cp, m, taiwan.empty() ? m : number(std::move(taiwan))});
        ++taken;
    }
    // A character read twice keeps its last line, and a line of the text wins
    // over the base: lines newest first, then the base's, sorted stably, and
    // the first entry of each code point kept.
    std::reverse(read.begin(), read.end());
    // The indexes in the base's entries count in its own `syllables`, so each syllable is looked
    // up there and numbered again for this table.
    if (base)
        for (const Entry& e : base->entries)
            read.push_back({e.cp, number(base->syllables[e.mainland]), number(base->syllables[e.taiwan])});
    // If a character has readings x and then y in the text and z in the base, the order here is y,
    // x, z, and the loop below keeps y. An unstable sort could put any of the three first.
    std::stable_sort(read.begin(), read.end(), [](const Entry& a, const Entry& b) { return a.cp < b.cp; });
    table->entries.reserve(read.size());
    for (const Entry& e : read)
        if (table->entries.empty() || table->entries.back().cp != e.cp) table->entries.push_back(e);
    table->entries.shrink_to_fit();
    table->syllables.shrink_to_fit();
    return table;
}

int PinyinTable::LoadUnihanText(std::string_view text) {
    int taken = 0;
    // The old table serves as the base and is replaced, not edited, because other PinyinTable
    // objects may hold the same one. If no line was taken, the old table stays.
    auto table = CharacterTable::Parse(text, characters.get(), taken);
    if (taken > 0) characters = std::move(table);
    return taken;
}

namespace {

// One copy of a readings file's table for every PinyinTable that reads it,
// as long as one of them holds it; a file changed since is read anew.
struct SharedTables {
    // Size and write time are part of the key, so a file that was replaced under the same path
    // does not match its old table.
    struct Key {
        std::string path;
        std::uintmax_t size = 0;
        std::filesystem::file_time_type written;
        bool operator<(const Key& other) const {
            return std::tie(path, size, written) < std::tie(other.path, other.size, other.written);
        }
    };
    std::mutex mutex;
    // Weak pointers, so the cache alone keeps no table in memory: the last PinyinTable that lets
    // go of one frees it.
    std::map<Key, std::weak_ptr<const PinyinTable::CharacterTable>> tables;

    static SharedTables& Get() {
        static SharedTables shared;
        return shared;
    }
};

}  // namespace

bool PinyinTable::LoadUnihan(const std::string& path) {
    // The error code keeps a failed size or time query from throwing. The file is then still read,
    // but its table is neither taken from the cache nor put into it, since the key is not
    // reliable.
    std::error_code error;
    SharedTables::Key key{path, std::filesystem::file_size(path, error), {}};
    if (!error) key.written = std::filesystem::last_write_time(path, error);
    SharedTables& shared = SharedTables::Get();
    // Held while a file is read: a second reader of the same file waits for
    // the first one's table instead of making its own.
    std::lock_guard lock(shared.mutex);
    // Only an object without characters may adopt a shared table. One that already has some must
    // merge the file into them, which needs the text itself.
    if (!error && !characters) {
        if (auto it = shared.tables.find(key); it != shared.tables.end())
            if (auto table = it->second.lock()) {
                characters = std::move(table);
                return true;
            }
    }
    auto data = ReadFile(path);
    if (!data) {
        Log::Warning("[Speech] No Unihan readings at '" + path + "'; only the pronunciation table is used.");
        return false;
    }
    // Compression is recognised from the data, not from the file name, so a renamed file still
    // works.
    if (IsBzip2(*data)) {
#ifdef NADI_HAVE_BZIP2
        data = Bunzip2(*data);
        if (!data) {
            Log::Warning("[Speech] Unihan readings at '" + path +
                         "' are damaged; only the pronunciation table is used.");
            return false;
        }
#else
        Log::Warning("[Speech] Unihan readings at '" + path +
                     "' are bzip2-compressed and this build cannot unpack them; only the pronunciation table "
                     "is used.");
        return false;
#endif
    }
    // Noted before LoadUnihanText, which sets `characters` and would make the answer false every
    // time.
    const bool alone = !characters;
    if (LoadUnihanText(*data) == 0) {
        Log::Warning("[Speech] No kMandarin readings in '" + path +
                     "'; only the pronunciation table is used.");
        return false;
    }
    // Only a table made of this file alone is the file's to share.
    if (!error && alone) {
        // Drops entries whose tables are gone, so the map does not grow each time a file changes.
        std::erase_if(shared.tables, [](const auto& entry) { return entry.second.expired(); });
        shared.tables[key] = characters;
    }
    return true;
}

// Returns the first candidate that can be opened: the given folder's, then the plain system file,
// then the compressed one. Its contents are not checked here, and an empty string means that none
// was found.
std::string PinyinTable::FindUnihan(const std::string& assetFolder) {
    std::vector<std::string> candidates;
    if (!assetFolder.empty()) candidates.push_back(assetFolder + "/" + kReadingsFile);
    candidates.emplace_back("/usr/share/unicode/Unihan_Readings.txt");
    candidates.emplace_back("/usr/share/unicode/Unihan_Readings.txt.bz2");
    for (const std::string& candidate : candidates)
        if (std::ifstream(candidate).good()) return candidate;
    return {};
}

// Follows the trie from `start` and remembers the last node at which a word ended. With "AB" and
// "ABCD" in the table, the text "ABCE" gets as far as C, finds no way on to E and returns "AB",
// length 2. The callers recognise the absence of a word by a negative reading.
template <class CodePoints>
PinyinTable::WordMatch PinyinTable::LongestWordAt(const CodePoints& text, std::size_t start) const {
    WordMatch match;
    for (std::size_t j = start, node = 0; j < text.size(); ++j) {
        const int next = Child(int(node), text[j].value);
        if (next < 0) break;
        node = std::size_t(next);
        if (wordAt[node] >= 0) {
            match.length = j + 1 - start;
            match.reading = wordAt[node];
        }
    }
    return match;
}

// At each position a table word is tried first, then a run of letters or digits, a pause, a silent
// mark and last the single character. With 老師 in the word table and 好 in the character table,
// "老師，好！" gives "lao3 shi1, hao3". A character without a reading is left out and the rest is still
// converted.
std::string PinyinTable::ToPinyin(std::string_view text) const {
    const std::vector<CodePoint> cps = Decode(text);
    // Warnings quote the start of the text only: a long text with many
    // unreadable characters would otherwise cost its length per warning.
    const std::string_view quoted = text.substr(0, cps.size() > 24 ? cps[24].offset : text.size());
    const std::string ellipsis = quoted.size() < text.size() ? "…" : "";

    std::string out;
    // Remembers a pause until the next token is written, so "？！" gives one comma and a mark at the
    // end of the text gives none.
    bool pause = false;
    auto emit = [&](std::string_view token) {
        if (!out.empty()) out += pause ? ", " : " ";
        pause = false;
        out += token;
    };
    std::set<char32_t> warned;

    std::size_t i = 0;
    while (i < cps.size()) {
        // The trie holds code points as the table wrote them, so Ｔ in the text matches only a
        // table word that is also written with Ｔ; narrowing comes later.
        const WordMatch match = LongestWordAt(cps, i);
        const std::size_t matchedLength = match.length;
        const int reading = match.reading;
        if (reading >= 0) {
            emit(readings[std::size_t(reading)]);
            // At least 1, because words end only at nodes below the root, so the loop always moves
            // on.
            i += matchedLength;
            continue;
        }

        const char32_t c = NarrowFullWidth(cps[i].value);
        if (IsAsciiAlnum(c)) {
            std::string run;
            // The whole run becomes one token, so "２０" is passed on as "20" and not as two
            // separate digits. Table words that would begin inside the run are not looked for.
            while (i < cps.size() && IsAsciiAlnum(NarrowFullWidth(cps[i].value)))
                run += char(NarrowFullWidth(cps[i++].value));
            emit(run);
            continue;
        }
        ++i;
        if (IsPause(c)) {
            // A mark before the first token is ignored, or the output would begin with a comma.
            pause = !out.empty();
            continue;
        }
        if (IsSilentMark(c)) continue;
        if (const std::string_view found =
                characters ? characters->Find(c, taiwanReadings) : std::string_view();
            !found.empty()) {
            emit(found);
            continue;
        }
        // Each character is reported once per call, however often it occurs in the text.
        if (warned.insert(c).second)
            Log::Warning("[Speech] No reading for '" + Encode(c) + "' in '" + std::string(quoted) + ellipsis +
                         "'.");
    }
    return out;
}

std::vector<std::string> PinyinTable::CharacterReadings(std::string_view text) const {
    const std::vector<CodePoint> cps = Decode(text);
    // One slot for each decoded code point, so a caller can pair the result with the characters by
    // index. Letters, marks and characters without a reading keep an empty string, and no warning
    // is logged.
    std::vector<std::string> out(cps.size());
    auto byCharacter = [&](std::size_t k) {
        if (characters) out[k] = std::string(characters->Find(cps[k].value, taiwanReadings));
    };
    std::size_t i = 0;
    while (i < cps.size()) {
        const WordMatch match = LongestWordAt(cps, i);
        const std::size_t matchedLength = match.length;
        const int reading = match.reading;
        if (reading < 0) {
            // Letters and digits outside a table word have no reading of their own here, whereas
            // ToPinyin passes them through.
            if (!IsAsciiAlnum(NarrowFullWidth(cps[i].value))) byCharacter(i);
            ++i;
            continue;
        }
        // The word's syllables go to the characters that are read (not its
        // letters or marks); a table line that does not pair up is read
        // character by character instead of shifting every reading after it.
        const std::vector<std::string_view> syllables = SplitSpaces(readings[std::size_t(reading)]);
        std::vector<std::size_t> readable;
        for (std::size_t k = i; k < i + matchedLength; ++k) {
            const char32_t c = NarrowFullWidth(cps[k].value);
            if (!IsAsciiAlnum(c) && !IsPause(c) && !IsSilentMark(c)) readable.push_back(k);
        }
        // For 老師 with "lao3 shi1" two characters meet two syllables and pair up in order. For "T恤"
        // with "ti4 xu4" only 恤 is readable, so one meets two and 恤 takes its reading from the
        // character table.
        if (readable.size() == syllables.size()) {
            for (std::size_t n = 0; n < readable.size(); ++n) out[readable[n]] = std::string(syllables[n]);
        } else {
            for (std::size_t k : readable) byCharacter(k);
        }
        i += matchedLength;
    }
    return out;
}

}  // namespace nadi
