#include "platform/services/FileSettings.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/services/IStorage.h"

namespace nadi {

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
    auto text = storage->ReadText(fileName);
    if (!text) return;  // a first start
    std::istringstream in(*text);
    std::string line;
    int lineNo = 0;
    bool broken = false;
    std::map<std::string, float, std::less<>> f;
    std::map<std::string, std::string, std::less<>> s;
    while (std::getline(in, line)) {
        ++lineNo;
        if (line.empty() || line[0] == '#') continue;
        const size_t tab = line.find('\t');
        if (tab == line.npos) {
            broken = true;
            break;
        }
        std::string key;
        if (line[0] == '=') {
            std::string value;
            if (!Unescape(std::string_view(line).substr(1, tab - 1), key) ||
                !Unescape(std::string_view(line).substr(tab + 1), value)) {
                broken = true;
                break;
            }
            s[key] = value;
            continue;
        }
        const std::string num = line.substr(0, tab);
        char* end = nullptr;
        const float v = std::strtof(num.c_str(), &end);
        if (!end || *end != '\0' || num.empty() || !std::isfinite(v) ||
            !Unescape(std::string_view(line).substr(tab + 1), key)) {
            broken = true;
            break;
        }
        f[key] = v;
    }
    if (broken) {
        auto moved = storage->MoveAside(fileName);
        Log::Warning("The settings file " + fileName + " could not be read (line " + std::to_string(lineNo) +
                     "); starting from the defaults. The old file was kept as " + moved.value_or("(could not move it)") + ".");
        return;
    }
    floats = std::move(f);
    strings = std::move(s);
}

void FileSettings::Save() {
    std::string out = "# nadi settings\n";
    char buf[64];
    for (auto& [k, v] : floats) {
        std::snprintf(buf, sizeof buf, "%.9g", double(v));
        out += buf;
        out += '\t';
        out += Escape(k);
        out += '\n';
    }
    for (auto& [k, v] : strings) out += "=" + Escape(k) + "\t" + Escape(v) + "\n";
    if (!storage->WriteText(fileName, out)) Log::Error("The settings could not be saved to " + fileName + ".");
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
    if (it != floats.end() && it->second == value) return;
    floats[std::string(key)] = value;
    Save();
}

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

void FileSettings::SetString(std::string_view key, std::string_view value) {
    strings[std::string(key)] = std::string(value);
    Save();
}

}  // namespace nadi
