// SPDX-License-Identifier: GPL-3.0-or-later
// A page that uses every library of the browser build's prefix once, so that a
// prefix that does not compile, link or draw shows here rather than in the game.
// It draws a PNG (written by libpng and read back), an SVG (nanosvg), two lines
// of text (FreeType and HarfBuzz through SDL2_ttf) with SDL's WebGL renderer,
// speaks a word in Mandarin with espeak-ng into memory, and writes "deps-check: ok ..." or "deps-check: FAIL
// ..." into the page.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <emscripten.h>
#include <espeak-ng/speak_lib.h>
#include <linebreak.h>
#include <sqlite3.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace {

// What frame draws each time. It lives at file scope because the frame callback takes no argument.
// A texture stays null when its check failed, and frame then leaves that place blank.
struct Scene {
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* png = nullptr;
    SDL_Texture* svg = nullptr;
    SDL_Texture* title = nullptr;
    SDL_Texture* report = nullptr;
};

Scene scene;
// Collects one entry per failed check, so a single run reports them all. Still empty at the end
// means every check that calls fail has passed.
std::string failures;

// Appends to failures instead of stopping, and takes the reason from SDL's error text. Checks of
// libraries outside SDL therefore call SDL_SetError first: a wrong total gives "sqlite (sum is
// '90'); ".
void fail(const std::string& what) {
    failures += what + " (" + SDL_GetError() + "); ";
    std::fprintf(stderr, "deps-check: %s: %s\n", what.c_str(), SDL_GetError());
}

// Writes to the console and to the page element with the id "status". The script receives only a
// pointer into the program's memory, so UTF8ToString has to turn it into a JavaScript string.
void show_status(const std::string& text) {
    std::printf("%s\n", text.c_str());
    EM_ASM({ document.getElementById('status').textContent = UTF8ToString($0); }, text.c_str());
}

// A gradient with a border, saved as PNG into memory and loaded back: both
// directions of libpng.
SDL_Texture* png_texture() {
    SDL_Surface* made = SDL_CreateRGBSurfaceWithFormat(0, 120, 120, 32, SDL_PIXELFORMAT_RGBA32);
    if (made == nullptr) return nullptr;
    auto* pixels = static_cast<Uint32*>(made->pixels);
    for (int y = 0; y < 120; ++y) {
        for (int x = 0; x < 120; ++x) {
            const bool border = x < 6 || y < 6 || x >= 114 || y >= 114;
            // Inside the border x and y reach at most 113, so doubling gives at most 226 and fits
            // in a Uint8.
            const Uint8 r = border ? 20 : static_cast<Uint8>(x * 2);
            const Uint8 g = border ? 20 : static_cast<Uint8>(y * 2);
            // The pitch is in bytes and may include padding at the row's end; divided by the 4
            // bytes of a pixel it gives the step from row to row.
            pixels[y * (made->pitch / 4) + x] = SDL_MapRGBA(made->format, r, g, 200, 255);
        }
    }
    // The raw pixels take 120 * 120 * 4 = 57600 bytes, so the encoded picture has ample room.
    std::vector<unsigned char> buffer(256 * 1024);
    SDL_RWops* out = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    // The 0 keeps the stream open after saving, because its position is then read as the length of
    // the PNG.
    const int saved = IMG_SavePNG_RW(made, out, 0);
    const Sint64 size = SDL_RWtell(out);
    SDL_RWclose(out);
    SDL_FreeSurface(made);
    // A PNG's signature alone is 8 bytes, so anything that short holds no picture.
    if (saved != 0 || size <= 8) return nullptr;
    SDL_Surface* loaded = IMG_LoadPNG_RW(SDL_RWFromConstMem(buffer.data(), static_cast<int>(size)));
    if (loaded == nullptr) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(scene.renderer, loaded);
    SDL_FreeSurface(loaded);
    return texture;
}

SDL_Texture* svg_texture() {
    static const char svg[] =
        "<svg xmlns='http://www.w3.org/2000/svg' width='120' height='120' viewBox='0 0 120 120'>"
        "<circle cx='60' cy='60' r='54' fill='#ffcc33' stroke='#aa5500' stroke-width='6'/>"
        "<circle cx='42' cy='48' r='7' fill='#333'/><circle cx='78' cy='48' r='7' fill='#333'/>"
        "<path d='M36 74 Q60 100 84 74' fill='none' stroke='#333' stroke-width='6'/></svg>";
    // The array's closing zero byte is not part of the SVG text, hence the - 1.
    SDL_RWops* in = SDL_RWFromConstMem(svg, sizeof svg - 1);
    SDL_Surface* surface = IMG_LoadSVG_RW(in);
    SDL_RWclose(in);
    if (surface == nullptr) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(scene.renderer, surface);
    SDL_FreeSurface(surface);
    return texture;
}

