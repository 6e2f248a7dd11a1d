/*
 * Checks how arguments become options, how a window size is fitted to a screen and how the default
 * data folder is chosen. Parse hands back a result with optional options and an error text; the
 * good cases look inside the options, the bad ones only at the error. Nothing here keeps state
 * between calls: each check passes its whole input as arguments, and the folder lookup gets its
 * environment from a map instead of from the process.
 */
#include "app/program/App.h"
#include "app/program/CommandLine.h"

#include <gtest/gtest.h>

#include <map>

namespace nadi {
namespace {

TEST(CommandLine, GoodCommandLines) {
    // A rejected line is recorded as a failure with Parse's error, and value_or then supplies a
    // default CommandLine, so the checks after it still run instead of throwing on an empty
    // optional.
    auto parse = [](std::vector<std::string> args) {
        auto r = CommandLine::Parse(args);
        EXPECT_TRUE(r.options.has_value()) << r.error;
        return r.options.value_or(CommandLine{});
    };
    // No arguments at all is a valid line, and this pins the default of each option listed below.
    const CommandLine none = parse({});
    EXPECT_FALSE(none.help || none.version || none.listScenes || none.fullscreen || none.mute || none.control);
    EXPECT_EQ(none.scene, "");
    EXPECT_FALSE(none.seed.has_value());
    EXPECT_EQ(none.dataDir, "");
    EXPECT_EQ(none.ads, "none");  // a family's desktop shows no ads unless asked
    EXPECT_EQ(parse({"--ads", "simulated"}).ads, "simulated");

    EXPECT_EQ(parse({"--scene", "Nadi_Demo"}).scene, "Nadi_Demo");
    EXPECT_EQ(parse({"--scene=Nadi_Demo"}).scene, "Nadi_Demo");
    // Seed 0 is a real seed, distinct from the empty optional above. 4294967295 is the largest
    // 32-bit unsigned value; the bad cases below try one more.
    EXPECT_EQ(parse({"--seed", "0"}).seed, 0u);
    EXPECT_EQ(parse({"--seed", "4294967295"}).seed, 4294967295u);
    EXPECT_EQ(parse({"--data-dir", "/tmp/my data"}).dataDir, "/tmp/my data");
    const CommandLine window = parse({"--fullscreen", "--mute", "--log-frames"});
    EXPECT_TRUE(window.fullscreen && window.mute && window.logFrames);
    const CommandLine shot = parse({"--screenshot", "a.png", "--after", "1.5"});
    EXPECT_EQ(shot.screenshot, "a.png");
    EXPECT_DOUBLE_EQ(shot.after, 1.5);
    EXPECT_DOUBLE_EQ(parse({"--after=2", "--screenshot=b.png"}).after, 2.0);  // in any order
    EXPECT_DOUBLE_EQ(parse({"--screenshot", "c.png"}).after, 0.0);
    const CommandLine sized = parse({"--window", "360x640"});
    EXPECT_EQ(sized.windowWidth, 360);
    EXPECT_EQ(sized.windowHeight, 640);
    // A width of 0 stands for no --window given.
    EXPECT_EQ(parse({}).windowWidth, 0);
    const CommandLine control = parse({"--control", "--scene", "Nadi_Demo", "--seed", "7", "--data-dir", "d"});
    EXPECT_TRUE(control.control);
    EXPECT_EQ(control.seed, 7u);
    EXPECT_TRUE(parse({"--help"}).help);
    EXPECT_TRUE(parse({"-h"}).help);
    EXPECT_TRUE(parse({"--version"}).version);
    EXPECT_TRUE(parse({"--list-scenes"}).listScenes);
}

TEST(App, AWindowTallerThanTheScreenShrinksToItKeepingItsShape) {
    using Size = std::pair<int, int>;
    // The limit is nine tenths of the screen: 1080 * 0.9 = 972 high, and 1080 * 972 / 1920 =
    // 546.75 wide, which rounds to 547.
    EXPECT_EQ(App::FitWindow(1080, 1920, 1920, 1080), (Size{547, 972}));   // the puzzle on a full-HD screen
    EXPECT_EQ(App::FitWindow(1280, 720, 1920, 1080), (Size{1280, 720}));   // fits: as it is
    // The same size as the screen does not count as fitting, so both sides shrink to nine tenths:
    // 1152 by 648.
    EXPECT_EQ(App::FitWindow(1280, 720, 1280, 720), (Size{1152, 648}));    // a little room left around it
    EXPECT_EQ(App::FitWindow(1280, 720, 0, 0), (Size{1280, 720}));         // no screen size known
}

TEST(CommandLine, BadCommandLinesGiveOneLineThatNamesTheProblem) {
    // Each entry pairs the arguments with a piece of text the error must contain. That is the
    // option when its value is missing or not allowed, and the value itself when it is malformed
    // or out of range. For --after on its own it is --screenshot, the option that is lacking.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--bogus"}, "--bogus"},
        {{"-x"}, "-x"},
        {{"stray"}, "stray"},
        {{"--scene"}, "--scene"},
        {{"--scene="}, "--scene"},
        {{"--seed"}, "--seed"},
        {{"--seed", "-1"}, "-1"},
        {{"--seed", "4294967296"}, "4294967296"},
        {{"--seed", "12abc"}, "12abc"},
        {{"--seed", "1.5"}, "1.5"},
        {{"--data-dir"}, "--data-dir"},
        {{"--screenshot"}, "--screenshot"},
        {{"--screenshot", "a.png", "--after"}, "--after"},
        {{"--screenshot", "a.png", "--after", "-1"}, "-1"},
        {{"--screenshot", "a.png", "--after", "nan"}, "nan"},
        {{"--screenshot", "a.png", "--after", "inf"}, "inf"},
        {{"--screenshot", "a.png", "--after", "1e9"}, "1e9"},
        {{"--after", "1"}, "--screenshot"},
        {{"--control", "--screenshot", "a.png"}, "--control"},
        {{"--control", "--log-frames"}, "--log-frames"},
        {{"--help=yes"}, "--help"},
        {{"--window"}, "--window"},
        {{"--ads"}, "--ads"},
        {{"--ads", "real"}, "real"},
        {{"--window", "360"}, "360"},
        {{"--window", "10x640"}, "10x640"},
        {{"--window", "360x640x2"}, "360x640x2"},
    };
    for (const auto& [args, mention] : cases) {
        std::string line;
        // The joined arguments only label a failure, so that it shows which entry of the table
        // broke.
        for (const auto& a : args) line += a + " ";
        const auto r = CommandLine::Parse(args);
        EXPECT_FALSE(r.options.has_value()) << line;
        EXPECT_FALSE(r.error.empty()) << line;
        // The error must fit on one line, since the program's own output for a bad option is
        // checked to be a single line.
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << line;
        EXPECT_NE(r.error.find(mention), std::string::npos) << line << "-> " << r.error;
    }
}

TEST(CommandLine, DefaultDataFolderFollowsXdg) {
    using Env = std::map<std::string, std::string>;
    auto folder = [](const Env& env) {
        // The lookup answers like getenv: nullptr for a name that is not set, and an empty string
        // for one set to nothing. The pointers stay valid during the call because the map outlives
        // it.
        return CommandLine::DefaultDataDir([&](const char* name) -> const char* {
            auto it = env.find(name);
            return it == env.end() ? nullptr : it->second.c_str();
        });
    };
    EXPECT_EQ(folder({{"XDG_DATA_HOME", "/x/data"}, {"HOME", "/home/kid"}}), "/x/data/nadi");
    EXPECT_EQ(folder({{"HOME", "/home/kid"}}), "/home/kid/.local/share/nadi");
    // Set but empty counts as not set, so the HOME path is used.
    EXPECT_EQ(folder({{"XDG_DATA_HOME", ""}, {"HOME", "/home/kid"}}), "/home/kid/.local/share/nadi");
    // A relative XDG_DATA_HOME is invalid and ignored.
    EXPECT_EQ(folder({{"XDG_DATA_HOME", "data"}, {"HOME", "/home/kid"}}), "/home/kid/.local/share/nadi");
    // With neither variable there is no absolute base, and the result is a folder relative to the
    // working directory.
    EXPECT_EQ(folder({}), ".nadi");
}

}  // namespace
}  // namespace nadi
