/*
 * Records drawing as an ordered list of commands, later ones on top, and works out which screen
 * areas differ between two such lists. Commands made of triangles don't own their points: they
 * hold positions into vertex and index arrays shared by the whole list, so code that moves
 * commands between lists must shift those positions too. A Mark is a length of all three arrays,
 * and cutting or copying by one relies on it lying between commands. DropHidden thins a list from
 * the top down, and Damage compares two lists command by command and gathers the differences as a
 * few merged rectangles.
 */
#include "platform/sdl/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace nadi {

// Checked only where pointers have 8 bytes, since the texture pointer changes the size. A new
// field that pushes the command past 64 bytes stops the build here.
static_assert(sizeof(void*) != 8 || sizeof(DrawCommand) == 64, "a command is a cache line");

namespace {
bool SameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}
bool SameColor(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Spans the gap between the two as well. An empty rectangle would still stretch the result, so
// AddDamage turns those away first.
SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Empty(const SDL_Rect& r) {
    return r.w <= 0 || r.h <= 0;
}

long Area(const SDL_Rect& r) { return long(r.w) * r.h; }

// Adds `r` to the damage, merging it with what it overlaps when that adds
// little (thin strips meeting at a corner, like a ring's sides, stay apart:
// an area drawn twice looks the same); past the limit the two closest
// rectangles become one.
void AddDamage(std::vector<SDL_Rect>& out, SDL_Rect r, size_t maxRects) {
    if (Empty(r)) return;
    // Every merge makes `r` larger, so the search starts over: a rectangle passed before may
    // overlap it now. It ends because each merge takes one rectangle out of `out`.
    for (bool merged = true; merged;) {
        merged = false;
        // Merges when the union is at most one and a half times the two areas together. Two 10x10
        // squares shifted by 5 give 2 * 150 <= 3 * 200 and merge; strips of 100x2 and 2x100
        // sharing a corner give 2 * 10000 against 3 * 400 and stay apart.
        for (size_t i = 0; i < out.size(); ++i)
            if (DrawList::Intersects(out[i], r) && 2 * Area(Union(out[i], r)) <= 3 * (Area(out[i]) + Area(r))) {
                r = Union(out[i], r);
                out.erase(out.begin() + long(i));
                merged = true;
                break;
            }
    }
    out.push_back(r);
    while (out.size() > std::max<size_t>(1, maxRects)) {
        size_t bi = 0, bj = 1;
        // -1 means no pair has been looked at yet. A real waste is never negative: pairs in `out`
        // either don't overlap, or overlap with a union above one and a half times their areas,
        // because the loop above merged the others.
        long best = -1;
        for (size_t i = 0; i < out.size(); ++i)
            for (size_t j = i + 1; j < out.size(); ++j) {
                const SDL_Rect u = Union(out[i], out[j]);
                const long waste = long(u.w) * u.h - long(out[i].w) * out[i].h - long(out[j].w) * out[j].h;
                if (best < 0 || waste < best) best = waste, bi = i, bj = j;
            }
        const SDL_Rect u = Union(out[bi], out[bj]);
        // `bj` is the larger index, so erasing it first leaves `bi` valid.
        out.erase(out.begin() + long(bj));
        out.erase(out.begin() + long(bi));
        // The union may overlap other rectangles by now, so it goes through the merging again. Two
        // were removed and at most one is added, so the list shrinks.
        AddDamage(out, u, maxRects);
    }
}
}  // namespace

