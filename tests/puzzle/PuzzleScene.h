#pragma once
// The real "Nadi_Puzzle" scene on fake services and the real content, with a
// save file written beforehand when a test needs one.
#include <chrono>
#include <string>
#include <thread>

#include "app/SceneRegistry.h"
#include "platform/fakes/Harness.h"
#include "tarvo/SaveFile.h"
#include "tarvo/TarvoController.h"
#include "tarvo/UIScreenController.h"
#include "tests/RealAssets.h"

namespace nadi::testing {

using nadi::test::RealAssets;

struct PuzzleScene {
    Harness h{RealAssets()};

    PuzzleScene() { RegisterAllScenes(h.engine()); }
    explicit PuzzleScene(const SaveFile::Contents& save) : PuzzleScene() {
        h.storage->files[SaveFile::FileName] = SaveFile::Write(save);
    }
    // Loads the scene and runs its first frame.
    PuzzleScene& Load() {
        h->LoadSceneNow("Nadi_Puzzle");
        h.Step();
        return *this;
    }

    TarvoController& Controller() { return *TarvoController::Instance(h.engine()); }
    UIScreenController& Screens() { return *UIScreenController::Instance(h.engine()); }
    Node* At(const std::string& path) { return h->ResolvePath(path); }
    // Tweens run on the engine's clock, which the frames move.
    void Wait(double seconds) { h.StepSeconds(seconds); }

    // Frames until the worker's board arrives, giving it the processor in between.
    template <class Done>
    bool StepUntil(Done done) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < giveUp) {
            if (done()) return true;
            std::this_thread::yield();
            h.Step();
        }
        return done();
    }
};

inline constexpr const char* kMain = "Pages/MainScreen/screen_content/";
inline constexpr const char* kGame = "Pages/GameScreen/screen_content/";

// A 6 x 6 board of the animals with two words: 老虎 along the top row and
// 兔子 down the first column from row 1.
inline Board TwoAnimals() {
    Board board(6, 6);
    board.boardCharacters = {u"老虎的的的的", u"兔的的的的的", u"子的的的的的",
                             u"的的的的的的", u"的的的的的的", u"的的的的的的"};
    board.usedWords = {u"老虎", u"兔子"};
    board.wordPlacements = {{u"老虎", {0, 0}, 0, 1}, {u"兔子", {1, 0}, 1, 0}};
    return board;
}

// A board in play with 老虎 found: mode 1 (timed), the first difficulty and category.
inline SaveFile::Contents TimedGameInPlay(float timeLeft) {
    SaveFile::Contents save;
    save.selectedModeIndex = 1;
    save.activeModeIndex = 1;
    save.activeDifficultyIndex = 0;
    save.activeCategoryIndex = 0;
    save.activeBoardState = BoardState::BoardActive;
    save.timeLeft = timeLeft;
    save.foundWords = {u"老虎"};
    save.activeBoard = TwoAnimals();
    return save;
}

}  // namespace nadi::testing
