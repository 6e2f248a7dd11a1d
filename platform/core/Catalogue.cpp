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

// A PO string's body between its quotes, C escapes undone; false when the
// line holds no whole quoted string.
bool Unquote(std::string_view text, std::string& out) {
    text = tsv::Trim(text);
    if (text.size() < 2 || text.front() != '"' || text.back() != '"') return false;
    text = text.substr(1, text.size() - 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '"') return false;  // a quote inside must be escaped
        if (c == '\\') {
            if (++i == text.size()) return false;
            switch (text[i]) {
                case 'n':
                    c = '\n';
                    break;
                case 't':
                    c = '\t';
                    break;
                case 'r':
                    c = '\r';
                    break;
                case '"':
                    c = '"';
                    break;
                case '\\':
                    c = '\\';
                    break;
                default:
                    return false;
            }
        }
        out += c;
    }
    return true;
}

// One entry as it is read: which string a continuation line adds to, and
// whether the translator marked it as a guess (fuzzy), which gettext does not show.
struct Entry {
    std::string context, id, plural, shown;
    bool hasContext = false, hasId = false, hasShown = false, fuzzy = false, broken = false;
    std::string* last = nullptr;
};

}  // namespace

int Catalogue::Load(std::string_view table, std::string_view source) {
    int entries = 0;
    Entry entry;
    const auto warn = [&](int line, const std::string& what) {
        Log::Warning("[Catalogue] " + std::string(source) + " line " + std::to_string(line) + ": " + what +
                     "; the entry is left out.");
    };
    const auto finish = [&] {
        if (entry.hasId && !entry.broken && !entry.fuzzy && entry.hasShown && !entry.id.empty() &&
            !entry.shown.empty()) {
            // Texts the game looks up carry no context; one with a context is kept under
            // gettext's own joined key, where no plain text can find it.
            const std::string key = entry.hasContext ? entry.context + '\x04' + entry.id : entry.id;
            Table()[key] = entry.shown;
            ++entries;
        }
        entry = Entry{};
    };
    if (table.substr(0, 3) == "\xEF\xBB\xBF") table.remove_prefix(3);
    int lineNumber = 0;
    std::string ignored;
    while (!table.empty()) {
        const std::size_t end = table.find('\n');
        std::string_view line = tsv::Trim(table.substr(0, end));
        table = end == table.npos ? std::string_view{} : table.substr(end + 1);
        ++lineNumber;
        if (line.empty()) continue;
        if (line.front() == '#') {
            // A comment begins the next entry; "#," lists its flags, "#~" is an old entry kept aside.
            if (entry.hasShown) finish();
            if (line.substr(0, 2) == "#," && line.find("fuzzy") != line.npos) entry.fuzzy = true;
            continue;
        }
        if (line.front() == '"') {
            if (!entry.last || !Unquote(line, *entry.last)) {
                if (!entry.broken)
                    warn(lineNumber, "a string that belongs to nothing, or is not quoted whole");
                entry.broken = true;
            }
            continue;
        }
        const std::size_t space = line.find_first_of(" \t");
        const std::string_view keyword = line.substr(0, space);
        const std::string_view rest = space == line.npos ? std::string_view{} : line.substr(space);
        // msgctxt or msgid begins the next entry, and ends one that could not be read
        // (unless it is the msgid of that broken entry's own context).
        const bool begins =
            keyword == "msgctxt" || keyword == "msgid" || (keyword == "msgstr" && entry.hasShown);
        const bool ownId = keyword == "msgid" && entry.hasContext && !entry.hasId;
        if (begins && (entry.hasShown || (entry.broken && !ownId))) finish();
        std::string* target = nullptr;
        if (keyword == "msgctxt" && !entry.hasContext && !entry.hasId) {
            entry.hasContext = true;
            target = &entry.context;
        } else if (keyword == "msgid" && !entry.hasId) {
            entry.hasId = true;
            target = &entry.id;
        } else if (keyword == "msgid_plural" && entry.hasId && !entry.hasShown) {
            target = &entry.plural;
        } else if ((keyword == "msgstr" || keyword == "msgstr[0]") && entry.hasId && !entry.hasShown) {
            entry.hasShown = true;
            target = &entry.shown;
        } else if (keyword.substr(0, 7) == "msgstr[" && entry.hasShown) {
            // The other plural forms: the game says every count one way.
            ignored.clear();
            target = &ignored;
        }
        if (!target || !Unquote(rest, *target)) {
            if (!entry.broken) warn(lineNumber, "not a PO line (" + std::string(keyword.substr(0, 20)) + ")");
            entry.broken = true;
            entry.last = nullptr;
            continue;
        }
        entry.last = target;
    }
    finish();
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
