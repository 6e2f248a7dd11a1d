/*
 * Turns the program's arguments and environment into plain values and opens nothing itself. The
 * parser walks the arguments once, left to right, filling a local set of options through small
 * strict readers for numbers and sizes. The first problem ends the walk with a message and no
 * options, so a caller never sees a half-filled set. Rules that involve two options wait until the
 * walk is over, which makes their order on the command line irrelevant. The environment is read
 * through a function the caller passes in, so the data folder and language choices depend on
 * nothing else.
 */
#include "app/program/CommandLine.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "platform/core/Numbers.h"
#include "platform/services/IDownload.h"

namespace nadi {

namespace {
// The whole text must be digits: from_chars stops at the first other character, so "12x" fails
// because the end is not reached. "4294967296" fails as out of range for 32 bits.
bool ParseSeed(std::string_view s, std::uint32_t& out) {
    if (s.empty() || s.front() == '-' || s.front() == '+') return false;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// "WIDTHxHEIGHT", each from 64 to 8192 pixels.
bool ParseWindowSize(std::string_view s, int& width, int& height) {
    // Splits at the first 'x': "360x640" gives "360" and "640". In "360x640x2" the second part is
    // "640x2", which is refused because its number ends before the text does.
    const size_t x = s.find('x');
    if (x == s.npos) return false;
    const auto number = [](std::string_view part, int& out) {
        const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), out);
        return !part.empty() && ec == std::errc() && end == part.data() + part.size() && out >= 64 &&
               out <= 8192;
    };
    // The width may already be written when the height is refused, so the outputs count only when
    // this returns true.
    return number(s.substr(0, x), width) && number(s.substr(x + 1), height);
}

bool ParseSeconds(const std::string& s, double& out) {
    if (s.empty()) return false;
    const auto [end, ec] = ReadNumber(s.data(), s.data() + s.size(), out);
    // Up to a day: a typo with extra digits should not run for hours.
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out) && out >= 0 && out <= 86400;
}
}  // namespace

// A repeated option overwrites the earlier value, so the last one wins.
CommandLineResult CommandLine::Parse(const std::vector<std::string>& args) {
    CommandLine o;
    auto fail = [](std::string message) { return CommandLineResult{std::nullopt, std::move(message)}; };
    for (size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::optional<std::string> inlineValue;  // --name=value
        if (arg.rfind("--", 0) == 0) {
            // Only the first '=' splits, so `--data-dir=a=b` names the folder "a=b". The argument
            // is then cut back to the bare name, which the comparisons below and the error
            // messages use.
            if (const size_t eq = arg.find('='); eq != std::string::npos) {
                inlineValue = arg.substr(eq + 1);
                arg.resize(eq);
            }
        }
        auto value = [&](std::string& out) -> bool {
            if (inlineValue) {
                out = *inlineValue;
                return true;
            }
            if (i + 1 >= args.size()) return false;
            // Advancing the loop's own index keeps the value from being read again as an option.
            // The next argument is taken whatever it looks like, so `--seed -1` reaches ParseSeed
            // and gets the message about the range.
            out = args[++i];
            return true;
        };
        // An empty answer: the flag is set.
        auto flag = [&](bool& out) -> std::string {
            // Without this, `--mute=0` would switch the sound off.
            if (inlineValue) return "option " + arg + " takes no value (try --help)";
            out = true;
            return {};
        };
        std::string flagError;
        std::string v;
        if (arg == "--help" || arg == "-h")
            flagError = flag(o.help);
        else if (arg == "--version")
            flagError = flag(o.version);
        else if (arg == "--list-scenes")
            flagError = flag(o.listScenes);
        else if (arg == "--fullscreen")
            flagError = flag(o.fullscreen);
        else if (arg == "--mute")
            flagError = flag(o.mute);
        else if (arg == "--control")
            flagError = flag(o.control);
        else if (arg == "--log-frames")
            flagError = flag(o.logFrames);
        else if (arg == "--verbose")
            flagError = flag(o.verbose);
        else if (arg == "--scene") {
            // `--scene=` counts as a value that is present but empty, hence the second test.
            if (!value(v) || v.empty()) return fail("--scene needs a scene name (see --list-scenes)");
            o.scene = v;
        } else if (arg == "--seed") {
            // Read into a local first, so that the option stays unset unless a seed was given:
            // App::Seed draws a random one when it is unset, and `--seed 0` is a real seed.
            std::uint32_t seed = 0;
            if (!value(v)) return fail("--seed needs a number");
            if (!ParseSeed(v, seed))
                return fail("--seed needs a whole number from 0 to 4294967295, not '" + v + "'");
            o.seed = seed;
        } else if (arg == "--data-dir") {
            if (!value(v) || v.empty()) return fail("--data-dir needs a folder");
            o.dataDir = v;
        } else if (arg == "--screenshot") {
            if (!value(v) || v.empty()) return fail("--screenshot needs a file name");
            o.screenshot = v;
        } else if (arg == "--after") {
            if (!value(v)) return fail("--after needs a number of seconds");
            if (!ParseSeconds(v, o.after))
                return fail("--after needs seconds from 0 to 86400, not '" + v + "'");
            // Remembered apart from the number, because a given time can equal the default and the
            // check after the loop has to tell the two apart.
            o.afterGiven = true;
        } else if (arg == "--questions-url") {
            if (!value(v) || v.empty()) return fail("--questions-url needs a web address");
            if (!IDownload::IsWebAddress(v))
                return fail("--questions-url needs an http:// or https:// address, not '" + v + "'");
            o.questionsUrl = v;
        } else if (arg == "--ads") {
            if (!value(v)) return fail("--ads needs none or simulated");
            if (v != "none" && v != "simulated")
                return fail("--ads needs none or simulated, not '" + v + "'");
            o.ads = v;
        } else if (arg == "--window") {
            if (!value(v)) return fail("--window needs a size such as 360x640");
            // The lower bound also keeps a given width above 0, which App relies on: it takes a
            // width of 0 to mean that no size was asked for.
            if (!ParseWindowSize(v, o.windowWidth, o.windowHeight))
                return fail("--window needs WIDTHxHEIGHT with each from 64 to 8192, not '" + v + "'");
        } else if (arg.rfind("-", 0) == 0) {
            return fail("unknown option " + arg + " (try --help)");
        } else {
            return fail("unexpected argument '" + arg + "' (try --help)");
        }
        // The flag branches only store their message; it is turned into a failure here, once for
        // all of them.
        if (!flagError.empty()) return fail(flagError);
    }
    if (o.afterGiven && o.screenshot.empty()) return fail("--after goes with --screenshot FILE");
    if (o.control && !o.screenshot.empty()) return fail("--control and --screenshot cannot be used together");
    if (o.logFrames && (o.control || !o.screenshot.empty()))
        return fail("--log-frames goes with the window only");
    return {o, {}};
}

