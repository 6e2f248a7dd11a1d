#include "tarvo/BoardCreator.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstddef>
#include <optional>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Numbers.h"
#include "platform/tools/AsyncTask.h"

namespace nadi {

namespace {

constexpr const char* NegativeSizeError = "[Tarvo] The board size cannot be negative.";

// Where character `index` of filter word `word` is `ch`.
struct FilterHit {
    char16_t ch;
    std::int32_t word;
    std::int32_t index;
};

// A board under construction: the cells in one row-major array, and the words
// placed so far. The search reads and writes cells far more often than it makes
// boards, so it works on these and builds a Board only for the one it returns.
struct Grid {
    // A placed word; the string lives in the config (or with the caller) for
    // as long as the grid is in use.
    struct Placed {
        const std::u16string* word;
        Position start;
        std::int32_t rowStep;
        std::int32_t colStep;
    };

    std::int32_t rows = 0;
    std::int32_t columns = 0;
    std::vector<char16_t> cells;
    // Bit i % 64 of entry i / 64 is set while cells[i] is blank, so that the
    // free cells can be counted and found without reading every cell.
    std::vector<std::uint64_t> freeCells;
    std::vector<Placed> placed;  // in placing order

    void Reset(std::int32_t rowCount, std::int32_t columnCount) {
        rows = std::max(rowCount, 0);
        columns = std::max(columnCount, 0);
        const std::size_t size = std::size_t(rows) * std::size_t(columns);
        cells.assign(size, BlankChar);
        freeCells.assign((size + 63) / 64, ~std::uint64_t(0));
        if (size % 64 != 0) freeCells.back() = (std::uint64_t(1) << (size % 64)) - 1;
        placed.clear();
    }
    void Load(const Board& board) {
        Reset(board.rowSize, board.columnSize);
        for (std::int32_t row = 0; row < rows; ++row)
            for (std::int32_t col = 0; col < columns; ++col)
                Put(Index({row, col}), board.boardCharacters[row][col]);
    }
    // Writes the cells back into `board` and appends the words placed here.
    void Store(Board& board) const {
        for (std::int32_t row = 0; row < rows; ++row)
            board.boardCharacters[row].assign(cells.begin() + Index({row, 0}),
                                              cells.begin() + Index({row, 0}) + columns);
        for (const Placed& p : placed) {
            board.wordPlacements.push_back({*p.word, p.start, p.rowStep, p.colStep});
            board.usedWords.push_back(*p.word);
        }
    }

    bool Contains(Position cell) const {
        return cell.row >= 0 && cell.row < rows && cell.col >= 0 && cell.col < columns;
    }
    std::size_t Index(Position cell) const {
        return std::size_t(cell.row) * std::size_t(columns) + std::size_t(cell.col);
    }
    char16_t At(Position cell) const { return cells[Index(cell)]; }

    // Every write to a cell goes through here, to keep freeCells up to date.
    void Put(std::size_t index, char16_t ch) {
        cells[index] = ch;
        const std::uint64_t bit = std::uint64_t(1) << (index % 64);
        if (ch == BlankChar)
            freeCells[index / 64] |= bit;
        else
            freeCells[index / 64] &= ~bit;
    }
    // The cells that hold a character, among the 64 that freeCells[part] covers.
    std::uint64_t FilledCells(std::size_t part) const {
        const std::size_t inside = std::min<std::size_t>(cells.size() - part * 64, 64);
        const std::uint64_t insideMask = inside == 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << inside) - 1;
        return ~freeCells[part] & insideMask;
    }
};

// `word` reads along `outer`, forwards or backwards, and is not `outer` itself.
bool LiesInside(const std::u16string& outer, const std::u16string& word) {
    if (outer == word || word.empty()) return false;
    const std::u16string reversed(outer.rbegin(), outer.rend());
    return outer.find(word) != std::u16string::npos || reversed.find(word) != std::u16string::npos;
}

// Everything one search reuses from attempt to attempt, so that placing a word
// or filling a cell does not touch the heap once the buffers have grown.
struct Scratch {
    std::vector<std::uint64_t> startCells;  // laid out like Grid::freeCells
    std::vector<std::int32_t> candidates;   // cell indices into Grid::cells
    std::vector<std::size_t> written;
    std::u16string fillSource;  // randomCharacters without blanks
    std::u16string fillCandidates;
    // Filter words that can fit on the board, looked up by character. The mask
    // turns away most cells in one test: bit (ch % 64) is set for every
    // character that occurs in some filter word.
    std::vector<FilterHit> filterHits;
    std::uint64_t filterMask = 0;
    // The same for the board's own words, which only the fill looks for: a
    // character it adds that completes one of them spells that word a second
    // time, and the child who found one copy would have the other refused.
    std::vector<FilterHit> wordHits;
    std::uint64_t wordMask = 0;

