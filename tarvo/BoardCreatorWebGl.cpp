/*
 * Runs a board search as a scene component, placing words one at a time over many frames until a
 * board holds them all or time runs out. CreateBoard hands over the inputs, Start prepares them,
 * and each Update advances the working board by a batch of steps. A board that ends, complete or
 * not, is compared with the best so far. Finish then fills the winner's blank cells, delivers it
 * and destroys the node.
 */
#include "tarvo/BoardCreatorWebGl.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Numbers.h"
#include "platform/core/Node.h"

namespace nadi {

BoardCreatorWebGl* BoardCreatorWebGl::CreateBoard(Engine& engine, BoardConfig config,
                                                  OnBoardCompleted onBoardCompleted) {
    Node* node = engine.SceneRoot().AddChild("BoardCreatorWebGl");
    auto* creator = node->AddComponent<BoardCreatorWebGl>();
    // Start sorts and times using these fields, so they must be set before it runs.
    creator->config = std::move(config);
    creator->onBoardCompleted = std::move(onBoardCompleted);
    return creator;
}

void BoardCreatorWebGl::Start() {
    // Longest first, while the board is still empty enough to take long words.
    std::sort(config.words.begin(), config.words.end(),
              [](const std::u16string& a, const std::u16string& b) { return a.size() > b.size(); });
    random.seed(BitsOf(GetEngine().Clock().NowSeconds()) ^ 0x5DEECE66Dull);
    timerStart = GetEngine().Clock().NowSeconds();
}

std::int64_t BoardCreatorWebGl::ElapsedMilliseconds() const {
    return std::int64_t((GetEngine().Clock().NowSeconds() - timerStart) * 1000.0);
}

void BoardCreatorWebGl::Update() {
    // Finish has already given away the board and the callback.
    if (finished) return;
    // The time limit only ends the search between working boards.
    if (!workingBoard && (forceStop || ElapsedMilliseconds() >= config.algoTimeoutInMilliseconds)) {
        Finish();
        return;
    }
    // Steps count words, not boards: if each board fails on its 30th word, a frame covers three
    // boards and ten words of a fourth, which resumes next frame.
    for (int tries = 0; tries < Tries && !forceStop; ++tries) Step();
    if (forceStop) Finish();
}

void BoardCreatorWebGl::Step() {
    if (!workingBoard) {
        workingBoard.emplace(config.rowSize, config.columnSize);
        wordIndex = 0;
    }
    if (wordIndex >= int(config.words.size())) {
        WorkingBoardFinished();  // no words at all
        return;
    }
    const std::u16string& word = config.words[std::size_t(wordIndex)];
    if (word.empty()) {
        Log::Warning(BoardCreator::kEmptyWordWarning);
        NextWord();
        return;
    }
    if (BoardCreator::PlaceWordOnBoard(config, random, *workingBoard, word))
        NextWord();
    else
        WorkingBoardFinished();
}

void BoardCreatorWebGl::NextWord() {
    ++wordIndex;
    if (wordIndex >= int(config.words.size())) WorkingBoardFinished();
}

void BoardCreatorWebGl::WorkingBoardFinished() {
    if (!workingBoard) return;
    // Only a strictly fuller board replaces the best, so on a tie the earlier one stays.
    if (!board || workingBoard->usedWords.size() > board->usedWords.size()) {
        board = std::move(workingBoard);
        if (board->usedWords.size() == config.words.size()) forceStop = true;
    }
    // A moved-from optional still holds a value; without the reset, Step would not begin a fresh
    // board.
    workingBoard.reset();
}

void BoardCreatorWebGl::FillBoard(Board& target) {
    std::u16string candidates;
    for (std::int32_t row = 0; row < target.rowSize; ++row) {
        for (std::int32_t col = 0; col < target.columnSize; ++col) {
            char16_t& cell = target.boardCharacters[row][col];
            if (cell != BlankChar) continue;
            // A space would only leave the cell blank.
            candidates = config.randomCharacters;
            std::erase(candidates, BlankChar);
            for (;;) {
                if (candidates.empty()) {
                    // This variant goes on and leaves the cell blank.
                    Log::Error(BoardCreator::kNoFillCharacterError);
                    break;
                }
                const std::int32_t pick = BoardCreator::RandomIndex(random, std::int32_t(candidates.size()));
                // The check reads the board, so the character goes in first and is blanked again
                // if rejected.
                cell = candidates[std::size_t(pick)];
                if (!BoardCreator::CheckForFilterWord(config, target, {row, col})) break;
                cell = BlankChar;
                // Removes one copy only: a repeated character is likelier to be picked and may be
                // tried again.
                candidates.erase(std::size_t(pick), 1);
            }
        }
    }
}

void BoardCreatorWebGl::Finish() {
    finished = true;
    // Empty if time ran out before any board ended; the callback still runs, with no board.
    std::optional<Board> result = std::move(board);
    board.reset();
    if (result) FillBoard(*result);
    OnBoardCompleted callback = std::move(onBoardCompleted);
    onBoardCompleted = nullptr;
    if (callback) callback(std::move(result));
    GetNode().Destroy();
}

}  // namespace nadi
