#include "platform/sdl/FontFinder.h"

#ifdef NADI_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include <array>
#include <utility>

namespace nadi {

namespace {

// Traditional Chinese first; then any face made for CJK text, which still
// carries the Traditional characters (Noto Sans CJK SC does).
constexpr std::array<std::pair<const char*, const char*>, 6> kSearchOrder{{
    {"Noto Sans CJK TC", "zh-tw"},
    {"", "zh-tw"},
    {"", "zh-hk"},
    {"", "zh-cn"},
    {"", "ja"},
    {"", "ko"},
}};

// The strokes children learn to write: a Kai (regular script) face.
constexpr std::array<const char*, 3> kTeachingFamilies{"AR PL UKai TW", "TW-Kai", "AR PL UKai HK"};

}  // namespace

FontFinder::FontFinder() : query(&FontFinder::AskFontconfig) {}
FontFinder::FontFinder(Query q) : query(std::move(q)) {}

std::string FontFinder::MissingFontMessage() {
    return "No Traditional Chinese (or other CJK) font was found through fontconfig, so words cannot be drawn; "
           "install the Debian package fonts-noto-cjk or fonts-arphic-uming "
           "(apt-get install fonts-noto-cjk)";
}

std::string FontFinder::UnreadableFontMessage(const std::string& path) {
    return "The font " + path + " that fontconfig offered cannot be opened, so words cannot be drawn; "
           "install (or reinstall) the Debian package fonts-noto-cjk or fonts-arphic-uming";
}

// The regular and bold searches each start from the top of the list, so the two faces may come
// from different entries.
std::optional<FontFile> FontFinder::FindFace(bool bold) const {
    for (const auto& [family, lang] : kSearchOrder)
        if (auto face = query(FontRequest{family, lang, bold})) return face;
    return std::nullopt;
}

std::optional<FontFile> FontFinder::FindTeachingFace() const {
    for (const char* family : kTeachingFamilies) {
        // fontconfig offers its nearest face for a family it lacks; only a Kai face will do.
        std::optional<FontFile> face = query(FontRequest{family, "zh-tw", false});
        // The test is on the family of the answer, not the one asked for: "Noto Sans CJK TC"
        // offered for "TW-Kai" is passed over, while "AR PL UKai HK" offered for "AR PL UKai TW"
        // is taken.
        if (face && face->family.find("Kai") != std::string::npos) return face;
    }
    return std::nullopt;
}

FontChoice FontFinder::Find() const {
    FontChoice choice;
    choice.regular = FindFace(false);
    if (!choice.regular) {
        choice.error = MissingFontMessage();
        return choice;
    }
    choice.bold = FindFace(true);
    choice.teaching = FindTeachingFace();
    return choice;
}

std::optional<FontFile> FontFinder::AskFontconfig(const FontRequest& request) {
#ifndef NADI_HAVE_FONTCONFIG
    // A build without fontconfig (the browser's) brings its own finder.
    (void)request;
    return std::nullopt;
#else
    if (!FcInit()) return std::nullopt;
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return std::nullopt;
    const auto* lang = reinterpret_cast<const FcChar8*>(request.lang.c_str());
    if (!request.family.empty())
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(request.family.c_str()));
    if (FcLangSet* langs = FcLangSetCreate()) {
        FcLangSetAdd(langs, lang);
        FcPatternAddLangSet(pattern, FC_LANG, langs);
        FcLangSetDestroy(langs);
    }
    FcPatternAddInteger(pattern, FC_WEIGHT, request.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);

    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return std::nullopt;

    // fontconfig always answers with something (DejaVu at worst): only a
    // face that really covers the language will do, and a bold request
    // only takes a face that is bold.
    std::optional<FontFile> face;
    FcLangSet* covered = nullptr;
    FcChar8* file = nullptr;
    FcBool scalable = FcFalse;
    int weight = FC_WEIGHT_REGULAR;
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    FcPatternGetBool(match, FC_SCALABLE, 0, &scalable);
    const bool weightFits = !request.bold || weight >= FC_WEIGHT_DEMIBOLD;
    if (FcPatternGetLangSet(match, FC_LANG, 0, &covered) == FcResultMatch &&
        FcLangSetHasLang(covered, lang) == FcLangEqual && weightFits && scalable &&
        FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
        FontFile found;
        found.path = reinterpret_cast<const char*>(file);
        FcPatternGetInteger(match, FC_INDEX, 0, &found.faceIndex);
        FcChar8* family = nullptr;
        if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch && family)
            found.family = reinterpret_cast<const char*>(family);
        face = std::move(found);
    }
    FcPatternDestroy(match);
    return face;
#endif
}

}  // namespace nadi
