#pragma once
// What the command line says about this run that a game may need to know.
// The program fills it in; games read it from the engine, so nothing below
// app/ depends on how the program was started.
#include <string>

namespace nadi {

struct RunConfig {
    // The question document the quiz asks from (http or https); empty: its own.
    std::string questionsUrl;
};

}  // namespace nadi
