#pragma once
// Textures made once and kept by a key (a picture file at a raster size, a
// text at a pixel size and style), so a frame that shows what the last one
// showed makes none. Entries nobody drew for a while are let go, which keeps
// old raster sizes and old texts from piling up.
#include <SDL.h>

#include <memory>
#include <string>
#include <unordered_map>

namespace nadi {

struct CachedTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    long serial = 0;  // which texture this is, never reused (a pointer may be)
};

class TextureCache {
public:
    // Where the last entry found or made lives, so that a caller who asks
    // for the same texture every frame can find it again without building
    // and hashing its key. Good until the cache drops any entry.
    struct Ticket {
        const void* entry = nullptr;
        long epoch = -1;
        long serial = 0;  // the texture it was for
    };

    explicit TextureCache(SDL_Renderer* renderer);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture under `key`, marked as used at `now` (seconds); null texture when absent.
    CachedTexture Find(const std::string& key, double now);
    // Makes a texture from `surface` (which stays the caller's) and keeps it
    // under `key`. `keepAlive` holds whatever the key's identity depends on
    // (an in-memory picture) for as long as the entry lives.
    CachedTexture Insert(const std::string& key, SDL_Surface* surface, double now,
                         std::shared_ptr<const void> keepAlive = {});
    // Keeps a texture made elsewhere (a render target) under `key`; the cache owns it from now on.
    // A `copy` (another texture drawn at another size) is not counted as made.
    CachedTexture Adopt(const std::string& key, SDL_Texture* texture, int width, int height, double now,
                        bool copy = false);
    // Lets go of the textures unused for longer than `maxIdleSeconds`, or
    // than `lingerSeconds` (if longer) for those asked to linger.
    void EvictUnused(double now, double maxIdleSeconds, double lingerSeconds = 0);
    static constexpr std::size_t kMaxEmptyEntries = 256;
    // When the first texture not used since `since` comes to be let go, by
    // the same times; infinity when every texture was used since then.
    double NextEvictionAfter(double since, double maxIdleSeconds, double lingerSeconds = 0) const;
    // The texture behind `ticket` is kept unused for the longer time (a
    // character of a clock, shown again a few seconds on).
    void Linger(const Ticket& ticket);
    // Entries used at `since` or later count as used at `now` too.
    void StillUsed(double since, double now);
    void Clear();
    // Lets the texture behind `ticket` go at once (a copy nobody draws any
    // more); its entry stays, empty, until the next eviction. A ticket made
    // stale by an eviction still finds its texture, by a search.
    void Release(const Ticket& ticket);
    // The texture behind `ticket`, stale or not, without marking it used; null when it is gone.
    SDL_Texture* TextureOf(const Ticket& ticket);
    // The ticket of the entry the last Find, Insert or Adopt returned (empty when it found none).
    Ticket LastTicket() const { return last; }
    // The texture behind `ticket`, marked as used at `now`; false when the
    // ticket is empty or stale (the caller then looks it up by key).
    bool Redeem(const Ticket& ticket, double now, CachedTexture& out) {
        if (!ticket.entry || ticket.epoch != epoch) return false;
        Entry& entry = *static_cast<Entry*>(const_cast<void*>(ticket.entry));
        // Let go of, or made again under its key since (the caller looks it up).
        if (!entry.texture.texture || entry.texture.serial != ticket.serial) return false;
        entry.lastUsed = now;
        out = entry.texture;
        return true;
    }

    size_t Size() const;  // textures kept (not the entries let go and not yet dropped)
    // The pixels those textures hold, at four bytes a pixel.
    std::size_t Bytes() const { return bytes; }
    // Counts the textures let go of (and the times entries were dropped):
    // while it stands still, every ticket that was good is good still.
    long Losses() const { return losses; }
    // Whether any of the textures drawn by `commands` (between the pointers)
    // was let go of since Losses() stood at `since`; true as well when that
    // is too long ago to tell.
    template <class Command>
    bool AnyLostSince(long since, const Command* first, const Command* end) const {
        if (since == losses) return false;
        if (since < losses - long(kLostKept) || since > losses) return true;
        for (long k = since; k < losses; ++k) {
            const SDL_Texture* gone = lost[std::size_t(k) % kLostKept];
            if (!gone) return true;  // all of them, or entries dropped
            for (const Command* c = first; c != end; ++c)
                if (c->texture == gone) return true;
        }
        return false;
    }
    long CreatedCount() const { return created; }  // textures made from pixels
    long CopiesCount() const { return copies; }    // textures drawn from others (tinted, stretched)

private:
    struct Entry {
        CachedTexture texture;
        double lastUsed = 0;
        bool lingers = false;
        std::shared_ptr<const void> keepAlive;
    };
    SDL_Renderer* renderer;
    std::unordered_map<std::string, Entry> entries;  // nodes stay put until erased, which tickets rely on
    void Forget(Entry& entry);  // destroys the entry's texture and counts its bytes out
    Entry* EntryOf(const Ticket& ticket);
    long created = 0, copies = 0, losses = 0;
    // The textures behind the last losses, by their count (null: more than one).
    static constexpr std::size_t kLostKept = 64;
    const SDL_Texture* lost[kLostKept] = {};
    void Lost(const SDL_Texture* texture) { lost[std::size_t(losses++) % kLostKept] = texture; }
    long serials = 0;
    std::size_t bytes = 0;
    long epoch = 0;  // counts the times entries were dropped
    Ticket last;
};

}  // namespace nadi