    // `longestLine` is the board's longer side: a longer filter word can never lie on it.
    void Prepare(const BoardConfig& config, std::int32_t longestLine) {
        Index(config.filterWords, longestLine, filterHits, filterMask);
        // A word inside another board word is spelled wherever that one is; only
        // the others can be kept to one copy.
        std::vector<bool> inside(config.words.size(), false);
        for (std::size_t w = 0; w < config.words.size(); ++w)
            for (const std::u16string& other : config.words)
                if (LiesInside(other, config.words[w])) inside[w] = true;
        Index(config.words, longestLine, wordHits, wordMask, &inside);
        written.reserve(std::size_t(std::max(longestLine, 0)));
        fillSource.clear();
        fillSource.reserve(config.randomCharacters.size());
        for (char16_t ch : config.randomCharacters)
            if (ch != BlankChar && !(ch >= 0xD800 && ch <= 0xDFFF))
                fillSource.push_back(ch);  // no half characters
    }

    // `skip`, when given, marks the words left out.
    static void Index(const std::vector<std::u16string>& words, std::int32_t longestLine,
                      std::vector<FilterHit>& hits, std::uint64_t& mask,
                      const std::vector<bool>* skip = nullptr) {
        hits.clear();
        mask = 0;
        std::size_t characters = 0;
        for (const std::u16string& word : words) characters += word.size();
        hits.reserve(characters);
        for (std::size_t w = 0; w < words.size(); ++w) {
            const std::u16string& word = words[w];
            if (word.size() > std::size_t(std::max(longestLine, 0)) || (skip && (*skip)[w])) continue;
            for (std::size_t i = 0; i < word.size(); ++i) {
                hits.push_back({word[i], std::int32_t(w), std::int32_t(i)});
                mask |= std::uint64_t(1) << (word[i] & 63);
            }
        }
        std::sort(hits.begin(), hits.end(), [](const FilterHit& a, const FilterHit& b) {
            return a.ch != b.ch ? a.ch < b.ch : a.word != b.word ? a.word < b.word : a.index < b.index;
        });
    }
};

// Does `filter` lie on the board with its character `index` on `cell`, in any
// of the eight directions? The cell must hold that character, and must not be
// blank. `Cells` is a Board or a Grid.
template <class Cells>
bool FilterWordThrough(const Cells& board, const std::u16string& filter, std::int32_t index, Position cell) {
    const std::int32_t length = std::int32_t(filter.size());
    for (const auto& direction : BoardCreator::Directions) {
        // Named, not bound: clang 14 cannot capture a structured binding in a lambda.
        const std::int32_t rowStep = direction[0], colStep = direction[1];
        // Character k of the filter word would lie k - index steps away.
        const auto matches = [&](std::int32_t k) {
            const Position at{cell.row + (k - index) * rowStep, cell.col + (k - index) * colStep};
            // A blank never counts as a letter, even for a filter word with a space in it.
            return board.Contains(at) && board.At(at) == filter[k] && filter[k] != BlankChar;
        };
        // Walk out from the cell both ways: nearly every direction fails next to it.
        std::int32_t k = index - 1;
        while (k >= 0 && matches(k)) --k;
        if (k >= 0) continue;
        k = index + 1;
        while (k < length && matches(k)) ++k;
        if (k == length) return true;
    }
    return false;
}

// Does one of `words` lie on the board through `cell`? `hits` and `mask` index them.
bool HasWordThrough(const std::vector<std::u16string>& words, const std::vector<FilterHit>& hits,
                    std::uint64_t mask, const Grid& grid, Position cell) {
    const char16_t ch = grid.At(cell);
    if (ch == BlankChar) return false;
    if ((mask & (std::uint64_t(1) << (ch & 63))) == 0) return false;
    auto hit = std::lower_bound(hits.begin(), hits.end(), ch,
                                [](const FilterHit& h, char16_t c) { return h.ch < c; });
    for (; hit != hits.end() && hit->ch == ch; ++hit)
        if (FilterWordThrough(grid, words[hit->word], hit->index, cell)) return true;
    return false;
}

bool HasFilterWord(const BoardConfig& config, const Grid& grid, Position cell, const Scratch& scratch) {
    return HasWordThrough(config.filterWords, scratch.filterHits, scratch.filterMask, grid, cell);
}

// The cells of one spelling: its first cell, its step and its length.
struct Line {
    Position start;
    std::int32_t rowStep = 0, colStep = 0, length = 0;

