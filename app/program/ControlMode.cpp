/*
 * Reads text commands one line at a time, turns them into input, frames and queries on a simulated
 * game, and writes each answer back as text. Run feeds lines to Execute, which splits off the
 * first word, hands the rest to the matching handler and writes either the collected output with
 * "ok" or one error line. Handlers reach the engine through the harness, and time moves on only
 * through its steps and gestures. Dump and PathOf share Segment, so a printed path names nodes the
 * same way in both. Once the session has ended, further lines are ignored.
 */
#include "app/program/ControlMode.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Numbers.h"
#include "platform/fakes/Harness.h"
#include "platform/services/ISettings.h"
#include "platform/services/InputState.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace nadi {

namespace {
// Returns a view into the caller's text, so that text must outlive the result. The end also loses
// \r and \n, so a line sent with a Windows line ending still matches its command.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

// The words are views into `s` as well. Runs of blanks count as one gap: "A   B " gives "A" and
// "B".
std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        const size_t start = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
        // Trailing blanks leave `start` at the end of the text; without the test they would add an
        // empty word and upset the callers' word counts.
        if (i > start) out.push_back(s.substr(start, i - start));
    }
    return out;
}

// The name a node goes by in a path: NAME, or NAME#k when a sibling shares it.
std::string Segment(const Node& node, const Node& parent) {
    // One pass finds both the node's place among its namesakes and how many there are. For
    // children A, B, A the last one gets index 1 of 2 and becomes "A#1", while B stays plain "B".
    int index = -1, same = 0;
    for (int i = 0; i < parent.ChildCount(); ++i) {
        const Node* c = parent.ChildAt(i);
        if (c->name != node.name) continue;
        if (c == &node) index = same;
        ++same;
    }
    if (same <= 1) return node.name;
    return node.name + "#" + std::to_string(index);
}

std::string ColourText(const Color& c) {
    return ShortestDecimal(c.r) + "," + ShortestDecimal(c.g) + "," + ShortestDecimal(c.b) + "," + ShortestDecimal(c.a);
}

// Where the node sits on the screen, in the scene's reference units: left,
// bottom, width and height of the box around its (maybe turned) rectangle.
std::string RectText(const Node& n) {
    const Rect local = n.LocalRect();
    const Affine2 world = n.WorldMatrix();
    Vec2 lo{0, 0}, hi{0, 0};
    bool first = true;
    // All four corners are needed, because after a turn any of them may be the outermost. A
    // rectangle 2 wide and 1 high, turned by 90 degrees, gives a box 1 wide and 2 high.
    for (Vec2 corner : {local.Min(), Vec2{local.x + local.width, local.y}, local.Max(), Vec2{local.x, local.y + local.height}}) {
        const Vec2 p = world.Apply(corner);
        // The first corner replaces the zeros; otherwise the origin would be counted into every
        // box.
        lo = first ? p : Vec2{std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = first ? p : Vec2{std::max(hi.x, p.x), std::max(hi.y, p.y)};
        first = false;
    }
    return ShortestDecimal(lo.x) + "," + ShortestDecimal(lo.y) + "," + ShortestDecimal(hi.x - lo.x) + "," +
           ShortestDecimal(hi.y - lo.y);
}

// Writes the node's line, then its children depth first in sibling order, each with its own
// segment added to the path. Fields that depend on a component appear only when the node has it,
// so a reader has to look for them by name, not by position.
void DumpNode(const Node& n, const std::string& path, std::ostream& out) {
    out << path << " active=" << (n.ActiveSelf() ? 1 : 0) << " visible=" << (n.ActiveInHierarchy() ? 1 : 0)
        << " components=";
    bool first = true;
    for (const auto& c : n.Components()) {
        out << (first ? "" : ",") << c->TypeName();
        first = false;
    }
    const Text* text = n.Get<Text>();
    const Image* image = n.Get<Image>();
    if (text) out << " text=\"" << ControlMode::Escape(text->text) << "\"";
    if (image && image->picture) out << " picture=" << image->PictureName();
    // At most one colour is printed: the image's wins over the text's when a node has both.
    if (image) out << " colour=" << ColourText(image->color);
    else if (text) out << " colour=" << ColourText(text->color);
    if (image && image->type == Image::Type::Filled) out << " fill=" << ShortestDecimal(image->FillAmount());
    if (const Button* b = n.Get<Button>()) out << " interactable=" << (b->interactable ? 1 : 0);
    if (const Animator* a = n.Get<Animator>()) out << " state=" << a->CurrentState();
    out << " rect=" << RectText(n) << "\n";
    for (int i = 0; i < n.ChildCount(); ++i) {
        const Node& c = *n.ChildAt(i);
        DumpNode(c, path + "/" + Segment(c, n), out);
    }
}

// The whole text must be one finite number: "1.5" passes, while "1.5s", an empty text, infinity
// and NaN do not. The callers' range checks rely on NaN being gone, since it would slip through
// their comparisons.
bool ParseNumber(std::string_view s, double& out) {
    if (s.empty()) return false;
    const auto [end, ec] = ReadNumber(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}
}  // namespace

// The harness and the log are kept by reference and must outlive this object. The screenshot
// function may be empty.
ControlMode::ControlMode(Harness& h, LogCapture& l, Screenshot shot) : harness(h), log(l), screenshot(std::move(shot)) {}

std::string ControlMode::Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // The backslash is escaped too, so that a real line break, written as \n, differs from a
        // backslash followed by n, written as \\n.
        switch (ch) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default: out += ch;
        }
    }
    return out;
}