// An empty XDG_DATA_HOME fails the test for a leading slash as well, and HOME is tried next. With
// HOME=/home/kid the result is /home/kid/.local/share/nadi.
std::string CommandLine::DefaultDataDir(const std::function<const char*(const char*)>& getenv) {
    // XDG says a relative value is to be ignored.
    if (const char* xdg = getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') return std::string(xdg) + "/nadi";
    if (const char* home = getenv("HOME"); home && home[0] != '\0')
        return std::string(home) + "/.local/share/nadi";
    return ".nadi";  // no home at all (a bare service account): the current folder
}

// Gives the wanted languages, most wanted first, exactly as the environment spells them;
// duplicates stay. LANGUAGE=zh_TW::en with LANG=de_DE.UTF-8 gives zh_TW, en, de_DE.UTF-8. The list
// is empty when none of the variables is set.
std::vector<std::string> CommandLine::WantedLanguages(const std::function<const char*(const char*)>& getenv) {
    std::vector<std::string> wanted;
    if (const char* list = getenv("LANGUAGE"); list && list[0] != '\0') {
        std::string_view rest = list;
        while (!rest.empty()) {
            const std::size_t colon = rest.find(':');
            // A colon at position 0 means an empty entry, which is skipped. With no colon left,
            // substr takes the whole remainder as the last entry.
            if (colon != 0) wanted.emplace_back(rest.substr(0, colon));
            rest = colon == rest.npos ? std::string_view{} : rest.substr(colon + 1);
        }
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = getenv(name); value && value[0] != '\0') {
            wanted.emplace_back(value);
            // Only the first variable that is set and not empty counts, so LC_ALL hides
            // LC_MESSAGES and LANG.
            break;
        }
    }
    return wanted;
}

// The ranges and defaults in this text are written out by hand, so a change to the parsing above
// needs the same change here.
std::string CommandLine::Usage() {
    return "Usage: nadi [options]\n"
           "A picture-and-word learning game for young children, in Traditional Chinese\n"
           "with a spoken zh-TW voice: ten levels and six mini-games.\n"
           "\n"
           "  --help                 show this help and exit\n"
           "  --version              show the version and exit\n"
           "  --scene NAME           start in scene NAME\n"
           "  --list-scenes          list the scenes a player can start and exit\n"
           "  --seed N               seed the game's random numbers (0 to 4294967295)\n"
           "  --data-dir DIR         keep settings and saves in DIR\n"
           "                         (default: $XDG_DATA_HOME/nadi, else ~/.local/share/nadi)\n"
           "  --fullscreen           start in full screen\n"
           "  --window WxH           the window (or --screenshot picture) in pixels, such\n"
           "                         as 360x640; the scene is scaled to fit it\n"
           "  --mute                 no sound\n"
           "  --log-frames           in the window: log once a second how many frames were\n"
           "                         stepped and drawn and where a drawn frame's time went\n"
           "  --verbose              log information lines too (by default only warnings\n"
           "                         and errors reach stderr)\n"
           "  --screenshot FILE      without a window: run the start scene, write a PNG\n"
           "                         of it to FILE and exit\n"
           "  --after SECONDS        with --screenshot: first simulate SECONDS at 60 frames\n"
           "                         a second (default: one frame)\n"
           "  --questions-url URL    the quiz asks the questions of the document at URL\n"
           "                         (http or https; see assets/README.md)\n"
           "  --ads none|simulated   none (the default): no ads at all; simulated: a\n"
           "                         pretend ad network that shows test panels\n"
           "  --control              without a window, read commands from standard input,\n"
           "                         one per line (step, tap, drag, press, release, dump,\n"
           "                         load, scene, pref, setpref, log, screenshot, quit);\n"
           "                         `log` shows the newest 20000 lines, older ones are\n"
           "                         let go, and so are all but the newest 4096 sounds\n";
}

}  // namespace nadi
