#pragma once
// What the command line says about this run that a game may need to know.
// The program fills it in; games read it from the engine, so nothing below
// app/ depends on how the program was started.
#include <string>

namespace nadi {

struct RunConfig {
    // The question document the quiz asks from (http or https); empty: its own.
    std::string questionsUrl;
    // Whether work may go to a thread of its own. A browser page served
    // without cross-origin isolation has none, and then long work (the
    // puzzle's board search) is spread over frames instead.
    bool workerThreads = true;
};

}  // namespace nadi
