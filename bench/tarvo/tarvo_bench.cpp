// tarvo-bench: runs the real board search a number of times on this thread
// and prints one line of figures, so changes to the search can be compared.
//
//   tarvo-bench --rows R --cols C --words FILE [--filter FILE] [--chars STRING]
//               [--boards N] [--timeout-ms T] [--seed S]
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Clock.h"
#include "tarvo/BoardConfig.h"
#include "tarvo/BoardCreator.h"
#include "tarvo/TextCodec.h"

namespace {

// Exit status for a bad command line and for a word file that can't be read.
constexpr int BadUsage = 2;

// -1 and an empty wordsFile mean "not given"; main refuses to run while one of them remains. The
// two optionals tell an absent option from a given one whose value is 0 or an empty string.
struct Options {
    std::int64_t rows = -1;
    std::int64_t cols = -1;
    std::string wordsFile;
    std::string filterFile;
    std::optional<std::string> chars;
    std::int64_t boards = 100;
    std::int64_t timeoutMs = 2000;
    std::optional<std::uint64_t> seed;
};

// Returns the exit status so that main can report and leave in one statement. The message goes to
// stderr, which keeps stdout for the line of figures.
int Fail(const std::string& message) {
    std::fprintf(stderr, "tarvo-bench: %s\n", message.c_str());
    return BadUsage;
}

// Accepts the text only if the whole of it is one number in T's range: "12x" stops before the end,
// and "-1" is refused for an unsigned T. In the "12x" case out has already become 12, so a caller
// must look at the result before using it.
template <typename T>
bool ParseNumber(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, out);
    return error == std::errc() && ptr == end && !text.empty();
}

// The result points into the caller's text and lives only as long as that text does.
std::string_view Trim(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// One word per line, UTF-8; blanks and a trailing carriage return around a
// word are dropped, and so are empty lines.
bool ReadWords(const std::string& path, std::vector<std::u16string>& words) {
    std::error_code error;
    // Turns away folders and missing paths before opening; with the error_code overload, a failed
    // lookup gives false instead of an exception.
    if (!std::filesystem::is_regular_file(path, error)) return false;
    std::string text;
    try {
        std::ifstream file(path, std::ios::binary);
        if (!file) return false;
        text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        if (file.bad()) return false;
    } catch (const std::exception&) {
        return false;  // the stream library reports some read errors by throwing
    }
    std::string_view rest(text);
    // A UTF-8 byte order mark would otherwise become part of the first word.
    if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);
    while (!rest.empty()) {
        const std::size_t newline = rest.find('\n');
        // With no newline left, substr takes all that remains, so a last line without a line end
        // still counts. "cat\r\n\n dog" gives "cat" and "dog".
        const std::string_view line = Trim(rest.substr(0, newline));
        if (!line.empty()) words.push_back(nadi::ToUtf16(line));
        if (newline == std::string_view::npos) break;
        rest.remove_prefix(newline + 1);
    }
    // A readable file with no words in it is a success too; the words found are added after those
    // already in the list.
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view name = argv[i];
        if (name == "--help" || name == "-h") {
            std::printf(
                "usage: tarvo-bench --rows R --cols C --words FILE [--filter FILE] [--chars STRING]\n"
                "                   [--boards N] [--timeout-ms T] [--seed S]\n");
            return 0;
        }
        // Every option except the help ones takes a value, so the next argument is consumed as it
        // stands, even if it begins with dashes.
        if (i + 1 >= argc) return Fail("missing value for " + std::string(name));
        const std::string_view value = argv[++i];
        // Writes to the option before the lower limit is checked; a value below it ends the
        // program at the check after the chain.
        const auto number = [&](std::int64_t& out, std::int64_t lowest) {
            return ParseNumber(value, out) && out >= lowest;
        };
        bool ok = true;
        // The limit of 1000 on rows and columns also lets them be narrowed to 32 bits further down
        // without loss.
        if (name == "--rows")
            ok = number(options.rows, 1) && options.rows <= 1000;
        else if (name == "--cols")
            ok = number(options.cols, 1) && options.cols <= 1000;
        else if (name == "--boards")
            ok = number(options.boards, 1);
        else if (name == "--timeout-ms")
            ok = number(options.timeoutMs, 0);
        else if (name == "--words")
            options.wordsFile = value;
        else if (name == "--filter")
            options.filterFile = value;
        else if (name == "--chars")
            options.chars = std::string(value);
        else if (name == "--seed") {
            std::uint64_t seed = 0;
            ok = ParseNumber(value, seed);
            options.seed = seed;
        } else {
            return Fail("unknown option " + std::string(name));
        }
        if (!ok) return Fail("bad value for " + std::string(name) + ": '" + std::string(value) + "'");
    }
    if (options.rows < 0 || options.cols < 0 || options.wordsFile.empty())
        return Fail("--rows, --cols and --words are required (see --help)");

    nadi::BoardConfig base;
    base.rowSize = std::int32_t(options.rows);
    base.columnSize = std::int32_t(options.cols);
    base.algoTimeoutInMilliseconds = options.timeoutMs;
    if (!ReadWords(options.wordsFile, base.words)) return Fail("cannot read words file " + options.wordsFile);
    if (!options.filterFile.empty() && !ReadWords(options.filterFile, base.filterWords))
        return Fail("cannot read filter file " + options.filterFile);
    // Without --chars the config keeps its own default letters.
    if (options.chars) base.randomCharacters = nadi::ToUtf16(*options.chars);

    // Without --seed the start comes from the clock and differs from run to run; give the same
    // seed to compare two builds on the same series.
    const std::uint64_t seed =
        options.seed ? *options.seed
                     : std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    std::int64_t attempts = 0;
    std::int64_t placed = 0;
    const auto started = std::chrono::steady_clock::now();
    // Board i is searched with seed + i, so --seed 7 --boards 3 uses 7, 8 and 9.
    for (std::int64_t i = 0; i < options.boards; ++i) {
        nadi::BoardConfig config = base;  // the search sorts its words; start each run from the file's order
        nadi::BoardCreator::SearchStats stats;
        const std::optional<nadi::Board> board =
            nadi::BoardCreator::Search(config, nadi::SystemClock(), seed + std::uint64_t(i), &stats);
        attempts += stats.attempts;
        if (board) placed += std::int64_t(board->usedWords.size());
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const double boards = double(options.boards);
    // Means are taken over all boards asked for, at least one, and a search without a board counts
    // as zero words placed. 100 boards in 0.5 s print boards_per_s=200.00 and mean_ms=5.0000.
    std::printf("boards_per_s=%.2f mean_placed=%.2f offered=%zu attempts_per_s=%.1f mean_ms=%.4f\n",
                seconds > 0 ? boards / seconds : 0.0, double(placed) / boards, base.words.size(),
                seconds > 0 ? double(attempts) / seconds : 0.0, seconds * 1000.0 / boards);
    return 0;
}
