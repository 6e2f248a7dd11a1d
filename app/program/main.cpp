#include <csignal>
#include <iostream>
#include <string>
#include <vector>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/program/App.h"
#include "app/program/CommandLine.h"
#include "platform/core/Log.h"

int main(int argc, char** argv) {
    nadi::App::MarkProcessStart();
    // A file size limit (ulimit -f) would end the game by signal at the first
    // write past it; ignored, the write fails with EFBIG like a full disk, and
    // the menu says that progress is not kept while play goes on.
    std::signal(SIGXFSZ, SIG_IGN);
#if defined(__GLIBC__)
    // Pictures and text rasters are large blocks made and let go as screens
    // change. glibc would raise its threshold for mapping them on their own
    // after the first is freed, and from then on keep them in the heap, where
    // freed ones stay with the process; a fixed threshold gives each one back.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = nadi::CommandLine::Parse(args);
    if (!parsed.options) {
        std::cerr << "nadi: " << parsed.error << "\n";
        return 2;
    }
    // Quiet unless asked: a start from the menu has nobody reading the lines,
    // and a terminal should show only what went wrong.
    const bool verbose = parsed.options->verbose || parsed.options->logFrames;
    nadi::Log::SetPrintLevel(verbose ? nadi::LogLevel::Info : nadi::LogLevel::Warning);
    nadi::App app(*parsed.options);
    return app.Run();
}
