#pragma once
// The control mode: the game without a window, on simulated time, driven one
// command per line. Every command answers with its output and a line "ok", or
// with one line "error: <reason>" and no change at all.
//
//   step SECONDS          advance round(SECONDS × 60) frames of 1/60 s
//   tap PATH              finger down and up at the node's centre (hit-tested)
//   drag PATH1 PATH2      down at PATH1, moves over several frames, up at PATH2
//   press NAME            a named button or key goes down in the next frame
//   release NAME          ... goes up in the next frame
//   dump [PATH]           the tree (or a subtree), one node per line
//   load SCENE | scene | pref KEY | setpref KEY VALUE | log | screenshot FILE | quit
//
// A scene (the start scene, and each `load`) has had its first frame when the
// next command comes: it has started and its layouts have placed the nodes.
//
// PATH runs from the scene's top by node names; siblings sharing a name are
// NAME#k (k from 0 in sibling order), and a plain NAME is the first of them.
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

namespace nadi {

class Engine;
class Harness;
class LogCapture;
class Node;

class ControlMode {
public:
    // Writes a picture of the current frame to `file`; false with a reason.
    using Screenshot = std::function<bool(Engine& engine, const std::string& file, std::string& error)>;

    ControlMode(Harness& harness, LogCapture& log, Screenshot screenshot = {});

    // Reads and answers commands until "quit", the end of the input or the
    // game quitting by itself; returns the exit status.
    int Run(std::istream& in, std::ostream& out);
    // One command line. False once the session is over.
    bool Execute(std::string_view line, std::ostream& out);
    bool Ended() const { return ended; }

    // The tree below the scene's top and the kept nodes (or below `subtree`),
    // one node per line as `dump` prints it.
    static std::string Dump(const Engine& engine, const Node* subtree = nullptr);
    // A node's path as `dump` prints it, NAME#k wherever siblings share a name.
    static std::string PathOf(const Node& node);
    // Quotes and backslashes escaped, line breaks written as \n: one line always.
    static std::string Escape(std::string_view text);

    // More than this many seconds in one step is surely a typo.
    static constexpr double kMaxStepSeconds = 3600;

private:
    // Each returns an error reason, or empty when done; output goes to `out`.
    std::string Step(std::string_view args, std::ostream& out);
    std::string Tap(std::string_view args, std::ostream& out);
    std::string Drag(std::string_view args, std::ostream& out);
    std::string PressOrRelease(std::string_view args, bool press, std::ostream& out);
    std::string DumpCommand(std::string_view args, std::ostream& out);
    std::string Load(std::string_view args, std::ostream& out);
    std::string Pref(std::string_view args, std::ostream& out);
    std::string SetPref(std::string_view args, std::ostream& out);
    std::string LogCommand(std::ostream& out);
    std::string ScreenshotCommand(std::string_view args, std::ostream& out);
    std::string VisibleNode(std::string_view path, Node*& out) const;

    Harness& harness;
    LogCapture& log;
    Screenshot screenshot;
    bool ended = false;
};

}  // namespace nadi
