#include "platform/sdl/TextureCache.h"

#include <string>

#include "platform/core/Log.h"

namespace nadi {

TextureCache::TextureCache(SDL_Renderer* r) : renderer(r) {}

TextureCache::~TextureCache() { Clear(); }

CachedTexture TextureCache::Find(const std::string& key, double now) {
    auto it = entries.find(key);
    if (it == entries.end() || !it->second.texture.texture) {
        last = {};
        return {};
    }
    last = {&it->second, epoch};
    it->second.lastUsed = now;
    return it->second.texture;
}

CachedTexture TextureCache::Insert(const std::string& key, SDL_Surface* surface, double now,
                                   std::shared_ptr<const void> keepAlive) {
    last = {};
    if (!surface) return {};
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (!texture) {
        Log::Warning(std::string("Could not make a texture for ") + key + ": " + SDL_GetError());
        return {};
    }
    CachedTexture made = Adopt(key, texture, surface->w, surface->h, now);
    if (last.entry) static_cast<Entry*>(const_cast<void*>(last.entry))->keepAlive = std::move(keepAlive);
    return made;
}

CachedTexture TextureCache::Adopt(const std::string& key, SDL_Texture* texture, int width, int height,
                                  double now, bool copy) {
    if (!texture) {
        last = {};
        return {};
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    if (!copy) ++created;
    Entry& entry = entries[key];
    if (entry.texture.texture) SDL_DestroyTexture(entry.texture.texture);
    entry.texture = CachedTexture{texture, width, height, ++serials};
    entry.lastUsed = now;
    entry.keepAlive.reset();
    last = {&entry, epoch};
    return entry.texture;
}

size_t TextureCache::Size() const {
    size_t n = 0;
    for (const auto& [key, entry] : entries) n += entry.texture.texture != nullptr;
    return n;
}

void TextureCache::Release(const Ticket& ticket) {
    if (!ticket.entry || ticket.epoch != epoch) return;
    Entry& entry = *static_cast<Entry*>(const_cast<void*>(ticket.entry));
    if (!entry.texture.texture) return;
    SDL_DestroyTexture(entry.texture.texture);
    entry.texture = {};
    entry.keepAlive.reset();
    entry.lastUsed = -1e300;
}

void TextureCache::EvictUnused(double now, double maxIdleSeconds) {
    for (auto it = entries.begin(); it != entries.end();) {
        if (now - it->second.lastUsed > maxIdleSeconds) {
            ++epoch;
            last = {};
            if (it->second.texture.texture) SDL_DestroyTexture(it->second.texture.texture);
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::Clear() {
    for (auto& [key, entry] : entries)
        if (entry.texture.texture) SDL_DestroyTexture(entry.texture.texture);
    entries.clear();
    ++epoch;
    last = {};
}

}  // namespace nadi
