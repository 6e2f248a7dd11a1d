/*
 * Turns the saved game into JSON text and back. Writing builds a tree of values from the contents;
 * reading parses the text, then passes one Reader through the fields, the board and its word
 * placements. Each step returns false at the first value it can't accept, and Read then returns
 * nothing instead of half-filled contents. The reason reaches the caller through the shared
 * `problem` string. ReadText is the separate step that fetches the text from storage.
 */
#include "tarvo/SaveFile.h"

#include <charconv>
#include <cstdint>
#include <limits>

#include "platform/services/IStorage.h"
#include "tarvo/TextCodec.h"
#include "tarvo/Utilities.h"

namespace nadi {

namespace {

JsonValue Strings(const std::vector<std::u16string>& words) {
    JsonValue::Array out;
    out.reserve(words.size());
    for (const std::u16string& word : words) out.emplace_back(ToUtf8(word));
    return JsonValue(std::move(out));
}

// Letters are stored as numeric UTF-16 units, so 'A' becomes 65 and each row has as many numbers
// as the line has units. ReadBoard relies on that when it compares a row's length with the column
// size.
JsonValue BoardToJson(const Board& board) {
    JsonValue::Array rows;
    for (const std::u16string& line : board.boardCharacters) {
        JsonValue::Array codes;
        for (char16_t ch : line) codes.emplace_back(int(ch));
        rows.emplace_back(std::move(codes));
    }
    JsonValue::Array placements;
    for (const WordPlacement& p : board.wordPlacements) {
        JsonValue::Object placement;
        placement.emplace_back("word", ToUtf8(p.word));
        // Row first, then column: row 3, column 12 is written as "3-12", the form StartText takes
        // apart.
        placement.emplace_back("startingPosition", std::to_string(p.startingPosition.row) + "-" +
                                                       std::to_string(p.startingPosition.col));
        placement.emplace_back("verticalDirection", p.verticalDirection);
        placement.emplace_back("horizontalDirection", p.horizontalDirection);
        placements.emplace_back(std::move(placement));
    }
    JsonValue::Object out;
    out.emplace_back("rowSize", board.rowSize);
    out.emplace_back("columnSize", board.columnSize);
    out.emplace_back("usedWords", Strings(board.usedWords));
    out.emplace_back("boardCharacters", JsonValue(std::move(rows)));
    out.emplace_back("wordPlacements", JsonValue(std::move(placements)));
    return JsonValue(std::move(out));
}

// Reading: each helper says what is wrong, or leaves `problem` empty.
class Reader {
public:
    explicit Reader(std::string& problem_) : problem(problem_) {}

    // Keeps the first message, so a later failure can't replace the original cause. It returns
    // false so that callers can report and leave in one statement.
    bool Fail(std::string message) {
        if (problem.empty()) problem = std::move(message);
        return false;
    }

    // A missing key is accepted as 0; only a value that is present but not whole, or too large or
    // small for an int, fails.
    bool Int(const JsonValue& object, const char* key, int& out) {
        const JsonValue* value = object.Find(key);
        if (!value) {
            out = 0;
            return true;
        }
        const auto whole = value->AsInteger();
        if (!whole || *whole < std::numeric_limits<int>::min() || *whole > std::numeric_limits<int>::max())
            return Fail(std::string("\"") + key + "\" is not a whole number");
        out = int(*whole);
        return true;
    }

    bool Number(const JsonValue& object, const char* key, double& out) {
        const JsonValue* value = object.Find(key);
        if (!value) {
            out = 0;
            return true;
        }
        if (!value->IsNumber()) return Fail(std::string("\"") + key + "\" is not a number");
        out = value->AsDouble();
        return true;
    }

    // A missing array reads as empty.
    bool Array(const JsonValue& object, const char* key, const JsonValue::Array*& out) {
        // Static because `out` still points at it after the call returns. In the other case `out`
        // points into the parsed value, which must outlive its use.
        static const JsonValue::Array empty;
        const JsonValue* value = object.Find(key);
        if (!value) {
            out = &empty;
            return true;
        }
        if (!value->IsArray()) return Fail(std::string("\"") + key + "\" is not an array");
        out = &value->Items();
        return true;
    }

    // Appends to `out` without clearing it, so callers pass an empty list.
    bool Words(const JsonValue& object, const char* key, std::vector<std::u16string>& out) {
        const JsonValue::Array* items = nullptr;
        if (!Array(object, key, items)) return false;
        for (const JsonValue& item : *items) {
            if (!item.IsString()) return Fail(std::string("\"") + key + "\" holds something other than text");
            out.push_back(ToUtf16(item.AsString()));
        }
        return true;
    }

