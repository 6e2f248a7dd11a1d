#pragma once
// The game's log: information, warning and error lines. They go to stderr by
// default; tests and control mode install a capture to read them back.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace nadi {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // Lines below this level are not printed to stderr (captures still see them).
    static void SetPrintLevel(LogLevel level);
    static void SetPrinting(bool print);
    static const char* LevelName(LogLevel level);
};

// Collects the log lines written while it lives: the most recent `capacity`
// of them, so a long run that never reads them stays small. Captures nest;
// the newest one and all older ones receive the lines. Main thread and worker
// threads may both write, so the capture locks.
class LogCapture {
public:
    static constexpr std::size_t kDefaultCapacity = 20000;
    explicit LogCapture(std::size_t capacity = kDefaultCapacity);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    std::vector<LogLine> TakeLines();  // returns and clears
    // Lines let go because the capture was full, since the last take or clear.
    std::size_t Dropped() const;
    bool Contains(std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    void Clear();

private:
    friend class Log;
    void Add(LogLevel level, std::string_view text);
    struct Impl;
    Impl* impl;
};

}  // namespace nadi