std::string ControlMode::PathOf(const Node& node) {
    std::string path;
    // Climbs towards the root and puts each segment in front. The topmost node has no parent and
    // is left out, so its own path is empty.
    for (const Node* n = &node; n->Parent(); n = n->Parent()) {
        const std::string seg = Segment(*n, *n->Parent());
        path = path.empty() ? seg : seg + "/" + path;
    }
    return path;
}

std::string ControlMode::Dump(const Engine& engine, const Node* subtree) {
    std::ostringstream out;
    if (subtree) {
        DumpNode(*subtree, PathOf(*subtree), out);
        return out.str();
    }
    // Siblings are numbered under each root separately, so a scene node and a kept node of the
    // same name are both printed without a number.
    for (const Node* root : {&engine.SceneRoot(), &engine.PersistentRoot()})
        for (int i = 0; i < root->ChildCount(); ++i) {
            const Node& top = *root->ChildAt(i);
            DumpNode(top, Segment(top, *root), out);
        }
    return out.str();
}

int ControlMode::Run(std::istream& in, std::ostream& out) {
    std::string line;
    // `ended` is tested before reading, so no line after "quit" is taken from the input.
    while (!ended && std::getline(in, line)) {
        Execute(line, out);
        // A driver on a pipe waits for the answer before it sends the next command; a buffered
        // answer would leave both sides waiting.
        out.flush();
    }
    // The end of the input ends the game as a closed window would.
    if (!harness->QuitRequested()) harness->Quit();
    ended = true;
    return 0;
}

bool ControlMode::Execute(std::string_view line, std::ostream& out) {
    if (ended) return false;
    line = Trim(line);
    if (line.empty()) return true;  // nothing asked, nothing answered
    // Without a blank `space` is npos, and the substr below then takes the whole line as the
    // command.
    const size_t space = line.find_first_of(" \t");
    const std::string_view command = line.substr(0, space);
    const std::string_view args = space == line.npos ? std::string_view() : Trim(line.substr(space + 1));

    // The answer is collected first, so that an error never follows half an output.
    std::ostringstream answer;
    // Stays empty on success; any text here makes the answer an error and drops what was
    // collected.
    std::string error;
    if (command == "step") error = Step(args, answer);
    else if (command == "tap") error = Tap(args, answer);
    else if (command == "drag") error = Drag(args, answer);
    else if (command == "press") error = PressOrRelease(args, true, answer);
    else if (command == "release") error = PressOrRelease(args, false, answer);
    else if (command == "dump") error = DumpCommand(args, answer);
    else if (command == "load") error = Load(args, answer);
    else if (command == "scene") {
        if (!args.empty()) error = "usage: scene";
        else answer << harness->ActiveSceneName() << "\n";
    } else if (command == "pref") error = Pref(args, answer);
    else if (command == "setpref") error = SetPref(args, answer);
    else if (command == "log") error = args.empty() ? LogCommand(answer) : "usage: log";
    else if (command == "screenshot") error = ScreenshotCommand(args, answer);
    else if (command == "quit") {
        if (!args.empty()) error = "usage: quit";
        else harness->Quit();
    } else error = "unknown command: " + std::string(command);

    // When both names mean the same log, clearing it here would throw away the lines the `log`
    // command has yet to print.
    if (&harness.log != &log) harness.log.Clear();  // the harness keeps its own copy; ours is read back
    if (error.empty()) out << answer.str() << "ok\n";
    else out << "error: " << error << "\n";
    // Asked after every command, because the game can also quit by itself during a step. The
    // answer to that command has been written by then.
    if (harness->QuitRequested()) ended = true;
    return !ended;
}

