#pragma once
// The program in a browser page: the same scenes and services as the
// desktop's, with the browser's voice, its fetch and its storage, run by
// the page's frame loop. The page's address gives the command line
// (?scene=…&seed=…); ?control keeps the game on simulated time, moved on
// only by control commands, as --control does.
#include <memory>
#include <string>
#include <string_view>

#include "app/program/CommandLine.h"

namespace nadi {

class WebApp {
public:
    explicit WebApp(CommandLine options);
    ~WebApp();
    WebApp(const WebApp&) = delete;
    WebApp& operator=(const WebApp&) = delete;

    // Opens the canvas, loads the first scene and hands the frame loop to
    // the browser. Returns the exit status only when the game cannot start.
    int Start();
    // One control-mode command, answered as --control answers it.
    std::string Control(std::string_view line);
    // The browser's back button.
    void Back();

    // Where the page keeps the data folder (in IndexedDB) and the game's files.
    static constexpr const char* kDataFolder = "/data";
    static constexpr const char* kAssetFolder = "/assets";
    static constexpr const char* kFontFolder = "/fonts";

private:
    struct Parts;
    CommandLine options;
    std::unique_ptr<Parts> parts;
};

}  // namespace nadi