bool DrawList::Intersects(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Clips each area to the output and leaves out what lies wholly outside, keeping the order. {-5,
// 0, 10, 10} becomes {0, 0, 5, 10}.
std::vector<SDL_Rect> DrawList::TrimmedTo(const std::vector<SDL_Rect>& areas, int width, int height) {
    std::vector<SDL_Rect> out;
    out.reserve(areas.size());
    for (const SDL_Rect& a : areas) {
        const int x0 = std::max(0, a.x), y0 = std::max(0, a.y);
        const int x1 = std::min(width, a.x + a.w), y1 = std::min(height, a.y + a.h);
        if (x1 > x0 && y1 > y0) out.push_back({x0, y0, x1 - x0, y1 - y0});
    }
    return out;
}

void DrawList::Clear() {
    commands.clear();  // capacity stays: a steady scene allocates nothing per frame
    vertices.clear();
    indices.clear();
}

// The minimum keeps a mark beyond the current end from growing the arrays with blank entries.
void DrawList::Truncate(const Mark& mark) {
    commands.resize(std::min(commands.size(), mark.commands));
    vertices.resize(std::min(vertices.size(), mark.vertices));
    indices.resize(std::min(indices.size(), mark.indices));
}

// `out` must be another list, as it is cleared first, and `from` must not lie past the end of this
// one.
void DrawList::CopySince(const Mark& from, DrawList& out) const {
    out.Clear();
    out.commands.assign(commands.begin() + std::ptrdiff_t(from.commands), commands.end());
    out.vertices.assign(vertices.begin() + std::ptrdiff_t(from.vertices), vertices.end());
    out.indices.assign(indices.begin() + std::ptrdiff_t(from.indices), indices.end());
    for (DrawCommand& c : out.commands) {
        if (!c.HasVertices()) continue;
        // The copied arrays begin at the mark, so positions count from there: vertex 45 with a
        // mark at 40 becomes 5.
        c.firstVertex -= int(from.vertices);
        c.firstIndex -= int(from.indices);
    }
}

void DrawList::Append(const DrawList& part) {
    // Taken before the inserts, while the sizes still say where the part's data will begin. The
    // index values themselves stay as they are, since they count from their command's own first
    // vertex.
    const int vertexBase = int(vertices.size()), indexBase = int(indices.size());
    vertices.insert(vertices.end(), part.vertices.begin(), part.vertices.end());
    indices.insert(indices.end(), part.indices.begin(), part.indices.end());
    for (DrawCommand c : part.commands) {
        if (c.HasVertices()) {
            c.firstVertex += vertexBase;
            c.firstIndex += indexBase;
        }
        commands.push_back(c);
    }
}

// Copies the stretch between two marks of another list. `other` must not be this list, because the
// inserts may move the storage being read.
void DrawList::AppendRange(const DrawList& other, const Mark& from, const Mark& to) {
    // One shift does both steps, out of the other list's numbering and into this one's, and it may
    // be negative. With 100 vertices here and a mark at 40 it is 60, so vertex 45 becomes 105.
    const int vertexShift = int(vertices.size()) - int(from.vertices);
    const int indexShift = int(indices.size()) - int(from.indices);
    vertices.insert(vertices.end(), other.vertices.begin() + std::ptrdiff_t(from.vertices),
                    other.vertices.begin() + std::ptrdiff_t(to.vertices));
    indices.insert(indices.end(), other.indices.begin() + std::ptrdiff_t(from.indices),
                   other.indices.begin() + std::ptrdiff_t(to.indices));
    const size_t first = commands.size();
    commands.insert(commands.end(), other.commands.begin() + std::ptrdiff_t(from.commands),
                    other.commands.begin() + std::ptrdiff_t(to.commands));
    for (size_t i = first; i < commands.size(); ++i) {
        DrawCommand& c = commands[i];
        if (!c.HasVertices()) continue;
        c.firstVertex += vertexShift;
        c.firstIndex += indexShift;
    }
}

void DrawList::Fill(const SDL_Rect& target, SDL_Color color) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Fill;
    c.color = color;
    c.target = target;
    commands.push_back(c);
}

void DrawList::Copy(SDL_Texture* texture, const SDL_Rect& source, const SDL_Rect& target, SDL_Color color) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Copy;
    c.texture = texture;
    c.color = color;
    c.source = source;
    c.target = target;
    commands.push_back(c);
}

