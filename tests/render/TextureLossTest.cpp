// What a part of a frame drew is still there unless one of its own
// textures was let go of: the cache tells which were, for a while back.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/sdl/DrawList.h"
#include "platform/sdl/TextureCache.h"

namespace nadi {
namespace {

TEST(TextureLoss, APartIsStillWholeUnlessATextureItDrewWasLetGoOf) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr);
    {
        TextureCache cache(renderer);
        SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
        const CachedTexture mine = cache.Insert("mine", pixels, 0);
        const TextureCache::Ticket mineTicket = cache.LastTicket();
        std::vector<TextureCache::Ticket> others;
        for (int i = 0; i < 70; ++i) {
            cache.Insert("other" + std::to_string(i), pixels, 0);
            others.push_back(cache.LastTicket());
        }
        SDL_FreeSurface(pixels);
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
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

}  // namespace
}  // namespace nadi