    // Splits at the first dash, so "3-12" gives row 3 and column 12. "-1-2" fails because the part
    // before its first dash is empty. "3--1" does parse, to column -1, and is turned down later by
    // PlacementFits.
    bool StartText(const std::string& text, Position& out) {
        const std::size_t dash = text.find('-');
        if (dash == std::string::npos) return Fail("a starting position is not \"row-column\"");
        const auto number = [](std::string_view part, std::int32_t& value) {
            const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
            // The end check refuses trailing characters: from_chars alone would read "12x" as 12
            // and report no error.
            return !part.empty() && error == std::errc() && end == part.data() + part.size();
        };
        const std::string_view all(text);
        if (!number(all.substr(0, dash), out.row) || !number(all.substr(dash + 1), out.col))
            return Fail("a starting position is not \"row-column\"");
        return true;
    }

    // The sizes come first because the rows, and then the placements, are checked against them. On
    // failure `board` may be partly filled, so the caller must drop it.
    bool ReadBoard(const JsonValue& object, Board& board) {
        int rows = 0, columns = 0;
        if (!Int(object, "rowSize", rows) || !Int(object, "columnSize", columns)) return false;
        if (rows < 0 || columns < 0) return Fail("the board has a negative size");
        board.rowSize = rows;
        board.columnSize = columns;
        if (!Words(object, "usedWords", board.usedWords)) return false;

        const JsonValue::Array* lines = nullptr;
        if (!Array(object, "boardCharacters", lines)) return false;
        // A missing "boardCharacters" reads as no rows and so passes only when the row size is 0.
        if (lines->size() != std::size_t(rows)) return Fail("the board's rows do not match its row size");
        for (const JsonValue& line : *lines) {
            if (!line.IsArray() || line.Items().size() != std::size_t(columns))
                return Fail("a board row does not match the column size");
            std::u16string cells;
            cells.reserve(std::size_t(columns));
            for (const JsonValue& code : line.Items()) {
                const auto unit = code.AsInteger();
                // The range of one char16_t; without the check the cast below would wrap a larger
                // number into a different letter.
                if (!unit || *unit < 0 || *unit > 0xFFFF) return Fail("a board cell is not a character code");
                cells.push_back(char16_t(*unit));
            }
            board.boardCharacters.push_back(std::move(cells));
        }

        const JsonValue::Array* placements = nullptr;
        if (!Array(object, "wordPlacements", placements)) return false;
        for (const JsonValue& item : *placements) {
            if (!item.IsObject()) return Fail("a word placement is not an object");
            WordPlacement placement;
            const JsonValue* word = item.Find("word");
            if (word && !word->IsString()) return Fail("a placed word is not text");
            if (word) placement.word = ToUtf16(word->AsString());
            const JsonValue* start = item.Find("startingPosition");
            if (!start || !start->IsString()) return Fail("a word placement has no starting position");
            if (!StartText(start->AsString(), placement.startingPosition)) return false;
            if (!Int(item, "verticalDirection", placement.verticalDirection) ||
                !Int(item, "horizontalDirection", placement.horizontalDirection))
                return false;
            // Needs all the placement's fields and the board's sizes, so it comes last, just
            // before the placement is kept.
            if (!PlacementFits(board, placement)) return Fail("a word placement leaves the board");
            board.wordPlacements.push_back(std::move(placement));
        }
        return true;
    }

private:
    // A placement that runs off the board would be drawn over cells that do not exist.
    static bool PlacementFits(const Board& board, const WordPlacement& p) {
        // One cell per letter at most in each direction; both being 0 is refused next, since the
        // word would then stay on one cell.
        const auto step = [](int d) { return d >= -1 && d <= 1; };
        if (!step(p.verticalDirection) || !step(p.horizontalDirection)) return false;
        if (p.verticalDirection == 0 && p.horizontalDirection == 0) return false;
        if (p.word.empty()) return false;
        // A word of n letters takes n - 1 steps. Five letters from row 2 going down end at row 2 +
        // 4 = 6, which is off a board of 6 rows (0 to 5). The line is straight, so if both ends
        // are inside, the cells between are too. 64 bits keep a huge starting position from
        // overflowing the sum.
        const std::int64_t last = std::int64_t(p.word.size()) - 1;
        const std::int64_t endRow = p.startingPosition.row + last * p.verticalDirection;
        const std::int64_t endCol = p.startingPosition.col + last * p.horizontalDirection;
        const auto inside = [&](std::int64_t r, std::int64_t c) {
            return r >= 0 && r < board.rowSize && c >= 0 && c < board.columnSize;
        };
        return inside(p.startingPosition.row, p.startingPosition.col) && inside(endRow, endCol);
    }