    bool SameCells(const Line& o) const {
        if (length != o.length) return false;
        if (length == 1) return start == o.start;  // one cell, whichever way it is read
        if (start == o.start && rowStep == o.rowStep && colStep == o.colStep) return true;
        // The same cells read the other way round (a word that reads the same both ways).
        const Position end{start.row + (length - 1) * rowStep, start.col + (length - 1) * colStep};
        return end == o.start && rowStep == -o.rowStep && colStep == -o.colStep;
    }
};

// Does a board word lie on the board through `cell` anywhere but along
// `placement` (the word being placed there, if any)? Such a spelling is a
// second copy, which the child who found the first would have refused.
bool RepeatsBoardWord(const BoardConfig& config, const Grid& grid, Position cell, const Scratch& scratch,
                      const Line* placement) {
    const char16_t ch = grid.At(cell);
    if (ch == BlankChar || (scratch.wordMask & (std::uint64_t(1) << (ch & 63))) == 0) return false;
    auto hit = std::lower_bound(scratch.wordHits.begin(), scratch.wordHits.end(), ch,
                                [](const FilterHit& h, char16_t c) { return h.ch < c; });
    for (; hit != scratch.wordHits.end() && hit->ch == ch; ++hit) {
        const std::u16string& word = config.words[hit->word];
        const std::int32_t length = std::int32_t(word.size());
        for (const auto& direction : BoardCreator::Directions) {
            const std::int32_t rowStep = direction[0], colStep = direction[1];
            const Position start{cell.row - hit->index * rowStep, cell.col - hit->index * colStep};
            bool spelled = true;
            for (std::int32_t k = 0; k < length && spelled; ++k) {
                const Position at{start.row + k * rowStep, start.col + k * colStep};
                spelled = grid.Contains(at) && grid.At(at) == word[k] && word[k] != BlankChar;
            }
            if (!spelled) continue;
            if (placement && placement->SameCells({start, rowStep, colStep, length})) continue;
            return true;
        }
    }
    return false;
}

// A filled cell is never part of a placement, so a board word through it is a second copy.
bool HasBoardWord(const BoardConfig& config, const Grid& grid, Position cell, const Scratch& scratch) {
    return RepeatsBoardWord(config, grid, cell, scratch, nullptr);
}

// The cells a word beginning with `first` may start on, as bits laid out like
// Grid::freeCells: every free cell and every cell that already holds `first`.
// Only the filled cells are read.
void MarkStarts(const Grid& grid, char16_t first, std::vector<std::uint64_t>& starts) {
    starts = grid.freeCells;
    for (std::size_t part = 0; part < starts.size(); ++part) {
        for (std::uint64_t filled = grid.FilledCells(part); filled != 0; filled &= filled - 1) {
            const int bit = std::countr_zero(filled);
            starts[part] |= std::uint64_t(grid.cells[part * 64 + std::size_t(bit)] == first) << bit;
        }
    }
}

std::int32_t CountBits(const std::vector<std::uint64_t>& bits) {
    std::int32_t count = 0;
    for (std::uint64_t part : bits) count += std::popcount(part);
    return count;
}

// The cell of the n-th set bit (from 0), in reading order; n must be below CountBits.
std::int32_t NthBit(const std::vector<std::uint64_t>& bits, std::int32_t n) {
    for (std::size_t part = 0;; ++part) {
        std::uint64_t set = bits[part];
        const std::int32_t count = std::popcount(set);
        if (n >= count) {
            n -= count;
            continue;
        }
        for (; n > 0; --n) set &= set - 1;
        return std::int32_t(part * 64) + std::countr_zero(set);
    }
}

void ListBits(const std::vector<std::uint64_t>& bits, std::vector<std::int32_t>& out) {
    out.clear();
    out.reserve(bits.size() * 64);
    for (std::size_t part = 0; part < bits.size(); ++part)
        for (std::uint64_t set = bits[part]; set != 0; set &= set - 1)
            out.push_back(std::int32_t(part * 64) + std::countr_zero(set));
}

// Tries the eight directions from one start cell in random order and places
// the word along the first one that fits and spells no filter word.
bool PlaceWordAt(const BoardConfig& config, BoardRandom& random, Grid& grid, const std::u16string& word,
                 std::int32_t startIndex, Scratch& scratch) {
    const std::int32_t length = std::int32_t(word.size());
    const Position start{startIndex / grid.columns, startIndex % grid.columns};
    std::array<std::uint8_t, 8> directions{0, 1, 2, 3, 4, 5, 6, 7};
    std::int32_t directionsLeft = 8;
    while (directionsLeft > 0) {
        const std::int32_t choice = BoardCreator::RandomIndex(random, directionsLeft);
        const auto [rowStep, colStep] = BoardCreator::Directions[directions[choice]];
        directions[choice] = directions[--directionsLeft];

        if (!grid.Contains({start.row + (length - 1) * rowStep, start.col + (length - 1) * colStep}))
            continue;
        // The line lies on the board, so its cells are `step` apart in the array.
        const std::int32_t step = rowStep * grid.columns + colStep;
        bool fits = true;
        bool coversFreeCell = false;
        for (std::int32_t k = 0; k < length && fits; ++k) {
            const char16_t ch = grid.cells[std::size_t(startIndex + k * step)];
            if (ch == BlankChar)
                coversFreeCell = true;
            else if (ch != word[k])
                fits = false;
        }
        if (!fits || !coversFreeCell) continue;

        scratch.written.clear();
        for (std::int32_t k = 0; k < length; ++k) {
            const std::size_t index = std::size_t(startIndex + k * step);
            if (grid.cells[index] == BlankChar) {
                grid.Put(index, word[k]);
                scratch.written.push_back(index);
            }
        }
        bool forbidden = false;
        if (!scratch.filterHits.empty()) {
            for (std::int32_t k = 0; k < length && !forbidden; ++k)
                forbidden =
                    HasFilterWord(config, grid, {start.row + k * rowStep, start.col + k * colStep}, scratch);
        }
        // Nor may the new letters spell a board word a second time (one placed
        // already, or this one again). Only they can: the rest was there before.
        if (!forbidden && !scratch.wordHits.empty()) {
            const Line placement{start, rowStep, colStep, length};
            for (std::size_t index : scratch.written) {
                const Position cell{std::int32_t(index) / grid.columns, std::int32_t(index) % grid.columns};
                if ((forbidden = RepeatsBoardWord(config, grid, cell, scratch, &placement))) break;
            }
        }
        if (forbidden) {
            for (std::size_t index : scratch.written) grid.Put(index, BlankChar);
            continue;
        }
        grid.placed.push_back({&word, start, rowStep, colStep});
        return true;
    }
    return false;
}

// Draws start cells at random, without putting them back, until the word is
// placed or none is left.
bool PlaceWord(const BoardConfig& config, BoardRandom& random, Grid& grid, const std::u16string& word,
               Scratch& scratch) {
    if (word.empty()) return false;
    // A word longer than every line of the board has no place, and one with a
    // blank in it would leave that cell free for the filler to overwrite.
    if (word.size() > std::size_t(std::max(grid.rows, grid.columns))) return false;
    if (word.find(BlankChar) != std::u16string::npos) return false;

    std::vector<std::uint64_t>& starts = scratch.startCells;
    MarkStarts(grid, word[0], starts);
    std::int32_t startsLeft = CountBits(starts);
    if (startsLeft == 0) return false;
    // Most words fit at the first start cell drawn, so the start cells are
    // listed only when that one fails. The draws, and the cells they give, are
    // the same as when drawing from the full list in reading order, each drawn
    // cell's place taken by the list's last.
    std::int32_t pick = BoardCreator::RandomIndex(random, startsLeft);
    if (PlaceWordAt(config, random, grid, word, NthBit(starts, pick), scratch)) return true;
    std::vector<std::int32_t>& candidates = scratch.candidates;
    ListBits(starts, candidates);
    candidates[pick] = candidates[--startsLeft];
    while (startsLeft > 0) {
        pick = BoardCreator::RandomIndex(random, startsLeft);
        const std::int32_t start = candidates[pick];
        candidates[pick] = candidates[--startsLeft];
        if (PlaceWordAt(config, random, grid, word, start, scratch)) return true;
    }
    return false;
}

void PlaceWords(const BoardConfig& config, BoardRandom& random, Grid& grid, Scratch& scratch) {
    for (const std::u16string& word : config.words) {
        if (word.empty()) {
            Log::Warning(BoardCreator::kEmptyWordWarning);
            continue;
        }
        PlaceWord(config, random, grid, word, scratch);
    }
}

// Fills every free cell, row by row, with a random character that completes
// no filter word and, where the characters allow it, no second copy of a
// board word. False (with the error logged) when some cell has no character
// that keeps off the filter words.
bool FillBoard(const BoardConfig& config, BoardRandom& random, Grid& grid, Scratch& scratch) {
    const std::u16string& source = scratch.fillSource;
    std::u16string& candidates = scratch.fillCandidates;
    const bool anyHits = !scratch.filterHits.empty() || !scratch.wordHits.empty();
    for (std::int32_t row = 0; row < grid.rows; ++row) {
        for (std::int32_t col = 0; col < grid.columns; ++col) {
            const Position cell{row, col};
            const std::size_t index = grid.Index(cell);
            if (grid.cells[index] != BlankChar) continue;
            if (source.empty()) {
                Log::Error(BoardCreator::kNoFillCharacterError);
                return false;
            }
            std::int32_t pick = BoardCreator::RandomIndex(random, std::int32_t(source.size()));
            grid.Put(index, source[pick]);
            if (!anyHits) continue;
            bool filtered = HasFilterWord(config, grid, cell, scratch);
            if (!filtered && !HasBoardWord(config, grid, cell, scratch)) continue;
            // The first pick spelled a word: draw again from the characters not
            // tried yet, dropping each one that spells one too. Most cells never
            // get here, so only these pay for a copy of the characters. When
            // every character repeats a board word, the first that spelled no
            // filter word is taken, and the controller sends that board back.
            std::optional<char16_t> repeatsOnly;
            if (!filtered) repeatsOnly = source[pick];
            candidates.assign(source);
            for (;;) {
                candidates[pick] = candidates.back();
                candidates.pop_back();
                if (candidates.empty()) {
                    if (repeatsOnly) {
                        grid.Put(index, *repeatsOnly);
                        break;
                    }
                    Log::Error(BoardCreator::kNoFillCharacterError);
                    return false;
                }
                pick = BoardCreator::RandomIndex(random, std::int32_t(candidates.size()));
                grid.Put(index, candidates[pick]);
                filtered = HasFilterWord(config, grid, cell, scratch);
                if (!filtered && !HasBoardWord(config, grid, cell, scratch)) break;
                if (!filtered && !repeatsOnly) repeatsOnly = candidates[pick];
            }
        }
    }
    return true;
}

struct SearchJob {
    BoardConfig config;
    std::uint64_t seed = 0;
    const IClock* clock = nullptr;
};

std::uint64_t MixSeed(std::uint64_t x) {
    // splitmix64: neighbouring clock readings give unrelated seeds.
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

}  // namespace

void BoardCreator::CreateBoard(Engine& engine, BoardConfig config, OnBoardCompleted onBoardCompleted) {
    auto job = std::make_shared<SearchJob>();
    job->config = std::move(config);
    job->seed = MixSeed(BitsOf(engine.Clock().NowSeconds()));
    // The engine's clock outlives every scene node, and the task waits for the
    // worker before its node is gone.
    job->clock = &engine.Clock();
    using Result = std::optional<Board>;
    AsyncTask::Start<std::shared_ptr<SearchJob>, Result>(
        engine, std::move(job),
        [](std::shared_ptr<SearchJob> searchJob, const std::atomic<bool>& stop) -> Result {
            if (stop.load()) return std::nullopt;
            return Search(searchJob->config, *searchJob->clock, searchJob->seed, nullptr, &stop);
        },
        [callback = std::move(onBoardCompleted)](std::optional<Result> out) {
            if (callback) callback(out ? std::move(*out) : std::nullopt);
        });
}

std::optional<Board> BoardCreator::Search(BoardConfig& config, const IClock& clock, std::uint64_t seed,
                                          SearchStats* stats, const std::atomic<bool>* stopRequested) {
    SearchStats localStats;
    SearchStats& out = stats ? *stats : localStats;
    out = {};
    if (config.rowSize < 0 || config.columnSize < 0) {
        Log::Error(NegativeSizeError);
        return std::nullopt;
    }
    // Long words first: they are the hard ones to fit, and short words slip in
    // around them afterwards.
    std::sort(config.words.begin(), config.words.end(),
              [](const std::u16string& a, const std::u16string& b) { return a.size() > b.size(); });

    BoardRandom random(seed);
    // Elapsed whole milliseconds, like a stopwatch: truncating the two readings
    // separately could end the search up to a millisecond early.
    const double startSeconds = clock.NowSeconds();
    const auto elapsedMilliseconds = [&] {
        return std::int64_t((clock.NowSeconds() - startSeconds) * 1000.0);
    };
    Scratch scratch;
    scratch.Prepare(config, std::max(config.rowSize, config.columnSize));
    Grid best;
    Grid working;
    best.placed.reserve(config.words.size());
    working.placed.reserve(config.words.size());
    bool haveBest = false;
    for (;;) {
        // Checked only between attempts: an attempt that has begun runs to its end.
        // Nobody waits for the board once a stop is asked for, so there is no
        // point in filling one either.
        if (stopRequested && stopRequested->load()) {
            out.elapsedMilliseconds = elapsedMilliseconds();
            return std::nullopt;
        }
        // No time at all means no attempt. Otherwise the first attempt is
        // always made: a worker held up past the whole limit before it began
        // (a busy machine, a suspended thread) would else fail a board it
        // never tried.
        const bool outOfTime = elapsedMilliseconds() >= config.algoTimeoutInMilliseconds;
        if (outOfTime && (out.attempts > 0 || config.algoTimeoutInMilliseconds <= 0)) break;
        working.Reset(config.rowSize, config.columnSize);
        PlaceWords(config, random, working, scratch);
        ++out.attempts;
        // Strictly more: on a tie the earlier board stays.
        if (!haveBest || working.placed.size() > best.placed.size()) {
            std::swap(best, working);
            haveBest = true;
            if (best.placed.size() == config.words.size()) break;
        }
    }
    out.elapsedMilliseconds = elapsedMilliseconds();
    if (!haveBest) return std::nullopt;
    if (!FillBoard(config, random, best, scratch)) return std::nullopt;
    std::optional<Board> board(std::in_place, config.rowSize, config.columnSize);
    board->usedWords.reserve(best.placed.size());
    board->wordPlacements.reserve(best.placed.size());
    best.Store(*board);
    return board;
}

void BoardCreator::PlaceWordsOnBoard(const BoardConfig& config, BoardRandom& random, Board& board) {
    Scratch scratch;
    scratch.Prepare(config, std::max(board.rowSize, board.columnSize));
    Grid grid;
    grid.Load(board);
    PlaceWords(config, random, grid, scratch);
    grid.Store(board);
}

bool BoardCreator::PlaceWordOnBoard(const BoardConfig& config, BoardRandom& random, Board& board,
                                    const std::u16string& word) {
    Scratch scratch;
    scratch.Prepare(config, std::max(board.rowSize, board.columnSize));
    Grid grid;
    grid.Load(board);
    if (!PlaceWord(config, random, grid, word, scratch)) return false;
    grid.Store(board);
    return true;
}

std::vector<Position> BoardCreator::GetPossibleBoardIndices(const std::vector<std::u16string>& cells,
                                                            char16_t startChar) {
    std::vector<Position> starts;
    for (std::size_t row = 0; row < cells.size(); ++row) {
        const std::u16string& line = cells[row];
        for (std::size_t col = 0; col < line.size(); ++col)
            if (line[col] == BlankChar || line[col] == startChar)
                starts.push_back({std::int32_t(row), std::int32_t(col)});
    }
    return starts;
}

bool BoardCreator::CheckForFilterWord(const BoardConfig& config, const Board& board, Position cell) {
    if (!board.Contains(cell)) return false;
    const char16_t ch = board.At(cell);
    if (ch == BlankChar) return false;
    const std::size_t longestLine = std::size_t(std::max({board.rowSize, board.columnSize, 0}));
    for (const std::u16string& filter : config.filterWords) {
        if (filter.size() > longestLine) continue;
        for (std::size_t i = 0; i < filter.size(); ++i)
            if (filter[i] == ch && FilterWordThrough(board, filter, std::int32_t(i), cell)) return true;
    }
    return false;
}

}  // namespace nadi