void DrawList::Geometry(SDL_Texture* texture, const SDL_Vertex* v, int vertexCount, const int* idx,
                        int indexCount) {
    // Also protects BoundsOf, which reads the first vertex without checking the count.
    if (vertexCount <= 0 || indexCount <= 0) return;
    DrawCommand c;
    c.kind = DrawCommand::Kind::Geometry;
    c.texture = texture;
    c.firstVertex = int(vertices.size());
    c.vertexCount = vertexCount;
    c.firstIndex = int(indices.size());
    c.indexCount = indexCount;
    vertices.insert(vertices.end(), v, v + vertexCount);
    indices.insert(indices.end(), idx, idx + indexCount);
    // The target holds the box around the points. `v` is read again after the insert, so it must
    // not point into this list's own vertices.
    c.target = BoundsOf(v, vertexCount);
    commands.push_back(c);
}

void DrawList::Turned(SDL_Texture* texture, const SDL_Rect& source, const SDL_Vertex (&corners)[4], SDL_Color color) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Turned;
    c.texture = texture;
    c.color = color;
    c.source = source;
    c.firstVertex = int(vertices.size());
    c.vertexCount = 4;
    // No indices are stored for the four corners; the position just notes the current end of the
    // index array.
    c.firstIndex = int(indices.size());
    vertices.insert(vertices.end(), corners, corners + 4);
    c.target = BoundsOf(corners, 4);
    commands.push_back(c);
}

SDL_Rect DrawList::BoundsOf(const SDL_Vertex* v, int count) {
    float x0 = v[0].position.x, y0 = v[0].position.y, x1 = x0, y1 = y0;
    for (int i = 1; i < count; ++i) {
        x0 = std::min(x0, v[i].position.x), x1 = std::max(x1, v[i].position.x);
        y0 = std::min(y0, v[i].position.y), y1 = std::max(y1, v[i].position.y);
    }
    // A pixel of margin: edges are sampled at pixel centres.
    const int bx = int(std::floor(x0)) - 1, by = int(std::floor(y0)) - 1;
    // For x from 10.2 to 20.5, `bx` is 9 and the right edge 22, giving a width of 13.
    return {bx, by, int(std::ceil(x1)) + 1 - bx, int(std::ceil(y1)) + 1 - by};
}

// Removes commands that lie outside `visible` or wholly under a single opaque fill drawn later.
// Several fills that hide a command only together don't count. Once something is dropped, marks
// taken earlier no longer fit the command array.
void DrawList::DropHidden(const SDL_Rect& visible) {
    auto contains = [](const SDL_Rect& outer, const SDL_Rect& inner) {
        return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
               inner.y + inner.h <= outer.y + outer.h;
    };
    // The largest few opaque fills seen so far from the top down; a screen
    // that covers the game is one of them.
    constexpr int kCovers = 4;
    SDL_Rect covers[kCovers];
    int count = 0;
    size_t kept = commands.size();
    std::vector<bool>& drop = dropped;
    drop.assign(commands.size(), false);
    // From the top down, so the covers known at any point are all drawn after the command being
    // tested.
    for (size_t i = commands.size(); i-- > 0;) {
        const DrawCommand& c = commands[i];
        bool hidden = !Intersects(c.Bounds(), visible);
        for (int k = 0; k < count && !hidden; ++k) hidden = contains(covers[k], c.Bounds());
        if (hidden) {
            drop[i] = true;
            --kept;
            continue;
        }
        // Only a fully opaque fill surely hides what is below it; pictures and triangles may let
        // it show through.
        if (c.kind != DrawCommand::Kind::Fill || c.color.a != 255) continue;
        const long area = long(c.target.w) * c.target.h;
        if (count < kCovers) {
            covers[count++] = c.target;
        } else {
            // With all places taken, a larger fill replaces the smallest cover. Forgetting a cover
            // only means drawing something unseen, never losing something visible.
            int smallest = 0;
            for (int k = 1; k < kCovers; ++k)
                if (long(covers[k].w) * covers[k].h < long(covers[smallest].w) * covers[smallest].h)
                    smallest = k;
            if (long(covers[smallest].w) * covers[smallest].h < area) covers[smallest] = c.target;
        }
    }
    if (kept == commands.size()) return;
    size_t out = 0;
    for (size_t i = 0; i < commands.size(); ++i)
        if (!drop[i]) commands[out++] = commands[i];
    commands.resize(out);  // the vertices of dropped triangles stay unused until the next Clear
}

