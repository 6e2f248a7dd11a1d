#pragma once
// What one frame draws, as a list of SDL calls not yet made. The renderer
// walks the scene into a list, compares it with the last frame's, and draws
// only where the two differ; a frame that shows what the last one showed is
// not drawn at all. Because the list is exactly what would reach SDL, any
// change to what is seen changes it: there is no flag to forget to raise.
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace nadi {

// 64 bytes: a frame's list is copied and compared in whole cache lines.
struct DrawCommand {
    // Turned: a picture copied turned about its centre, its four corners
    // kept as vertices (top left, top right, bottom right, bottom left).
    enum class Kind : std::uint8_t { Fill, Copy, Geometry, Turned };
    Kind kind = Kind::Fill;
    SDL_Color color{255, 255, 255, 255};
    SDL_Texture* texture = nullptr;
    SDL_Rect source{};                     // Copy, Turned
    SDL_Rect target{};                     // Fill, Copy; for Geometry, the box round its triangles
    int firstVertex = 0, vertexCount = 0;  // Geometry, Turned
    int firstIndex = 0, indexCount = 0;    // indices count from the command's first vertex
    // Every pixel the command can touch.
    const SDL_Rect& Bounds() const { return target; }
    bool HasVertices() const { return kind == Kind::Geometry || kind == Kind::Turned; }
};

class DrawList {
public:
    void Clear();
    void Fill(const SDL_Rect& target, SDL_Color color);
    void Copy(SDL_Texture* texture, const SDL_Rect& source, const SDL_Rect& target, SDL_Color color);
    // A textured or plain triangle list; `indices` count from the first of `vertices`.
    void Geometry(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                  int indexCount);
    // Part of a picture copied turned: `corners` top left, top right, bottom
    // right, bottom left, as they land on the output.
    void Turned(SDL_Texture* texture, const SDL_Rect& source, const SDL_Vertex (&corners)[4], SDL_Color color);
    // Every pixel triangles on `vertices` can touch (count > 0).
    static SDL_Rect BoundsOf(const SDL_Vertex* vertices, int count);

    // Drops the commands that an opaque fill drawn later covers whole, and
    // those that lie wholly outside `visible`.
    void DropHidden(const SDL_Rect& visible);

    // Where the list stands, and the commands added since then copied into
    // `out`, vertices and all: a part of a frame kept to be added again to a
    // later frame's list by Append when it has not changed.
    struct Mark {
        size_t commands = 0, vertices = 0, indices = 0;
    };
    Mark Here() const { return {commands.size(), vertices.size(), indices.size()}; }
    void CopySince(const Mark& from, DrawList& out) const;
    // Forgets what was added since `mark` (a part that turned out to be drawn another way).
    void Truncate(const Mark& mark);
    void Append(const DrawList& part);
    // The commands of `other` between two of its marks, vertices and all.
    void AppendRange(const DrawList& other, const Mark& from, const Mark& to);

    const std::vector<DrawCommand>& Commands() const { return commands; }
    const SDL_Vertex* Vertices(const DrawCommand& c) const { return vertices.data() + c.firstVertex; }
    const int* Indices(const DrawCommand& c) const { return indices.data() + c.firstIndex; }
    size_t Size() const { return commands.size(); }

    bool SameCommand(size_t index, const DrawList& other, size_t otherIndex) const;
    bool operator==(const DrawList& other) const;

    // Where the frame drawn from `before` must be drawn again to show `after`:
    // the bounds of the commands between their common beginning and common
    // end, in either list. At most `maxRects` rectangles, overlapping ones
    // merged; empty when the lists are the same.
    static std::vector<SDL_Rect> Damage(const DrawList& before, const DrawList& after, size_t maxRects = 8);

    static bool Intersects(const SDL_Rect& a, const SDL_Rect& b);
    // `areas` cut to a `width` x `height` output, those wholly outside left
    // out: what may be handed to the display. (A ring round a button at the
    // edge reaches past it, and a display told of an area partly outside it
    // may update the wrong pixels, leaving the old ring on screen.)
    static std::vector<SDL_Rect> TrimmedTo(const std::vector<SDL_Rect>& areas, int width, int height);

private:
    std::vector<DrawCommand> commands;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<bool> dropped;
};

}  // namespace nadi
