// Both scenes played from outside, through the control mode's commands only:
// read the board from `dump`, tap by path, step the time, read the results.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "app/SceneRegistry.h"
#include "app/program/ControlMode.h"
#include "platform/fakes/Harness.h"
#include "tests/RealAssets.h"

using namespace nadi;

namespace {

struct DumpLine {
    std::string path;
    std::string line;
    bool Has(std::string_view s) const { return line.find(s) != std::string::npos; }
    // A plain field such as picture=貓 (up to the next blank).
    std::string Field(std::string_view name) const {
        const size_t at = line.find(" " + std::string(name) + "=");
        if (at == line.npos) return {};
        const size_t begin = at + name.size() + 2;
        return line.substr(begin, line.find(' ', begin) - begin);
    }
    std::string Text() const {
        const size_t at = line.find(" text=\"");
        if (at == line.npos) return {};
        const size_t begin = at + 7;
        return line.substr(begin, line.find('"', begin) - begin);
    }
};

class DovControlMode : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        RegisterAllScenes(h.engine());
        ASSERT_TRUE(h->LoadSceneNow(GetParam()));
        h.Step();
    }
    std::string Run(const std::string& line) {
        std::ostringstream out;
        control.Execute(line, out);
        return out.str();
    }
    std::vector<DumpLine> Dump(const std::string& path) {
        std::istringstream in(Run("dump " + path));
        std::vector<DumpLine> lines;
        for (std::string line; std::getline(in, line) && line != "ok";)
            lines.push_back({line.substr(0, line.find(' ')), line});
        return lines;
    }
    // The buttons of a group that can still be tapped, with the key each is matched by.
    std::map<std::string, std::string> OpenButtons(const std::string& group) {
        const std::string prefix = "GameController/" + group + "/";
        std::map<std::string, std::string> keys;
        std::map<std::string, bool> open;
        for (const DumpLine& d : Dump("GameController/" + group)) {
            const std::string rest = d.path.substr(std::min(d.path.size(), prefix.size()));
            if (d.path.rfind(prefix, 0) != 0) continue;
            const size_t slash = rest.find('/');
            if (slash == rest.npos) {
                open[d.path] = d.Has("active=1") && d.Has("interactable=1");
            } else {
                const std::string button = prefix + rest.substr(0, slash);
                const std::string child = rest.substr(slash + 1);
                // Pictures: the picture's name or the word; words: the key in "Text2".
                if (child == "Image" && d.Has("active=1")) keys[button] = d.Field("picture");
                if (child == "Text" && d.Has("active=1") && !keys.count(button)) keys[button] = d.Text();
                if (child == "Text2" && d.Text() != "Text1" && d.Text() != "Text2") keys[button] = d.Text();
            }
        }
        std::map<std::string, std::string> out;
        for (const auto& [path, isOpen] : open)
            if (isOpen) out[path] = keys[path];
        return out;
    }
    std::string PartnerOf(const std::string& key, bool partner = true) {
        for (const auto& [path, k] : OpenButtons("SecondGroup"))
            if ((k == key) == partner) return path;
        return {};
    }
    std::string Score() {
        for (const DumpLine& d : Dump("ScoreBox"))
            if (d.path.size() >= 9 && d.path.substr(d.path.size() - 9) == "ScoreText") return d.Text();
        return "<none>";
    }

    LogCapture log;
    Harness h{test::RealAssets()};
    ControlMode control{h, log};
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(BothScenes, DovControlMode, ::testing::Values("Nadi_DovPictures", "Nadi_DovWords"));

TEST_P(DovControlMode, MatchWrongPartnerNextBoardAndTimeUp) {
    auto firsts = OpenButtons("FirstGroup");
    ASSERT_EQ(firsts.size(), 4u);
    const auto [first, key] = *firsts.begin();

    // A wrong partner matches nothing.
    EXPECT_EQ(Run("tap " + first), "ok\n");
    EXPECT_EQ(Run("tap " + PartnerOf(key, false)), "ok\n");
    EXPECT_EQ(Run("step 0.5"), "ok\n");
    EXPECT_EQ(Score(), "0");
    EXPECT_EQ(OpenButtons("FirstGroup").size(), 4u);

    // The partner matches and adds the points of one pair.
    EXPECT_EQ(Run("tap " + first), "ok\n");
    EXPECT_EQ(Run("tap " + PartnerOf(key)), "ok\n");
    EXPECT_EQ(Run("step 1"), "ok\n");
    const std::string onePair = Score();
    EXPECT_NE(onePair, "0");
    EXPECT_EQ(OpenButtons("FirstGroup").size(), 3u);

    // The rest of the board, then a board of six pairs.
    for (int i = 0; i < 3; ++i) {
        const auto [next, nextKey] = *OpenButtons("FirstGroup").begin();
        EXPECT_EQ(Run("tap " + next), "ok\n");
        EXPECT_EQ(Run("tap " + PartnerOf(nextKey)), "ok\n");
    }
    EXPECT_EQ(Run("step 1"), "ok\n");
    EXPECT_EQ(OpenButtons("FirstGroup").size(), 6u);
    EXPECT_EQ(OpenButtons("SecondGroup").size(), 6u);

    // Time-up leads to the game-over screen.
    EXPECT_EQ(Run("step 80"), "ok\n");
    bool title = false;
    for (const DumpLine& d : Dump("GameOverCanvas"))
        if (d.path.find("TextTitle") != d.path.npos) title = d.Text() == "遊戲結束" && d.Has("visible=1");
    EXPECT_TRUE(title);
    const std::string pref = Run(std::string("pref ") + GetParam() + "HighScore");
    EXPECT_EQ(pref.substr(0, pref.find('\n')), std::to_string(4 * std::stoi(onePair)));
}
