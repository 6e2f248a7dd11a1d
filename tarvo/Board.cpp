/*
 * Sizes a board and blanks it; a negative size gives no rows or empty rows, while rowSize and
 * columnSize keep the number passed.
 */
#include "tarvo/Board.h"

namespace nadi {

Board::Board(std::int32_t rows, std::int32_t columns) {
    Reset(rows, columns);
}

void Board::Reset(std::int32_t rows, std::int32_t columns) {
    rowSize = rows;
    columnSize = columns;
    usedWords.clear();
    wordPlacements.clear();
    boardCharacters.resize(rows > 0 ? std::size_t(rows) : 0);
    for (std::u16string& line : boardCharacters)
        line.assign(columns > 0 ? std::size_t(columns) : 0, BlankChar);
}

}  // namespace nadi
