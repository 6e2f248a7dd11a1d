#pragma once
// What one game tells the history: each answer with the word it was about and
// how long it took, and the game itself when it ends. A game keeps one and
// calls it at its answers; with no history service it does nothing. Times are
// the game's own (scaled) seconds, so a pause does not count as play.
#include <string>
#include <string_view>

namespace nadi {

class Engine;

class PlayRecord {
public:
    // The game starts now, in `scene`.
    void Begin(Engine& engine, std::string_view scene);
    void Answer(Engine& engine, int level, std::string_view word, bool right);
    // Once per game; later calls change nothing.
    void End(Engine& engine, float score);
    // The child left before the game ended (another scene, a new board, the
    // app closed): a game with any answer in it still counts as played.
    void Leave(Engine& engine, float score);
    bool Ended() const { return ended; }
    bool Running() const { return begun && !ended; }

private:
    std::string scene;
    double startedAt = 0;
    double lastAnswerAt = 0;
    int answers = 0;
    bool begun = false;
    bool ended = false;
};

}  // namespace nadi
