#include <iostream>
#include <string>
#include <vector>

#include "app/program/App.h"
#include "app/program/CommandLine.h"

int main(int argc, char** argv) {
    nadi::App::MarkProcessStart();
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = nadi::CommandLine::Parse(args);
    if (!parsed.options) {
        std::cerr << "nadi: " << parsed.error << "\n";
        return 2;
    }
    nadi::App app(*parsed.options);
    return app.Run();
}
