/*
 * Holds the bookkeeping behind a frame's list of draws: copying ops between lists, working out the
 * pixels each may touch, and comparing two lists exactly. Shape and Masked ops keep their data in
 * side vectors and refer to it by index, so an op means something only together with its own list.
 * fitBox fills the box that DrawPlayer later tests against the area being redrawn, and a box that
 * is too small would therefore lose pixels there.
 */
#include "engine/media/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace engine {

namespace {

// Filtering and the renderers' rounding reach a little past the exact edge.
constexpr float kBleed = 1.5f;

// Rounds away from the middle on all sides: x from 10 to 20 becomes floor(8.5) = 8 to ceil(21.5) =
// 22, a width of 14.
SDL_Rect outward(float x0, float y0, float x1, float y1) {
    const int l = static_cast<int>(std::floor(x0 - kBleed)),
              t = static_cast<int>(std::floor(y0 - kBleed));
    const int r = static_cast<int>(std::ceil(x1 + kBleed)),
              b = static_cast<int>(std::ceil(y1 + kBleed));
    return {l, t, r - l, b - t};
}

// Rects that don't overlap give an all-zero rect, so empty results compare equal in sameRect
// whatever SDL left in out.
SDL_Rect meet(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{};
    if (!SDL_IntersectRect(&a, &b, &out)) return {};
    return out;
}

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// Leaves out first, which is only an offset into the op's own list: equal draws may sit at
// different offsets, so sameAs compares the data behind it. Floats must match exactly, so even a
// tiny move counts as a change.
bool sameOp(const DrawOp& a, const DrawOp& b) {
    const auto colour = [](SDL_Color c) {
        return static_cast<std::uint32_t>(c.r) << 24 | static_cast<std::uint32_t>(c.g) << 16 |
               static_cast<std::uint32_t>(c.b) << 8 | c.a;
    };
    return a.kind == b.kind && a.flip == b.flip && a.clipped == b.clipped && a.blend == b.blend &&
           a.filter == b.filter && colour(a.color) == colour(b.color) && sameRect(a.clip, b.clip) &&
           a.textureId == b.textureId && sameRect(a.src, b.src) && a.dst.x == b.dst.x &&
           a.dst.y == b.dst.y && a.dst.w == b.dst.w && a.dst.h == b.dst.h && a.angle == b.angle &&
           a.center.x == b.center.x && a.center.y == b.center.y && a.count == b.count &&
           sameRect(a.box, b.box);
}

}  // namespace

bool DrawList::sameAs(const DrawList& other) const {
    if (ops.size() != other.ops.size()) return false;
    for (std::size_t i = 0; i < ops.size(); ++i) {
        const DrawOp& a = ops[i];
        const DrawOp& b = other.ops[i];
        if (!sameOp(a, b)) return false;
        if (a.kind == DrawOp::Kind::Shape) {
            // sameOp has already found the counts equal, so a's count is valid for b's points too.
            for (std::uint32_t k = 0; k < a.count; ++k) {
                const Vec2 p = points[a.first + k], q = other.points[b.first + k];
                if (p.x != q.x || p.y != q.y) return false;
            }
        } else if (a.kind == DrawOp::Kind::Masked) {
            const MaskedRun& m = masked[a.first];
            const MaskedRun& n = other.masked[b.first];
            // Both inner lists are compared by this same function, so masked runs inside a run are
            // followed as well.
            if (m.interaction != n.interaction || !m.masks.sameAs(n.masks) ||
                !m.run.sameAs(n.run)) {
                return false;
            }
        }
    }
    return true;
}

void DrawList::clear() {
    ops.clear();
    points.clear();
    masked.clear();
}

// The copied op is pointed at its data's new place: with 6 points here, a shape of 4 points at 40
// in `from` gets first = 6 and its points land at 6 to 9. `from` must be another list, since a
// vector can't insert a range of itself.
void DrawList::append(const DrawOp& op, const DrawList& from) {
    DrawOp copy = op;
    if (op.kind == DrawOp::Kind::Shape) {
        copy.first = static_cast<std::uint32_t>(points.size());
        points.insert(points.end(), from.points.begin() + op.first,
                      from.points.begin() + op.first + op.count);
    } else if (op.kind == DrawOp::Kind::Masked) {
        copy.first = static_cast<std::uint32_t>(masked.size());
        masked.push_back(from.masked[op.first]);
    }
    ops.push_back(copy);
}

bool DrawList::fitBox(DrawOp& op, const DrawList& list, const SDL_Rect& screen) {
    constexpr float kFar = std::numeric_limits<float>::max();
    // Starts inside out, so the first point taken sets all four edges, and a shape without points
    // leaves x0 above x1, which is rejected below.
    float x0 = kFar, y0 = kFar, x1 = -kFar, y1 = -kFar;
    auto take = [&](float x, float y) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    };
    switch (op.kind) {
        case DrawOp::Kind::Clear:
            op.box = screen;
            return true;
        case DrawOp::Kind::Copy: {
            const SDL_FRect& d = op.dst;
            if (op.angle == 0.0f) {
                take(d.x, d.y);
                take(d.x + d.w, d.y + d.h);
                break;
            }
            const float rad = op.angle * std::numbers::pi_v<float> / 180.0f;
            const float c = std::cos(rad), s = std::sin(rad);
            // The pivot is relative to dst's corner. A 40 x 20 picture at (100, 100) with center
            // (20, 10) turns about (120, 110); at 90 degrees its corner (100, 100) goes to (130,
            // 90), and the whole spans 110 to 130 across and 90 to 130 down.
            const float px = d.x + op.center.x, py = d.y + op.center.y;
            for (SDL_FPoint p : {SDL_FPoint{d.x, d.y},
                                 {d.x + d.w, d.y},
                                 {d.x + d.w, d.y + d.h},
                                 {d.x, d.y + d.h}}) {
                const float dx = p.x - px, dy = p.y - py;
                take(px + dx * c - dy * s, py + dx * s + dy * c);
            }
            break;
        }
        case DrawOp::Kind::Fill:
            take(op.dst.x, op.dst.y);
            take(op.dst.x + op.dst.w, op.dst.y + op.dst.h);
            break;
        case DrawOp::Kind::Shape:
            for (std::uint32_t i = 0; i < op.count; ++i) {
                const Vec2 p = list.points[op.first + i];
                take(p.x, p.y);
            }
            break;
        case DrawOp::Kind::Masked: {
            SDL_Rect all{};
            // The run's ops must have been fitted before this, because an op whose box is still
            // empty adds nothing. The masks' own shapes are not counted: they only cut the run and
            // add no pixels outside it.
            for (const DrawOp& r : list.masked[op.first].run.ops) {
                if (SDL_RectEmpty(&r.box)) continue;
                if (SDL_RectEmpty(&all)) {
                    all = r.box;
                } else {
                    SDL_UnionRect(&all, &r.box, &all);
                }
            }
            op.box = meet(all, screen);
            return !SDL_RectEmpty(&op.box);
        }
    }
    if (!(x0 <= x1) || !std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) ||
        !std::isfinite(y1)) {
        return false;
    }
    // The margin is added before cutting, so the box never passes the screen or the clip: a fill
    // from (0, 0) to (10, 10) grows to -2 to 12 and is cut to 0 to 12.
    op.box = meet(outward(x0, y0, x1, y1), screen);
    if (op.clipped) op.box = meet(op.box, op.clip);
    return !SDL_RectEmpty(&op.box);
}

}  // namespace engine
