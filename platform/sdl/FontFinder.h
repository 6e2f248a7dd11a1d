#pragma once
// Finds the font the game writes its Traditional Chinese words with, through
// fontconfig: never a path written into the code, so whatever the system has
// installed (Noto Sans CJK TC on Debian) is used.
#include <functional>
#include <optional>
#include <string>

namespace nadi {

// One face of a font file (a .ttc holds several faces; the index picks one).
struct FontFile {
    std::string path;
    int faceIndex = 0;
    std::string family;
};

// What the lookup asks fontconfig for: a family (may be empty), a language
// the font must cover ("zh-tw") and the weight.
struct FontRequest {
    std::string family;
    std::string lang;
    bool bold = false;
};

struct FontChoice {
    std::optional<FontFile> regular;
    std::optional<FontFile> bold;      // empty: the regular face is drawn emboldened
    std::optional<FontFile> teaching;  // the Kai face of the words being taught; empty: the regular face
    std::string error;             // why there is no regular face
};

class FontFinder {
public:
    // One fontconfig question; gives a face that covers the language, or nothing.
    using Query = std::function<std::optional<FontFile>(const FontRequest&)>;

    FontFinder();  // asks fontconfig
    explicit FontFinder(Query query);

    // Traditional Chinese first, then any CJK face; the error names the
    // package to install when nothing fits. The teaching face is a Kai face
    // (AR PL UKai TW, from fonts-arphic-ukai) when one is installed.
    FontChoice Find() const;

    static std::optional<FontFile> AskFontconfig(const FontRequest& request);
    static std::string MissingFontMessage();
    static std::string UnreadableFontMessage(const std::string& path);

private:
    std::optional<FontFile> FindFace(bool bold) const;
    std::optional<FontFile> FindTeachingFace() const;
    Query query;
};

}  // namespace nadi
