/*
 * Keeps one process-wide map from keys to shown texts and answers lookups from it. LoadFile reads
 * a file up to a size limit and hands the text to Load, which splits it into rows and stores the
 * unescaped pairs; Shown looks a key up and can then fill in arguments. The map has no lock, so
 * Load and Clear must not run while another thread looks a text up.
 */
#include "platform/core/Catalogue.h"

#include <fstream>

#include "platform/core/Log.h"
#include "platform/core/TextTable.h"

namespace nadi {

namespace {

// Built on first use, so it is ready however early it is called; std::less<> lets find take a
// string_view without making a string.
std::map<std::string, std::string, std::less<>>& Table() {
    static std::map<std::string, std::string, std::less<>> table;
    return table;
}

constexpr std::size_t kMaxTableBytes = 1 << 20;

// A table line cannot hold a line break or a TAB: they are written \n and \t.
std::string Unescape(std::string_view field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        // Any other backslash stays as written, also one at the end of the field.
        if (field[i] == '\\' && i + 1 < field.size() && (field[i + 1] == 'n' || field[i + 1] == 't')) {
            out += field[++i] == 'n' ? '\n' : '\t';
            continue;
        }
        out += field[i];
    }
    return out;
}

}  // namespace

int Catalogue::Load(std::string_view table, std::string_view source) {
    int entries = 0;
    tsv::ForEachRow(table, [&](int line, std::string_view row) {
        const auto fields = tsv::SplitTabs(row);
        if (fields.size() != 2 || fields[0].empty() || fields[1].empty()) {
            Log::Warning("[Catalogue] " + std::string(source) + " line " + std::to_string(line) +
                         " is not a key and its shown form; left out.");
            return;
        }
        // Adds to what is already loaded; a repeated key takes the later form, yet both rows are
        // counted.
        Table()[Unescape(fields[0])] = Unescape(fields[1]);
        ++entries;
    });
    return entries;
}

bool Catalogue::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Warning("[Catalogue] " + path + " is missing; texts show as the code writes them.");
        return false;
    }
    // Room for one byte over the limit: a file of exactly 1 MiB passes, while a longer one fills
    // the extra byte and is turned down.
    std::string text(kMaxTableBytes + 1, '\0');
    in.read(text.data(), std::streamsize(text.size()));
    text.resize(std::size_t(in.gcount()));
    if (text.size() > kMaxTableBytes) {
        Log::Warning("[Catalogue] " + path + " is larger than 1 MiB; not read.");
        return false;
    }
    Load(text, path);
    return true;
}

void Catalogue::Clear() {
    Table().clear();
}

bool Catalogue::Has(std::string_view key) {
    return Table().find(key) != Table().end();
}

const std::map<std::string, std::string, std::less<>>& Catalogue::Entries() {
    return Table();
}

std::string Shown(std::string_view key) {
    const auto& table = Table();
    const auto it = table.find(key);
    return it == table.end() ? std::string(key) : it->second;
}

std::string Shown(std::string_view key, std::initializer_list<std::string_view> args) {
    const std::string form = Shown(key);
    std::string out;
    out.reserve(form.size() + 16);
    for (std::size_t i = 0; i < form.size(); ++i) {
        if (form[i] == '{') {
            const std::size_t close = form.find('}', i);
            // Takes one or two characters between the braces, so {7} and {12} qualify, while {}
            // and {123} stay as text.
            if (close != std::string::npos && close > i + 1 && close - i <= 3) {
                std::size_t n = 0;
                bool digits = true;
                for (std::size_t k = i + 1; k < close; ++k) {
                    if (form[k] < '0' || form[k] > '9')
                        digits = false;
                    else
                        n = n * 10 + std::size_t(form[k] - '0');
                }
                // With the form "{1}/{0}" and the arguments "3" and "9" the result is "9/3"; a {2}
                // would stay, having no argument. Inserted text is not scanned again, so braces
                // inside an argument show as they are.
                if (digits && n < args.size()) {
                    out += *(args.begin() + n);
                    i = close;
                    continue;
                }
            }
        }
        out += form[i];
    }
    return out;
}

}  // namespace nadi
