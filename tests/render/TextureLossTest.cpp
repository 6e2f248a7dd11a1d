// What a part of a frame drew is still there unless one of its own
// textures was let go of: the cache tells which were, for a while back.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/sdl/DrawList.h"
#include "platform/sdl/TextureCache.h"

namespace nadi {
namespace {

// A software renderer on a small picture, and 8×8 pixels to make textures of.
class TextureLoss : public ::testing::Test {
protected:
    ~TextureLoss() override {
        SDL_FreeSurface(pixels);
        if (renderer) SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
    }
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
};

TEST_F(TextureLoss, APartIsStillWholeUnlessATextureItDrewWasLetGoOf) {
    ASSERT_NE(renderer, nullptr);
    {
        TextureCache cache(renderer);
        const CachedTexture mine = cache.Insert("mine", pixels, 0);
        const TextureCache::Ticket mineTicket = cache.LastTicket();
        std::vector<TextureCache::Ticket> others;
        for (int i = 0; i < 70; ++i) {
            cache.Insert("other" + std::to_string(i), pixels, 0);
            others.push_back(cache.LastTicket());
        }
        DrawList part;
        part.Fill({0, 0, 4, 4}, {255, 0, 0, 255});
        part.Copy(mine.texture, {0, 0, 8, 8}, {0, 0, 8, 8}, {255, 255, 255, 255});
        const DrawCommand* first = part.Commands().data();
        const DrawCommand* end = first + part.Size();

        const long drawnAt = cache.Losses();
        EXPECT_FALSE(cache.AnyLostSince(drawnAt, first, end)) << "nothing let go of";
        cache.Release(others[0]);
        EXPECT_FALSE(cache.AnyLostSince(drawnAt, first, end)) << "another part's texture";
        cache.Release(mineTicket);
        EXPECT_TRUE(cache.AnyLostSince(drawnAt, first, end)) << "its own";

        // Too many losses back to tell: not whole.
        const long later = cache.Losses();
        for (int i = 1; i < 70; ++i) cache.Release(others[std::size_t(i)]);
        DrawList plain;
        plain.Fill({0, 0, 4, 4}, {255, 0, 0, 255});
        const DrawCommand* plainFirst = plain.Commands().data();
        EXPECT_TRUE(cache.AnyLostSince(later, plainFirst, plainFirst + plain.Size()));
        const long now = cache.Losses();
        EXPECT_FALSE(cache.AnyLostSince(now, plainFirst, plainFirst + plain.Size()));
        // Everything let go of at once counts for every part.
        cache.Clear();
        EXPECT_TRUE(cache.AnyLostSince(now, plainFirst, plainFirst + plain.Size()));
    }
}

// A clock's characters stay a while unshown, so the next times find most
// of them; the cache still wakes to let them go, and over its budget they
// go as soon as any other.
TEST_F(TextureLoss, ALingeringTextureOutstaysTheIdleOnesButNotItsOwnTime) {
    ASSERT_NE(renderer, nullptr);
    {
        TextureCache cache(renderer);
        auto make = [&](const char* key) {
            cache.Insert(key, pixels, 0);
            return cache.LastTicket();
        };
        struct Case {
            double now, idle, linger;
            bool digitKept, labelKept;
            double nextEviction;  // of what is left, for a clock asked at `now`
        };
        const Case cases[] = {
            {0.5, 1, 60, true, true, 1},          // nothing idle long enough yet
            {5, 1, 60, true, false, 60},          // the idle one goes; the wake is for the lingering one
            {61, 1, 60, false, false, INFINITY},  // and it goes in its time
            {5, 1, 1, false, false, INFINITY},    // over budget: no lingering
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.now);
            cache.Clear();
            const TextureCache::Ticket digit = make("digit"), label = make("label");
            cache.Linger(digit);
            cache.EvictUnused(c.now, c.idle, c.linger);
            EXPECT_EQ(cache.TextureOf(digit) != nullptr, c.digitKept);
            EXPECT_EQ(cache.TextureOf(label) != nullptr, c.labelKept);
            EXPECT_EQ(cache.NextEvictionAfter(c.now, c.idle, c.linger), c.nextEviction);
        }
        // Made again under its key, a texture lingers only if asked again.
        cache.Clear();
        cache.Linger(make("digit"));
        const TextureCache::Ticket again = make("digit");
        cache.EvictUnused(5, 1, 60);
        EXPECT_EQ(cache.TextureOf(again), nullptr);
    }
}

}  // namespace
}  // namespace nadi
