#pragma once
// The board search without a worker thread, spread over frames, for hosts
// that have no threads. It makes the same kind of boards as BoardCreator but
// gives up on a working board as soon as one word finds no place, and it
// leaves a cell blank when no fill character fits. The puzzle itself always
// uses BoardCreator.
#include <optional>

#include "platform/core/Component.h"
#include "tarvo/Board.h"
#include "tarvo/BoardConfig.h"
#include "tarvo/BoardCreator.h"

namespace nadi {

class Engine;

class BoardCreatorWebGl : public Component {
    NADI_COMPONENT(BoardCreatorWebGl)
public:
    // Word steps per frame.
    static constexpr int Tries = 100;

    // Makes a scene node "BoardCreatorWebGl" that carries the search.
    static BoardCreatorWebGl* CreateBoard(Engine& engine, BoardConfig config,
                                          OnBoardCompleted onBoardCompleted);

    void Start() override;
    void Update() override;

    BoardConfig config;
    OnBoardCompleted onBoardCompleted;
    std::optional<Board> board;  // the best so far
    BoardRandom random;
    double timerStart = 0;              // seconds on the engine clock
    std::optional<Board> workingBoard;  // the board under construction
    int wordIndex = 0;
    bool forceStop = false;

private:
    void Step();
    void NextWord();
    void WorkingBoardFinished();
    void Finish();
    void FillBoard(Board& target);
    std::int64_t ElapsedMilliseconds() const;

    bool finished = false;
};

}  // namespace nadi
