#pragma once
// The puzzle's save file, "save_data.json" in the data folder: the player's
// choices and the board in play, written with the game's own JSON writer and
// read back with the platform's reader.
//
// Reading is strict about shape: a file that is not the save's JSON, has a
// value of the wrong kind, or holds a board whose cells do not match its sizes
// (or a placement that leaves the board) gives no contents, and the caller
// treats the file as absent. Keys that are missing read as 0 or as empty.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/Json.h"
#include "tarvo/Board.h"
#include "tarvo/BoardState.h"

namespace nadi {

class IStorage;

class SaveFile {
public:
    static constexpr const char* FileName = "save_data.json";
    // A save is a few kilobytes (one board and its words); a larger file is
    // not the game's and is never loaded whole.
    static constexpr std::uintmax_t kMaxFileBytes = 1024 * 1024;

    // What the file holds. Indices point into the controller's configured lists.
    struct Contents {
        int selectedModeIndex = 0;
        int selectedDifficultyIndex = 0;
        int activeModeIndex = -1;
        int activeDifficultyIndex = -1;
        int activeCategoryIndex = -1;
        BoardState activeBoardState = BoardState::None;
        int activeSeqIndex = 0;
        float timeLeft = 0;
        int levelsToStartBeforeAd = 0;
        std::vector<std::u16string> foundWords;
        std::optional<Board> activeBoard;
    };

    static JsonValue ToJson(const Contents& contents);
    static std::string Write(const Contents& contents);
    // Nothing, with the reason in `problem`, when the text is not a usable save.
    static std::optional<Contents> Read(std::string_view text, std::string& problem);
    // The file's text from the data folder, its size checked before it is
    // read; nothing, with the reason in `problem`, when it is too large or
    // cannot be read.
    static std::optional<std::string> ReadText(const IStorage& storage, std::string& problem);
};

}  // namespace nadi
