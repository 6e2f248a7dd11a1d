/*
 * Keeps SDL textures in a map by key, each with the time it was last used, and destroys them once
 * idle too long or released. Making a texture ends in Adopt, which gives it a fresh serial, and
 * letting one go passes through Forget, which keeps the byte count and the loss log in step. A
 * ticket remembers an entry's address, the epoch and the serial, so callers can skip the key
 * lookup. Dropping entries from the map raises the epoch, since the addresses held in older
 * tickets may then dangle.
 */
#include "platform/sdl/TextureCache.h"

#include <algorithm>
#include <limits>
#include <string>

#include "platform/core/Log.h"

namespace nadi {

TextureCache::TextureCache(SDL_Renderer* r) : renderer(r) {}

// The renderer must still exist here: SDL frees a renderer's textures along with it, and Clear
// destroys each one by pointer.
TextureCache::~TextureCache() { Clear(); }

CachedTexture TextureCache::Find(const std::string& key, double now) {
    auto it = entries.find(key);
    // An entry emptied by Release or EvictUnused is still in the map, so finding the key is not
    // enough.
    if (it == entries.end() || !it->second.texture.texture) {
        last = {};
        return {};
    }
    last = {&it->second, epoch, it->second.texture.serial};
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
    // Set after Adopt, which clears the keepAlive of whatever the key held before.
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
    ++(copy ? copies : created);
    Entry& entry = entries[key];
    // A key made again destroys its former texture first, while the entry still has the old size
    // to subtract from the byte count.
    Forget(entry);
    entry.texture = CachedTexture{texture, width, height, ++serials};
    bytes += std::size_t(width) * std::size_t(height) * 4;
    entry.lastUsed = now;
    entry.lingers = false;
    entry.keepAlive.reset();
    last = {&entry, epoch, entry.texture.serial};
    return entry.texture;
}

size_t TextureCache::Size() const {
    size_t n = 0;
    for (const auto& [key, entry] : entries) n += entry.texture.texture != nullptr;
    return n;
}

TextureCache::Entry* TextureCache::EntryOf(const Ticket& ticket) {
    // Emptied entries have serial 0, so a ticket with serial 0 would match one of them.
    if (!ticket.entry || ticket.serial == 0) return nullptr;
    if (ticket.epoch == epoch) {
        auto* entry = static_cast<Entry*>(const_cast<void*>(ticket.entry));
        return entry->texture.serial == ticket.serial ? entry : nullptr;
    }
    // The address may point at an erased entry, so it is not followed; the serial alone identifies
    // the texture.
    for (auto& [key, entry] : entries)
        if (entry.texture.serial == ticket.serial) return &entry;
    return nullptr;
}

SDL_Texture* TextureCache::TextureOf(const Ticket& ticket) {
    const Entry* entry = EntryOf(ticket);
    return entry ? entry->texture.texture : nullptr;
}

void TextureCache::Release(const Ticket& ticket) {
    Entry* entry = EntryOf(ticket);
    if (!entry || !entry->texture.texture) return;
    Forget(*entry);
    entry->keepAlive.reset();
    entry->lastUsed = -1e300;
}

void TextureCache::EvictUnused(double now, double maxIdleSeconds, double lingerSeconds) {
    const double lingering = std::max(maxIdleSeconds, lingerSeconds);
    // A texture let go leaves its entry behind, empty: the tickets to every
    // other entry stay good, so a frame after an eviction finds its textures
    // without a lookup. The empty entries are swept out once there are many.
    std::size_t empty = 0;
    for (auto& [key, entry] : entries) {
        // With times of 1 and 60 seconds, a texture last used at 10 goes once `now` passes 11, or
        // 70 if it lingers.
        if (entry.texture.texture && now - entry.lastUsed > (entry.lingers ? lingering : maxIdleSeconds)) {
            Forget(entry);
            entry.keepAlive.reset();
        }
        empty += entry.texture.texture == nullptr;
    }
    if (empty <= kMaxEmptyEntries) return;
    std::erase_if(entries, [](const auto& e) { return e.second.texture.texture == nullptr; });
    ++epoch;
    // A null in the loss log makes AnyLostSince answer true for spans that include this sweep.
    Lost(nullptr);
    last = {};
}

double TextureCache::NextEvictionAfter(double since, double maxIdleSeconds, double lingerSeconds) const {
    const double lingering = std::max(maxIdleSeconds, lingerSeconds);
    double next = std::numeric_limits<double>::infinity();
    for (const auto& [key, entry] : entries)
        if (entry.texture.texture && entry.lastUsed < since)
            next = std::min(next, entry.lastUsed + (entry.lingers ? lingering : maxIdleSeconds));
    return next;
}

void TextureCache::Linger(const Ticket& ticket) {
    if (Entry* entry = EntryOf(ticket)) entry->lingers = true;
}

void TextureCache::StillUsed(double since, double now) {
    for (auto& [key, entry] : entries)
        if (entry.lastUsed >= since) entry.lastUsed = std::max(entry.lastUsed, now);
}

void TextureCache::Forget(Entry& entry) {
    if (!entry.texture.texture) return;
    // Logged before the texture is destroyed; the pointer is later only compared, not followed.
    Lost(entry.texture.texture);
    SDL_DestroyTexture(entry.texture.texture);
    bytes -= std::size_t(entry.texture.width) * std::size_t(entry.texture.height) * 4;
    entry.texture = {};
}

void TextureCache::Clear() {
    // Erasing an entry does not destroy its texture, so each is forgotten first.
    for (auto& [key, entry] : entries) Forget(entry);
    entries.clear();
    ++epoch;
    Lost(nullptr);
    last = {};
}

}  // namespace nadi