    // Belongs to the caller and must outlive the Reader.
    std::string& problem;
};

}  // namespace

// The keys must match those in Read exactly: a missing number reads as 0 and a missing list as
// empty, so a key renamed on one side would lose its value without an error.
JsonValue SaveFile::ToJson(const Contents& c) {
    JsonValue::Object out;
    out.emplace_back("SelectedModeIndex", c.selectedModeIndex);
    out.emplace_back("SelectedDifficultyIndex", c.selectedDifficultyIndex);
    out.emplace_back("ActiveModeIndex", c.activeModeIndex);
    out.emplace_back("ActiveDifficultyIndex", c.activeDifficultyIndex);
    out.emplace_back("ActiveCategoryIndex", c.activeCategoryIndex);
    out.emplace_back("ActiveBoardState", int(c.activeBoardState));
    out.emplace_back("ActiveSeqIndex", c.activeSeqIndex);
    out.emplace_back("TimeLeft", c.timeLeft);
    out.emplace_back("LevelsToStartBeforeAd", c.levelsToStartBeforeAd);
    out.emplace_back("FoundWords", Strings(c.foundWords));
    out.emplace_back("ActiveBoard", c.activeBoard ? BoardToJson(*c.activeBoard) : JsonValue("null"));
    return JsonValue(std::move(out));
}

std::string SaveFile::Write(const Contents& contents) {
    return Utilities::ConvertToJsonString(ToJson(contents), false);
}

std::optional<SaveFile::Contents> SaveFile::Read(std::string_view text, std::string& problem) {
    problem.clear();
    std::string parseError;
    const std::optional<JsonValue> root = JsonValue::Parse(text, &parseError);
    if (!root) {
        problem = "not JSON: " + parseError;
        return std::nullopt;
    }
    if (!root->IsObject()) {
        problem = "not a JSON object";
        return std::nullopt;
    }
    Reader read(problem);
    Contents c;
    int state = 0;
    double timeLeft = 0;
    // The chain stops at the first field that fails, and that field's message is already in
    // `problem`.
    const bool ok = read.Int(*root, "SelectedModeIndex", c.selectedModeIndex) &&
                    read.Int(*root, "SelectedDifficultyIndex", c.selectedDifficultyIndex) &&
                    read.Int(*root, "ActiveModeIndex", c.activeModeIndex) &&
                    read.Int(*root, "ActiveDifficultyIndex", c.activeDifficultyIndex) &&
                    read.Int(*root, "ActiveCategoryIndex", c.activeCategoryIndex) &&
                    read.Int(*root, "ActiveBoardState", state) &&
                    read.Int(*root, "ActiveSeqIndex", c.activeSeqIndex) &&
                    read.Number(*root, "TimeLeft", timeLeft) &&
                    read.Int(*root, "LevelsToStartBeforeAd", c.levelsToStartBeforeAd) &&
                    read.Words(*root, "FoundWords", c.foundWords);
    if (!ok) return std::nullopt;
    // Checked before the cast, so the enum never holds a value outside None to TimesUp.
    if (state < int(BoardState::None) || state > int(BoardState::TimesUp)) {
        read.Fail("\"ActiveBoardState\" is not a board state");
        return std::nullopt;
    }
    c.activeBoardState = BoardState(state);
    c.timeLeft = float(timeLeft);

    // No board is written as the text "null"; a JSON null or a missing key means the same.
    const JsonValue* board = root->Find("ActiveBoard");
    // Loaded into a local board and moved over only when complete.
    if (board && board->IsObject()) {
        Board loaded;
        if (!read.ReadBoard(*board, loaded)) return std::nullopt;
        c.activeBoard = std::move(loaded);
    } else if (board && !board->IsNull() && !(board->IsString() && board->AsString() == "null")) {
        read.Fail("\"ActiveBoard\" is neither a board nor \"null\"");
        return std::nullopt;
    }
    return c;
}

std::optional<std::string> SaveFile::ReadText(const IStorage& storage, std::string& problem) {
    const std::optional<std::uintmax_t> size = storage.SizeOf(FileName);
    if (!size) {
        problem = "it could not be read";
        return std::nullopt;
    }
    // The size is checked before reading, so an oversized file is never loaded into memory; one of
    // exactly the limit is still accepted.
    if (*size > kMaxFileBytes) {
        problem = "it is " + std::to_string(*size) + " bytes, more than a save file can be (" +
                  std::to_string(kMaxFileBytes) + ")";
        return std::nullopt;
    }
    std::optional<std::string> text = storage.ReadText(FileName);
    if (!text) problem = "it could not be read";
    return text;
}

}  // namespace nadi
