#pragma once
// Shared pieces of the renderer tests: an engine on the real asset folder,
// an off-screen renderer, and pixel reading. SDL is started with no
// subsystem at all, so every test also shows that off-screen drawing needs
// no display.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/fakes/Harness.h"
#include "platform/services/AssetResources.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace nadi::test {

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};

inline Rgba PixelAt(const SDL_Surface* s, int x, int y) {
    if (x < 0 || y < 0 || x >= s->w || y >= s->h) return {-1, -1, -1, -1};
    const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

inline bool IsBackground(Rgba p) { return p.r == 0 && p.g == 0 && p.b == 0; }
inline bool IsRed(Rgba p) { return p.r > 240 && p.g < 15 && p.b < 15; }
inline bool IsWhite(Rgba p) { return p.r > 240 && p.g > 240 && p.b > 240; }

// Bounds of the pixels that differ from the background inside a region (output pixels).
struct Bounds {
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    int count = 0;
    bool Empty() const { return count == 0; }
    int Width() const { return Empty() ? 0 : maxX - minX + 1; }
    int Height() const { return Empty() ? 0 : maxY - minY + 1; }
};

inline bool IsInk(Rgba p) { return !IsBackground(p); }

inline Bounds InkBounds(const SDL_Surface* s, int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1,
                        bool (*ink)(Rgba) = IsInk) {
    if (x1 < 0) x1 = s->w;
    if (y1 < 0) y1 = s->h;
    Bounds b;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const Rgba p = PixelAt(s, x, y);
            if (!ink(p)) continue;
            b.minX = std::min(b.minX, x);
            b.maxX = std::max(b.maxX, x);
            b.minY = std::min(b.minY, y);
            b.maxY = std::max(b.maxY, y);
            ++b.count;
        }
    return b;
}

// The harness's fakes, except that pictures come from the real asset folder.
inline Services AssetServices() {
    Services s;
    s.resources = std::make_shared<AssetResources>(NADI_TEST_ASSETS);
    return s;
}

class RenderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { SDL_Init(0); }

    RenderTest() : h(AssetServices()) {}

    // Builds a fixture scene (1280×720 unless told) and draws it into an
    // off-screen picture of the given size.
    SDL_Surface* Draw(const std::function<void(Node&)>& build, int width = 1280, int height = 720,
                      Vec2 reference = {1280, 720}) {
        h->LoadFixture("RenderFixture", build, reference);
        return Redraw(width, height);
    }
    SDL_Surface* Redraw(int width = 1280, int height = 720) {
        if (!renderer || renderer->Surface()->w != width || renderer->Surface()->h != height)
            renderer = SdlRenderer::CreateOffscreen(width, height, NADI_TEST_ASSETS);
        if (!renderer) return nullptr;
        renderer->Render(h.engine());
        return renderer->Surface();
    }
    // Output pixel of a scene point in the last frame.
    SDL_Point Screen(Vec2 scene) const {
        const Vec2 p = renderer->CurrentLetterbox().ToScreen(scene);
        return {int(std::floor(p.x)), int(std::floor(p.y))};
    }
    Rgba At(Vec2 scene) const {
        const SDL_Point p = Screen(scene);
        return PixelAt(renderer->Surface(), p.x, p.y);
    }
    Picture Load(std::string_view path) { return h->Resources().LoadPicture(path); }

    Harness h;
    std::unique_ptr<SdlRenderer> renderer;
};

// A node placed by its lower-left corner in the scene (reference units, y up).
inline Node* Box(Node& parent, std::string name, Rect r) {
    Node* n = parent.AddChild(std::move(name));
    n->EditRect().Place({0, 0}, {r.x, r.y}, {r.width, r.height}, {0, 0});
    return n;
}

inline Image* ColourBox(Node& parent, std::string name, Rect r, Color c) {
    auto* img = Box(parent, std::move(name), r)->AddComponent<Image>();
    img->SetColor(c);
    return img;
}

}  // namespace nadi::test