std::string ControlMode::Step(std::string_view args, std::ostream&) {
    double seconds = 0;
    if (!ParseNumber(args, seconds) || seconds < 0 || seconds > kMaxStepSeconds)
        return "step needs seconds from 0 to 3600, not '" + std::string(args) + "'";
    // Rounds to the nearest frame: 0.01 s is 0.6 of a frame and runs one, 0.008 s is 0.48 and runs
    // none. The upper limit of 3600 s makes 216000 frames.
    const long long frames = std::llround(seconds * 60.0);
    for (long long i = 0; i < frames && !harness->QuitRequested(); ++i) harness.Step(Harness::kFrame);
    return {};
}

// `node` may be set even when a reason comes back, as for a hidden node, so callers use it only
// when the result is empty.
std::string ControlMode::VisibleNode(std::string_view path, Node*& node) const {
    node = harness->ResolvePath(path);
    if (!node) return "no such node: " + std::string(path);
    if (!node->ActiveInHierarchy()) return "not visible: " + std::string(path);
    return {};
}

std::string ControlMode::Tap(std::string_view args, std::ostream&) {
    if (args.empty()) return "usage: tap PATH";
    Node* node = nullptr;
    if (std::string e = VisibleNode(args, node); !e.empty()) return e;
    harness.TapAt(node->WorldCenter());
    return {};
}

std::string ControlMode::Drag(std::string_view args, std::ostream&) {
    // Blanks separate the two paths, so a node with a blank in its name cannot be dragged, whereas
    // `tap` takes its whole argument as one path.
    const auto words = Words(args);
    if (words.size() != 2) return "usage: drag PATH1 PATH2";
    Node* from = nullptr;
    Node* to = nullptr;
    // Both ends are checked before the finger goes down, so a bad second path leaves the game
    // untouched.
    if (std::string e = VisibleNode(words[0], from); !e.empty()) return e;
    if (std::string e = VisibleNode(words[1], to); !e.empty()) return e;
    harness.Drag(from->WorldCenter(), to->WorldCenter());
    return {};
}

std::string ControlMode::PressOrRelease(std::string_view args, bool press, std::ostream&) {
    // `key` only serves to check the name; the harness is given the name itself.
    Key key;
    if (args.empty() || !InputState::KeyForName(args, key))
        return "unknown button: '" + std::string(args) + "' (Submit, Cancel, Escape, Left, Right, Up, Down)";
    if (press) harness.Press(args);
    else harness.Release(args);
    return {};
}

std::string ControlMode::DumpCommand(std::string_view args, std::ostream& out) {
    const Node* subtree = nullptr;
    if (!args.empty()) {
        // Unlike `tap`, this accepts a hidden node: its line then says visible=0.
        subtree = harness->ResolvePath(args);
        if (!subtree) return "no such node: " + std::string(args);
    }
    out << Dump(harness.engine(), subtree);
    return {};
}

std::string ControlMode::Load(std::string_view args, std::ostream&) {
    if (args.empty()) return "usage: load SCENE";
    // Asked first, so that a misspelt name gets a different answer from a scene that exists but
    // fails to load.
    if (!harness->HasScene(args)) return "no such scene: " + std::string(args);
    if (!harness->LoadSceneNow(args)) return "could not load " + std::string(args);
    harness.Step();  // as it first appears: started and laid out, so that taps land
    return {};
}

std::string ControlMode::Pref(std::string_view args, std::ostream& out) {
    const auto words = Words(args);
    if (words.size() != 1) return "usage: pref KEY";
    const auto value = harness->Settings().Find(words[0]);
    out << (value ? ShortestDecimal(*value) : std::string("none")) << "\n";
    return {};
}

std::string ControlMode::SetPref(std::string_view args, std::ostream&) {
    const auto words = Words(args);
    if (words.size() != 2) return "usage: setpref KEY VALUE";
    double value = 0;
    // The largest float is about 3.403e38, so anything within this limit stays finite in the cast
    // below.
    if (!ParseNumber(words[1], value) || std::fabs(value) > 3.4e38)
        return "setpref needs a number, not '" + std::string(words[1]) + "'";
    harness->Settings().SetFloat(words[0], float(value));
    return {};
}

std::string ControlMode::LogCommand(std::ostream& out) {
    // Told as an ordinary info line, so a reader of the output needs no second format.
    if (const std::size_t dropped = log.Dropped(); dropped > 0)
        out << "info " << dropped << " older log lines were not kept\n";
    for (const LogLine& l : log.TakeLines()) out << Log::LevelName(l.level) << " " << Escape(l.text) << "\n";
    return {};
}

std::string ControlMode::ScreenshotCommand(std::string_view args, std::ostream&) {
    if (args.empty()) return "usage: screenshot FILE";
    // Tested before the call, because calling an empty std::function throws.
    if (!screenshot) return "screenshots are not available here";
    std::string reason;
    if (!screenshot(harness.engine(), std::string(args), reason)) return "screenshot failed: " + reason;
    return {};
}

}  // namespace nadi
