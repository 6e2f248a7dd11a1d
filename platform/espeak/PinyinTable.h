#pragma once
// Turns Chinese text into tone-numbered pinyin ("蘋果" -> "ping2 guo3") for
// espeak-ng's Mandarin pinyin voice, which cannot read most Traditional
// characters itself. The content's own word table wins (it knows the
// Taiwanese readings and the words whose characters read differently
// together); single characters fall back to Unicode's Unihan readings.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace nadi {

class PinyinTable {
public:
    // Unihan gives a second kMandarin reading where Taiwan's usual reading
    // differs from the mainland's; the game speaks zh-TW, so that is the default.
    void SetTaiwanReadings(bool taiwan) { taiwanReadings = taiwan; }

    // "word<TAB>pinyin" lines; '#' starts a comment line. Returns the number of
    // words taken; broken lines are skipped with a warning naming sourceName.
    int LoadWords(std::string_view tsv, std::string_view sourceName);
    bool LoadWordsFile(const std::string& path);
    void AddWord(std::string_view word, std::string_view pinyin);

    // Unihan_Readings.txt, plain or bzip2-compressed (as Debian ships it).
    // Tables that read the same unchanged file share one copy of it (the
    // voice and the 注音 beside the words both read it).
    bool LoadUnihan(const std::string& path);
    // Unihan readings in the text form of the file, for content made in memory.
    int LoadUnihanText(std::string_view text);
    // The game's readings table: in the asset folder when one is given (an
    // installed game), else the one this build made, else unicode-data's own
    // file where that package is installed; empty if none is there.
    static std::string FindUnihan(const std::string& assetFolder = {});
    static constexpr const char* kReadingsFile = "mandarin_readings.tsv";

    // Space-separated syllables; ASCII letters and digits pass through as
    // they are, punctuation becomes a pause (","). Characters without any
    // reading are left out with a warning. Empty when nothing is sayable.
    std::string ToPinyin(std::string_view text) const;
    // The same readings one code point at a time, for writing them beside
    // each character: a table word's syllables go to its characters in turn
    // (the word read by the character table when they do not pair up), and
    // whatever has no reading gets an empty entry. No warnings.
    std::vector<std::string> CharacterReadings(std::string_view text) const;

    // One syllable with tone marks ("lǜ", "píng", "de") as espeak reads it
    // ("lv4", "ping2", "de5"). Already numbered syllables come back as they are.
    static std::string ToneNumbered(std::string_view syllable);

    std::size_t WordCount() const { return words.size(); }
    std::size_t CharacterCount() const { return characters ? characters->Size() : 0; }
    // Whether the two read their characters from one copy.
    bool SharesCharactersWith(const PinyinTable& other) const {
        return characters && characters == other.characters;
    }

    // The character readings, read-only once made: an entry is a code point
    // and two syllable numbers, and the few thousand distinct syllables are
    // kept once (the Unihan table is some 41 000 characters).
    class CharacterTable {
    public:
        // The reading of c (Taiwan's or the mainland's); empty if none.
        std::string_view Find(char32_t c, bool taiwan) const;
        std::size_t Size() const { return entries.size(); }
        // The text form's kMandarin lines; the characters of `base` that the
        // text does not read again are kept. `taken`: lines read.
        static std::shared_ptr<const CharacterTable> Parse(std::string_view text, const CharacterTable* base,
                                                           int& taken);

    private:
        struct Entry {
            char32_t cp;
            std::uint32_t mainland;
            std::uint32_t taiwan;
        };
        std::vector<Entry> entries;  // by code point
        std::vector<std::string> syllables;
    };

private:
    // The table's words as a trie over code points, so reading a text walks
    // each starting place only as deep as a table word goes along it.
    int Child(int node, char32_t c) const;
    int AddChild(int node, char32_t c);
    // The longest table word that starts at `start` of `text` (code points
    // read through `text[k].value`): its reading's index (or -1) and length.
    struct WordMatch {
        int reading = -1;
        std::size_t length = 0;
    };
    template <class CodePoints>
    WordMatch LongestWordAt(const CodePoints& text, std::size_t start) const;

    std::map<std::string, std::string, std::less<>> words;
    std::unordered_map<std::uint64_t, int> edges;  // (node, code point) -> node
    std::vector<int> wordAt{-1};                   // node -> index into readings, or -1
    std::vector<std::string> readings;
    std::shared_ptr<const CharacterTable> characters;
    bool taiwanReadings = true;
};

}  // namespace nadi
