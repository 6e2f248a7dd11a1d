/*
 * Keeps number and text settings in two maps and mirrors them in one text file with a setting on
 * each line. The constructor loads the file, and a change to a map rewrites it whole through the
 * storage. A write that fails leaves due set, and the next change, Flush or the destructor tries
 * again. A file with unreadable lines or too many keys is moved aside first, and then what could
 * be read is saved under the old name.
 */
#include "platform/services/FileSettings.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/services/IStorage.h"

namespace nadi {

// Keeps raw tabs and line ends out of keys and values, as Load splits the file at newlines and
// ReadLine splits a line at its first tab. The carriage return is escaped because Load strips one
// from the end of a line.
std::string FileSettings::Escape(std::string_view s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            case '\r': out += "\\r"; break;
            default: out += c;
        }
    }
    return out;
}

// Reverses Escape. A backslash at the very end or before an unknown letter gives false, and out
// then holds only the part read so far, so the caller must not use it.
bool FileSettings::Unescape(std::string_view s, std::string& out) {
    out.clear();
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            out += s[i];
            continue;
        }
        if (++i >= s.size()) return false;
        switch (s[i]) {
            case '\\': out += '\\'; break;
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            default: return false;
        }
    }
    return true;
}

FileSettings::FileSettings(std::shared_ptr<IStorage> s, std::string name) : storage(std::move(s)), fileName(std::move(name)) {
    Load();
}

void FileSettings::Load() {
    const auto size = storage->SizeOf(fileName);
    if (!size) return;  // a first start
    // Checked before reading, so that a file that is too large is moved aside and the reason
    // logged.
    if (*size > kMaxFileBytes) {
        KeepAside("it is " + std::to_string(*size) + " bytes, more than a settings file can be (" +
                  std::to_string(kMaxFileBytes) + "); starting from the defaults");
        return;
    }
    auto text = storage->ReadText(fileName);
    if (!text) return;
    std::string_view rest(*text);
    if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);  // a byte-order mark from an editor

    int lineNo = 0, badLines = 0;
    size_t keysDropped = 0;
    constexpr int kLoggedLines = 5;
    while (!rest.empty()) {
        const size_t nl = rest.find('\n');
        std::string_view line = rest.substr(0, nl);
        // The last line may lack its newline; the whole rest is then the line, and clearing it
        // ends the loop.
        rest.remove_prefix(nl == rest.npos ? rest.size() : nl + 1);
        ++lineNo;
        if (line.ends_with('\r')) line.remove_suffix(1);
        // Skipping empty lines here also lets ReadLine look at line[0] without a check.
        if (line.empty() || line[0] == '#') continue;
        const LineResult result = ReadLine(line);
        if (result == LineResult::Read) continue;
        if (result == LineResult::NoRoom) {
            ++keysDropped;
            continue;
        }
        if (++badLines <= kLoggedLines)
            Log::Warning("The settings file " + fileName + " has a line that cannot be read (line " +
                         std::to_string(lineNo) + "); it is skipped.");
    }
    // More keys than the game itself ever writes: the file was not the
    // game's, so room is made for the game's own scores, dropping the last
    // keys read.
    if (keysDropped > 0)
        for (; KeyCount() > kMaxKeysRead; readOrder.pop_back(), ++keysDropped) {
            // readOrder names each key once, in the order first met, so the last entry is the
            // newest key. It is popped only after the loop body, which keeps these references
            // valid during the erase.
            const auto& [isText, key] = readOrder.back();
            if (isText) strings.erase(key);
            else floats.erase(key);
        }
    readOrder.clear();
    readOrder.shrink_to_fit();
    if (badLines > kLoggedLines)
        Log::Warning("The settings file " + fileName + " has " + std::to_string(badLines - kLoggedLines) +
                     " more lines that cannot be read; they are skipped.");
    if (keysDropped > 0)
        Log::Warning("The settings file " + fileName + " holds more than " + std::to_string(kMaxKeys) +
                     " settings; " + std::to_string(keysDropped) + " of them are left out.");
    // A file read without loss is not rewritten.
    if (badLines == 0 && keysDropped == 0) return;
    // This must come before Save, which would otherwise overwrite the original.
    KeepAside("some lines were left out; every readable setting is kept");
    Save();  // the readable part, so that a crash now loses nothing more
}