SDL_Texture* text_texture(TTF_Font* font, const char* utf8, SDL_Color colour) {
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, utf8, colour);
    if (surface == nullptr) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(scene.renderer, surface);
    SDL_FreeSurface(surface);
    return texture;
}

// Returns the sum as text, "100" for 40 + 60, or an empty string when any step fails, so the
// caller needs just one comparison.
std::string sqlite_check() {
    sqlite3* db = nullptr;
    if (sqlite3_open(":memory:", &db) != SQLITE_OK) return "";
    const char* sql =
        "CREATE TABLE score(level INTEGER, points INTEGER);"
        "INSERT INTO score VALUES (1, 40), (2, 60);";
    std::string result;
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) {
        sqlite3_stmt* query = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT SUM(points) FROM score", -1, &query, nullptr) == SQLITE_OK &&
            sqlite3_step(query) == SQLITE_ROW) {
            result = std::to_string(sqlite3_column_int(query, 0));
        }
        // Finalizing comes before closing, since sqlite3_close refuses while a statement is open.
        // A null statement, left by a failed prepare, is allowed here.
        sqlite3_finalize(query);
    }
    sqlite3_close(db);
    return result;
}

// Break opportunities in a mixed line: between the two Han characters and
// after the space, not inside "nadi".
int linebreak_check() {
    static const char line[] = "\xe5\xa8\x9c\xe8\xbf\xaa nadi";  // 娜迪 nadi
    const size_t len = sizeof line - 1;
    // The library fills one entry per byte, not per character: 3 + 3 + 1 + 4 = 11 here. A break is
    // marked on the last byte of the character before it, so the two expected ones sit at indexes
    // 2 and 6.
    std::vector<char> breaks(len);
    init_linebreak();
    set_linebreaks_utf8(reinterpret_cast<const utf8_t*>(line), len, "zh", breaks.data());
    int allowed = 0;
    for (char b : breaks) allowed += b == LINEBREAK_ALLOWBREAK;
    return allowed;
}

int spoken_samples = 0;

// espeak-ng hands over the sound in pieces, so the counts are added up. Returning 0 lets the
// synthesis go on; 1 would abort it.
int count_samples(short* /*wav*/, int count, espeak_EVENT* /*events*/) {
    spoken_samples += count;
    return 0;
}

// The samples espeak-ng makes of 你好 with its Mandarin voice, or -1 when it
// could not start or has no such voice.
int espeak_check() {
    // Synchronous output passes the samples to the callback and plays nothing. "/" is the
    // directory in which the voice data folder is looked for. With DONT_EXIT missing data comes
    // back as an error instead of ending the program, and success returns the sample rate, hence
    // the test against 0.
    if (espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, "/", espeakINITIALIZE_DONT_EXIT) <= 0) return -1;
    espeak_SetSynthCallback(count_samples);
    if (espeak_SetVoiceByName("cmn") != EE_OK) return -1;
    static const char hello[] = "\xe4\xbd\xa0\xe5\xa5\xbd";
    // The size includes the closing zero byte, as espeak_Synth expects for text.
    if (espeak_Synth(hello, sizeof hello, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr) != EE_OK) {
        return -1;
    }
    espeak_Synchronize();
    return spoken_samples;
}

void frame() {
    SDL_Renderer* r = scene.renderer;
    SDL_SetRenderDrawColor(r, 250, 246, 236, 255);
    SDL_RenderClear(r);
    SDL_SetRenderDrawColor(r, 60, 140, 90, 255);
    const SDL_Rect bar{0, 0, 640, 16};
    SDL_RenderFillRect(r, &bar);
    // Draws a texture at its own size with its top left corner at x, y, and skips a null one.
    const auto put = [r](SDL_Texture* t, int x, int y) {
        if (t == nullptr) return;
        int w = 0;
        int h = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
        const SDL_Rect to{x, y, w, h};
        SDL_RenderCopy(r, t, nullptr, &to);
    };
    put(scene.png, 40, 40);
    put(scene.svg, 200, 40);
    put(scene.title, 40, 190);
    put(scene.report, 40, 260);
    SDL_RenderPresent(r);
}

}  // namespace