// Positions in the vertex and index arrays are not compared, only what they point to, since equal
// commands may sit at different places in two lists. Textures are compared by pointer, so new
// pixels in the same texture do not count as a change.
bool DrawList::SameCommand(size_t i, const DrawList& other, size_t j) const {
    const DrawCommand& a = commands[i];
    const DrawCommand& b = other.commands[j];
    if (a.kind != b.kind || a.texture != b.texture || !SameColor(a.color, b.color)) return false;
    switch (a.kind) {
        case DrawCommand::Kind::Fill:
            return SameRect(a.target, b.target);
        case DrawCommand::Kind::Copy:
            return SameRect(a.target, b.target) && SameRect(a.source, b.source);
        case DrawCommand::Kind::Turned:
            return SameRect(a.source, b.source) &&
                   std::memcmp(Vertices(a), other.Vertices(b), sizeof(SDL_Vertex) * 4) == 0;
        case DrawCommand::Kind::Geometry:
            // The counts are compared first, so the memory comparisons read equally long stretches
            // on both sides.
            return a.vertexCount == b.vertexCount && a.indexCount == b.indexCount &&
                   std::memcmp(Vertices(a), other.Vertices(b), sizeof(SDL_Vertex) * size_t(a.vertexCount)) ==
                       0 &&
                   std::memcmp(Indices(a), other.Indices(b), sizeof(int) * size_t(a.indexCount)) == 0;
    }
    return false;
}

bool DrawList::operator==(const DrawList& other) const {
    if (commands.size() != other.commands.size()) return false;
    for (size_t i = 0; i < commands.size(); ++i)
        if (!SameCommand(i, other, i)) return false;
    return true;
}

// Skips the equal commands at the start and end of both lists and collects the bounds of what
// differs between them. Going from A B C to A X B C, the head is 1 and the tail 2, so only X is
// damaged.
std::vector<SDL_Rect> DrawList::Damage(const DrawList& before, const DrawList& after, size_t maxRects) {
    std::vector<SDL_Rect> out;
    const size_t n = before.Size(), m = after.Size();
    size_t head = 0;
    while (head < n && head < m && before.SameCommand(head, after, head)) ++head;
    if (head == n && head == m) return out;
    size_t tail = 0;
    // Limiting the tail to what the head left keeps a command from being counted twice: from A to
    // A A the head takes one, the tail none, and the second A is damage.
    while (tail < n - head && tail < m - head && before.SameCommand(n - 1 - tail, after, m - 1 - tail))
        ++tail;
    // Within the changed middle, a command that stayed the same in the same
    // place changes nothing by itself; only what differs is drawn again.
    const size_t midBefore = n - head - tail, midAfter = m - head - tail;
    // Commands are paired by index only when both middles are equally long; otherwise all of both
    // middles counts as changed.
    const bool aligned = midBefore == midAfter;
    for (size_t k = 0; k < midBefore; ++k) {
        if (aligned && before.SameCommand(head + k, after, head + k)) continue;
        // The old place needs repainting too, so that what lay beneath a moved or removed command
        // shows again.
        AddDamage(out, before.commands[head + k].Bounds(), maxRects);
    }
    for (size_t k = 0; k < midAfter; ++k) {
        if (aligned && before.SameCommand(head + k, after, head + k)) continue;
        AddDamage(out, after.commands[head + k].Bounds(), maxRects);
    }
    return out;
}

}  // namespace nadi
