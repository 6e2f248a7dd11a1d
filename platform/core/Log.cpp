/*
 * Passes each log line to the registered captures and then, if the level and the printing switch
 * allow, to stderr. One process-wide mutex guards the capture list and both print settings; each
 * capture has its own mutex for its lines, so reading one doesn't hold up the global lock. Write
 * takes the global lock first and a capture's second, an order any new code must keep.
 */
#include "platform/core/Log.h"

#include <deque>
#include <algorithm>
#include <cstdio>
#include <mutex>

namespace nadi {

namespace {
// Never destroyed: a worker thread may still log while the program exits.
std::mutex& LogMutex() {
    static std::mutex* m = new std::mutex;
    return *m;
}
std::vector<LogCapture*>& Captures() {
    static std::vector<LogCapture*>* c = new std::vector<LogCapture*>;
    return *c;
}
LogLevel printLevel = LogLevel::Info;
bool printing = true;
}  // namespace

struct LogCapture::Impl {
    mutable std::mutex mutex;
    std::deque<LogLine> lines;
    std::size_t capacity = 0;
    std::size_t dropped = 0;
};

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

void Log::SetPrintLevel(LogLevel level) {
    std::lock_guard lock(LogMutex());
    printLevel = level;
}

void Log::SetPrinting(bool print) {
    std::lock_guard lock(LogMutex());
    printing = print;
}

// The global mutex isn't recursive, so nothing called from here may log. Captures get the line
// before the print filter: at print level Warning (1), an Info line (0) is stored but not printed.
void Log::Write(LogLevel level, std::string_view text) {
    std::lock_guard lock(LogMutex());
    for (LogCapture* c : Captures()) c->Add(level, text);
    if (printing && level >= printLevel) {
        // The precision bounds the read, since a string_view need not end in a null.
        std::fprintf(stderr, "nadi %s: %.*s\n", LevelName(level), int(text.size()), text.data());
    }
}

LogCapture::LogCapture(std::size_t capacity) : impl(new Impl) {
    // A capacity of 0 becomes 1.
    impl->capacity = std::max<std::size_t>(1, capacity);
    std::lock_guard lock(LogMutex());
    Captures().push_back(this);
}

LogCapture::~LogCapture() {
    {
        // Unregistering waits for a Write in progress, so impl is deleted only once no writer can
        // reach it.
        std::lock_guard lock(LogMutex());
        auto& c = Captures();
        c.erase(std::remove(c.begin(), c.end(), this), c.end());
    }
    delete impl;
}

void LogCapture::Add(LogLevel level, std::string_view text) {
    std::lock_guard lock(impl->mutex);
    impl->lines.push_back({level, std::string(text)});
    // With capacity 3, a fourth line pushes out the oldest and dropped becomes 1.
    if (impl->lines.size() > impl->capacity) {
        impl->lines.pop_front();
        ++impl->dropped;
    }
}

std::size_t LogCapture::Dropped() const {
    std::lock_guard lock(impl->mutex);
    return impl->dropped;
}

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(impl->mutex);
    return {impl->lines.begin(), impl->lines.end()};
}

std::vector<LogLine> LogCapture::TakeLines() {
    std::lock_guard lock(impl->mutex);
    std::vector<LogLine> out(std::make_move_iterator(impl->lines.begin()), std::make_move_iterator(impl->lines.end()));
    // Moving leaves emptied strings in the deque, so they still have to be removed.
    impl->lines.clear();
    impl->dropped = 0;
    return out;
}

bool LogCapture::Contains(std::string_view fragment) const {
    std::lock_guard lock(impl->mutex);
    // An empty fragment matches any line, but an empty capture still gives false.
    return std::any_of(impl->lines.begin(), impl->lines.end(),
                       [&](const LogLine& l) { return l.text.find(fragment) != std::string::npos; });
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(impl->mutex);
    return std::any_of(impl->lines.begin(), impl->lines.end(), [&](const LogLine& l) {
        return l.level == level && l.text.find(fragment) != std::string::npos;
    });
}

void LogCapture::Clear() {
    std::lock_guard lock(impl->mutex);
    impl->lines.clear();
    impl->dropped = 0;
}

}  // namespace nadi
