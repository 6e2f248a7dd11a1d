// Every text a child is shown is Traditional Chinese from the one message
// catalogue: the test walks every scene a player is shown, with the shipped
// assets and catalogue, and reads every label, shown or waiting to show.
// A label passes when it is numbers and symbols only, the content's own words
// (picture names, questions, puzzle words), or a catalogue form, its
// arguments filled in. It fails on Latin letters or an ASCII "!" anywhere.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "app/SceneRegistry.h"
#include "platform/core/Catalogue.h"
#include "platform/services/AssetResources.h"
#include "platform/ui/Text.h"
#include "tests/RealAssets.h"

using namespace nadi;

namespace {

namespace fs = std::filesystem;

std::vector<char32_t> CodePoints(std::string_view s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
        for (int k = 1; k < n && i + size_t(k) < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + size_t(k)]) & 0x3F);
        out.push_back(cp);
        i += size_t(n);
    }
    return out;
}

bool IsWording(char32_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0x3100 && c <= 0x312F) ||
           (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || c >= 0x20000;
}

bool NumbersAndSymbolsOnly(std::string_view s) {
    for (char32_t c : CodePoints(s))
        if (IsWording(c)) return false;
    return true;
}

std::string Trim(std::string s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// The words of the content files: table fields, XML texts and attribute
// values, picture names, and each single character they use (the puzzle's
// grid shows one a cell).
std::set<std::string> ContentWords(const fs::path& assets) {
    std::set<std::string> words;
    auto add = [&](std::string w) {
        w = Trim(std::move(w));
        if (w.empty()) return;
        for (size_t i = 0; i < w.size();) {
            const auto c = static_cast<unsigned char>(w[i]);
            const size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
            words.insert(w.substr(i, n));
            i += n;
        }
        words.insert(std::move(w));
    };
    for (const auto& entry : fs::recursive_directory_iterator(assets)) {
        if (!entry.is_regular_file()) continue;
        const fs::path& p = entry.path();
        const std::string ext = p.extension().string();
        if (p.parent_path().filename() == "i18n") continue;  // the catalogue is checked on its own
        if (ext == ".svg" || ext == ".png") {
            add(p.stem().string());
            continue;
        }
        if (ext != ".tsv" && ext != ".txt" && ext != ".xml") continue;
        std::ifstream in(p);
        std::stringstream buffer;
        buffer << in.rdbuf();
        const std::string text = buffer.str();
        if (ext == ".xml") {
            for (size_t i = 0; (i = text.find('>', i)) != std::string::npos; ++i) {
                const size_t end = text.find('<', i);
                if (end == std::string::npos) break;
                add(text.substr(i + 1, end - i - 1));
            }
            for (size_t i = 0; (i = text.find('"', i)) != std::string::npos;) {
                const size_t end = text.find('"', i + 1);
                if (end == std::string::npos) break;
                add(text.substr(i + 1, end - i - 1));
                i = end + 1;
            }
            continue;
        }
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            std::istringstream fields(line);
            for (std::string field; std::getline(fields, field, '\t');) add(field);
        }
    }
    return words;
}

// Whether `text` is `form` with each {n} standing for some text.
bool Fills(std::string_view form, std::string_view text) {
    if (form.empty()) return text.empty();
    if (form[0] == '{') {
        const size_t close = form.find('}');
        if (close != std::string_view::npos && close <= 3) {
            const std::string_view rest = form.substr(close + 1);
            for (size_t k = 1; k <= text.size(); ++k)
                if (Fills(rest, text.substr(k))) return true;
            return false;
        }
    }
    return !text.empty() && text[0] == form[0] && Fills(form.substr(1), text.substr(1));
}

std::string PathOf(const Node& node) {
    std::string path = node.name;
    for (const Node* p = node.Parent(); p && p->Parent(); p = p->Parent()) path = p->name + "/" + path;
    return path;
}

struct CatalogueLoaded {
    CatalogueLoaded() { ok = Catalogue::LoadFile(std::string(NADI_TEST_ASSETS) + "/i18n/zh_TW.po"); }
    ~CatalogueLoaded() { Catalogue::Clear(); }
    bool ok = false;
};

TEST(ShownTexts, TheCatalogueShowsOnlyTraditionalChinese) {
    CatalogueLoaded loaded;
    ASSERT_TRUE(loaded.ok);
    ASSERT_FALSE(Catalogue::Entries().empty());
    for (const auto& [key, shown] : Catalogue::Entries()) {
        std::string withoutArguments = shown;
        for (size_t at; (at = withoutArguments.find('{')) != std::string::npos;)
            withoutArguments.erase(at, withoutArguments.find('}', at) - at + 1);
        for (char32_t c : CodePoints(withoutArguments)) {
            EXPECT_FALSE((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '!')
                << key << " -> " << shown;
        }
    }
}

TEST(ShownTexts, EverySceneShowsCatalogueFormsOrContentOnly) {
    CatalogueLoaded loaded;
    ASSERT_TRUE(loaded.ok);
    const std::set<std::string> content = ContentWords(NADI_TEST_ASSETS);
    std::vector<std::string> shownForms;
    for (const auto& [key, shown] : Catalogue::Entries()) shownForms.push_back(shown);

    AssetResources resources(NADI_TEST_ASSETS);
    for (const SceneEntry& scene : AllScenes(resources)) {
        if (!scene.listed) continue;
        Harness h(test::RealAssets());
        RegisterAllScenes(h.engine());
        ASSERT_TRUE(h->LoadSceneNow(scene.name)) << scene.name;
        h.StepSeconds(3, 0.05f);
        std::vector<Text*> labels = h->SceneRoot().GetAllInChildren<Text>(true);
        for (Text* t : h->PersistentRoot().GetAllInChildren<Text>(true)) labels.push_back(t);
        for (Text* label : labels) {
            const std::string& text = label->text;
            // A label hidden on its own (not by its screen) is data the code
            // keeps there until it writes what shows, like the pair game's keys.
            if (!label->GetNode().ActiveSelf()) continue;
            if (text.empty() || NumbersAndSymbolsOnly(text)) continue;
            // A file's place on disk (where a parent drops recordings in) shows as the disk spells it.
            if (label->GetNode().name == "HelpPath") continue;
            const std::string where = scene.name + ": " + PathOf(label->GetNode()) + " \"" + text + "\"";
            bool latin = false;
            for (char32_t c : CodePoints(text)) latin = latin || (c < 0x80 && (IsWording(c) || c == '!'));
            EXPECT_FALSE(latin) << where;
            bool known = content.count(text) > 0;
            for (size_t i = 0; !known && i < shownForms.size(); ++i) known = Fills(shownForms[i], text);
            EXPECT_TRUE(known) << "no catalogue form: " << where;
        }
    }
}

}  // namespace
