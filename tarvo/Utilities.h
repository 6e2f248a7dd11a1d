#pragma once
// Small helpers of the puzzle: wall-clock time for the tweens, the view width
// for sliding world objects with a page, the save file's JSON writer, and the
// two text chores that every label of the puzzle needs.
#include <string>
#include <string_view>

#include "platform/json/Json.h"

namespace nadi {

class Engine;
class IClock;

class Utilities {
public:
    // Milliseconds since 1970-01-01 00:00 UTC.
    static double SystemTimeInMilliseconds();
    // Milliseconds on the engine's replaceable clock. Its origin is arbitrary,
    // which is all the tweens need (they only ever take differences), and
    // tests move it frame by frame.
    static double SystemTimeInMilliseconds(const IClock& clock);

    // The view width in scene units. The engine draws the scene's reference
    // rectangle to fit the window, so that is the width of the view.
    static float WorldWidth(const Engine& engine);

    // The save file's writer: compact JSON, members in insertion order,
    // strings escaped as JSON requires, floats in their shortest form that
    // reads back to the same float, whole numbers without a point.
    // With `addQuoteEscapes` the whole result is escaped once more so that it
    // can sit inside a JSON string: every quote the writer adds gets a
    // backslash, and so does every escape inside the strings.
    static std::string ConvertToJsonString(const JsonValue& data, bool addQuoteEscapes);

    // Upper case, unit by unit, for the letters that have a one-unit capital
    // (Latin with Latin-1 and Latin Extended-A, Greek, Cyrillic, full-width
    // Latin); Chinese characters stay as they are.
    static std::u16string ToUpper(std::u16string_view text);
};

}  // namespace nadi
