#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tarvo/Position.h"
#include "tarvo/WordPlacement.h"

namespace nadi {

// A cell that no word and no fill character has taken yet. A finished board has none.
inline constexpr char16_t BlankChar = u' ';

// A puzzle board: rowSize rows of columnSize characters, and the words hidden in it.
class Board {
public:
    Board() = default;
    Board(std::int32_t rows, std::int32_t columns);

    // Back to an all-blank board of the given size with no words. Keeps the
    // memory it already has, so the search can reuse one board per attempt.
    void Reset(std::int32_t rows, std::int32_t columns);

    bool Contains(Position cell) const {
        return cell.row >= 0 && cell.row < rowSize && cell.col >= 0 && cell.col < columnSize;
    }
    char16_t At(Position cell) const { return boardCharacters[cell.row][cell.col]; }
    char16_t& At(Position cell) { return boardCharacters[cell.row][cell.col]; }

    friend bool operator==(const Board&, const Board&) = default;

    std::int32_t rowSize = 0;
    std::int32_t columnSize = 0;
    std::vector<std::u16string> usedWords;        // in placing order
    std::vector<std::u16string> boardCharacters;  // one string of columnSize characters per row
    std::vector<WordPlacement> wordPlacements;    // parallel to usedWords when made
};

}  // namespace nadi
