#pragma once
// Builds a hidden-words board from a list of words: a randomised search that
// tries fresh boards until the time limit or until every word is placed, then
// fills the free cells with random characters that spell no filter word.
//
// Search() is synchronous and takes its clock and seed from the caller, so the
// threaded CreateBoard can sit on top of it and tests can repeat a run exactly.
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "tarvo/Board.h"
#include "tarvo/BoardConfig.h"
#include "tarvo/Position.h"

namespace nadi {

class Engine;

// The search's random source: SplitMix64. It passes the usual statistical test
// batteries, costs a few instructions a number and is seeded in one step; a
// Mersenne Twister spent as long seeding and refilling its state as a roomy
// board takes to build. A standard uniform random bit generator.
class BoardRandom {
public:
    using result_type = std::uint64_t;

    explicit BoardRandom(std::uint64_t seedValue = 0) : state(seedValue) {}
    void seed(std::uint64_t seedValue) { state = seedValue; }
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return ~result_type(0); }

    result_type operator()() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

private:
    std::uint64_t state;
};

// Called once on the main thread with the finished board, or with no board
// when generation failed.
using OnBoardCompleted = std::function<void(std::optional<Board>)>;

class BoardCreator {
public:
    // The search's messages; the frame-spread variant logs the same ones.
    static constexpr const char* kEmptyWordWarning = "[Tarvo] One of the words what an empty string.";
    static constexpr const char* kNoFillCharacterError =
        "[Tarvo] A random character could not be placed because all letters in the randomCharacters list "
        "create a word in filterWords.";

    // Filled in by Search for benchmarks and tests; an attempt is one pass of
    // placing the words on a fresh board.
    struct SearchStats {
        std::int64_t attempts = 0;
        std::int64_t elapsedMilliseconds = 0;
    };

    // (row step, column step); the order is part of the board's behaviour.
    static constexpr std::array<std::array<std::int32_t, 2>, 8> Directions{
        {{-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}}};

    // Starts the search on a worker thread (an AsyncTask) and returns at once.
    // The config is handed over; the seed is drawn from the engine's clock,
    // and the time limit runs on that clock too. In a later frame the callback
    // gets the board. If the task's node goes away first (the scene is left),
    // the search is stopped and the callback never runs.
    static void CreateBoard(Engine& engine, BoardConfig config, OnBoardCompleted onBoardCompleted);

    // Sorts config.words longest first, tries boards until every word fits or
    // config.algoTimeoutInMilliseconds has passed on `clock`, and fills the best
    // one. The clock is read once at the start, once before each attempt and
    // once at the end.
    // No board when no attempt was made, when a free cell cannot be filled,
    // when the board size is negative, or when `stopRequested` was set (it is
    // looked at before every attempt, so a stop is never lost to the clock).
    static std::optional<Board> Search(BoardConfig& config, const IClock& clock, std::uint64_t seed,
                                       SearchStats* stats = nullptr,
                                       const std::atomic<bool>* stopRequested = nullptr);

    // The steps of the search. Search itself runs them on a flat copy of the
    // cells with reused buffers; these stand-alone forms copy the board in and
    // out around the same code, so they behave the same and draw the same
    // random numbers.
    static void PlaceWordsOnBoard(const BoardConfig& config, BoardRandom& random, Board& board);
    static bool PlaceWordOnBoard(const BoardConfig& config, BoardRandom& random, Board& board,
                                 const std::u16string& word);
    static std::vector<Position> GetPossibleBoardIndices(const std::vector<std::u16string>& cells,
                                                         char16_t startChar);
    static bool CheckForFilterWord(const BoardConfig& config, const Board& board, Position cell);

    // A uniform integer in [0, n); 0 when n <= 1 (and then nothing is drawn).
    // Every random choice of the search goes through here.
    static std::int32_t RandomIndex(BoardRandom& random, std::int32_t n) {
        if (n <= 1) return 0;
        // Multiply-and-shift with rejection: exactly uniform, no division on
        // the common path, and the same numbers with every standard library.
        const std::uint64_t range = std::uint64_t(n);
        __extension__ typedef unsigned __int128 Wide;  // GCC's and clang's, outside ISO C++
        Wide product = static_cast<Wide>(random()) * range;
        std::uint64_t low = std::uint64_t(product);
        if (low < range) {
            const std::uint64_t threshold = (0 - range) % range;
            while (low < threshold) {
                product = static_cast<Wide>(random()) * range;
                low = std::uint64_t(product);
            }
        }
        return std::int32_t(product >> 64);
    }
};

}  // namespace nadi