// Reads "=key<tab>value" as text and "number<tab>key" as a number, so "0.5<tab>volume" sets volume
// to 0.5. The line must not be empty. A key that comes twice keeps its last value, is listed once
// in readOrder and is accepted even when there is no room for new keys.
FileSettings::LineResult FileSettings::ReadLine(std::string_view line) {
    const size_t tab = line.find('\t');
    if (tab == line.npos) return LineResult::Unreadable;
    std::string key;
    if (line[0] == '=') {
        std::string value;
        if (!Unescape(line.substr(1, tab - 1), key) || !Unescape(line.substr(tab + 1), value))
            return LineResult::Unreadable;
        if (!strings.contains(key)) {
            if (KeyCount() >= kMaxKeys) return LineResult::NoRoom;
            readOrder.emplace_back(true, key);
        }
        strings[key] = std::move(value);
        return LineResult::Read;
    }
    const std::string num(line.substr(0, tab));
    char* end = nullptr;
    const float v = std::strtof(num.c_str(), &end);
    // The whole field must be a finite number: "1.5x" leaves end at the x, and an empty field
    // needs its own test because strtof ends on the terminator there too.
    if (!end || *end != '\0' || num.empty() || !std::isfinite(v) || !Unescape(line.substr(tab + 1), key))
        return LineResult::Unreadable;
    if (!floats.contains(key)) {
        if (KeyCount() >= kMaxKeys) return LineResult::NoRoom;
        readOrder.emplace_back(false, key);
    }
    floats[key] = v;
    return LineResult::Read;
}

void FileSettings::KeepAside(const std::string& why) {
    auto moved = storage->MoveAside(fileName);
    // A failed move is only mentioned in the log; loading goes on either way.
    Log::Warning("The settings file " + fileName + " was not taken as it stood: " + why +
                 ". The original file was kept as " + moved.value_or("(could not move it)") + ".");
}

bool FileSettings::HasRoomFor(std::string_view key, bool isText) const {
    const bool known = isText ? strings.find(key) != strings.end() : floats.find(key) != floats.end();
    // A key already present takes no new place, so it can be changed even when the settings are
    // full.
    if (known || KeyCount() < kMaxKeys) return true;
    Log::Warning("The settings are full (" + std::to_string(kMaxKeys) + " keys); \"" + std::string(key) +
                 "\" is not stored.");
    return false;
}

void FileSettings::Save() {
    std::string out = "# nadi settings\n";
    char buf[64];
    for (auto& [k, v] : floats) {
        // Nine significant digits are enough to read any finite float back exactly: 0.1f is
        // written as 0.100000001.
        std::snprintf(buf, sizeof buf, "%.9g", double(v));
        out += buf;
        out += '\t';
        out += Escape(k);
        out += '\n';
    }
    for (auto& [k, v] : strings) out += "=" + Escape(k) + "\t" + Escape(v) + "\n";
    // Comparing the state before and after logs a run of failed writes once, and once more when a
    // write succeeds again.
    const bool wasDue = due;
    due = !storage->WriteText(fileName, out);
    if (due && !wasDue) Log::Error("The settings could not be saved to " + fileName + "; they are tried again later.");
    if (!due && wasDue) Log::Info("The settings that could not be saved before are saved to " + fileName + ".");
}

FileSettings::~FileSettings() { Flush(); }

void FileSettings::Flush() {
    if (due) Save();
}

float FileSettings::GetFloat(std::string_view key, float defaultValue) const {
    auto it = floats.find(key);
    return it == floats.end() ? defaultValue : it->second;
}

std::optional<float> FileSettings::Find(std::string_view key) const {
    auto it = floats.find(key);
    if (it == floats.end()) return std::nullopt;
    return it->second;
}

void FileSettings::SetFloat(std::string_view key, float value) {
    auto it = floats.find(key);
    // An unchanged value needs no new write, but the call still serves to retry one that failed
    // earlier.
    if (it != floats.end() && it->second == value) {
        Flush();
        return;
    }
    if (!HasRoomFor(key, false)) return;
    floats[std::string(key)] = value;
    Save();
}

// Looks among the numbers only; a text stored under the same key stays.
void FileSettings::DeleteKey(std::string_view key) {
    auto it = floats.find(key);
    if (it == floats.end()) return;
    floats.erase(it);
    Save();
}

std::string FileSettings::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = strings.find(key);
    return it == strings.end() ? std::string(defaultValue) : it->second;
}

// Writes the file even when the value is the same as before, unlike SetFloat.
void FileSettings::SetString(std::string_view key, std::string_view value) {
    if (!HasRoomFor(key, true)) return;
    strings[std::string(key)] = std::string(value);
    Save();
}

}  // namespace nadi