int main() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        show_status(std::string("deps-check: FAIL SDL_Init: ") + SDL_GetError());
        return 1;
    }
    // The hint must be set before the renderer is created. It is only a preference, so the name of
    // the renderer actually obtained is compared further down.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    SDL_Window* window = SDL_CreateWindow("deps check", 0, 0, 640, 360, 0);
    if (window == nullptr) fail("window");
    scene.renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (scene.renderer == nullptr) {
        show_status(std::string("deps-check: FAIL renderer: ") + SDL_GetError());
        return 1;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(scene.renderer, &info);
    if (std::string(info.name) != "opengles2") {
        SDL_SetError("renderer is %s", info.name);
        fail("opengles2");
    }

    bool has_web_audio = false;
    // This lists the drivers compiled into SDL; no audio device is opened, which a browser may
    // refuse before the user has clicked.
    for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
        has_web_audio = has_web_audio || std::string(SDL_GetAudioDriver(i)) == "emscripten";
    }
    if (!has_web_audio) {
        SDL_SetError("no emscripten audio driver");
        fail("audio");
    }

    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) fail("IMG_Init png");
    scene.png = png_texture();
    if (scene.png == nullptr) fail("png");
    scene.svg = svg_texture();
    if (scene.svg == nullptr) fail("svg");

    const std::string sum = sqlite_check();
    if (sum != "100") {
        SDL_SetError("sum is '%s'", sum.c_str());
        fail("sqlite");
    }
    const int breaks = linebreak_check();
    if (breaks < 2) {
        SDL_SetError("%d break opportunities", breaks);
        fail("linebreak");
    }
    pugi::xml_document xml;
    const bool xml_ok = xml.load_string("<level n='3'><word>\xe8\xb2\x93</word></level>") &&
                        xml.child("level").attribute("n").as_int() == 3;
    if (!xml_ok) {
        SDL_SetError("xml not read");
        fail("pugixml");
    }
    // The final false turns exceptions off: bad input yields a discarded value, which is tested
    // before "stars" is looked up.
    const auto json = nlohmann::json::parse(R"({"stars": [1, 2, 3]})", nullptr, false);
    if (json.is_discarded() || json["stars"].size() != 3) {
        SDL_SetError("json not read");
        fail("nlohmann-json");
    }

    const int samples = espeak_check();
    if (samples < 1000) {
        SDL_SetError("%d samples", samples);
        fail("espeak-ng");
    }

    int hb_major = 0;
    int hb_minor = 0;
    int hb_patch = 0;
    if (TTF_Init() != 0) fail("TTF_Init");
    TTF_GetHarfBuzzVersion(&hb_major, &hb_minor, &hb_patch);
    TTF_Font* big = TTF_OpenFont("/font.ttc", 44);
    TTF_Font* small = TTF_OpenFont("/font.ttc", 20);
    if (big == nullptr || small == nullptr) {
        fail("font");
    } else {
        // "Hani" is the four-letter script code for Han characters. The call fails when SDL2_ttf
        // was built without HarfBuzz, so it also tests for that.
        if (TTF_SetFontScriptName(big, "Hani") != 0) fail("harfbuzz script");
        // 娜迪 ㄋㄚˊ ㄉㄧˊ
        scene.title = text_texture(
            big, "\xe5\xa8\x9c\xe8\xbf\xaa \xe3\x84\x8b\xe3\x84\x9a\xcb\x8a \xe3\x84\x89\xe3\x84\xa7\xcb\x8a",
            SDL_Color{30, 30, 60, 255});
        if (scene.title == nullptr) fail("text");
        char report[256];
        std::snprintf(report, sizeof report,
                      "%s · sqlite %s sum %s · breaks %d · harfbuzz %d.%d.%d · espeak %d samples", info.name,
                      sqlite3_libversion(), sum.c_str(), breaks, hb_major, hb_minor, hb_patch, samples);
        // Wrapping at 560 pixels leaves a margin of 40 on both sides of the 640 wide window, as
        // the text starts at x = 40.
        SDL_Surface* lines = TTF_RenderUTF8_Blended_Wrapped(small, report, SDL_Color{90, 60, 30, 255}, 560);
        if (lines != nullptr) {
            scene.report = SDL_CreateTextureFromSurface(scene.renderer, lines);
            SDL_FreeSurface(lines);
        }
    }

    show_status(failures.empty() ? std::string("deps-check: ok, renderer ") + info.name
                                 : "deps-check: FAIL " + failures);
    // A rate of 0 follows the browser's own animation frames. The 1 makes the call leave main
    // without returning, so the status has to be shown before it.
    emscripten_set_main_loop(frame, 0, 1);
    return 0;
}
