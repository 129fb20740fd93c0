/*
 * Works out what to redraw to turn one list of draws into the next. compare walks both lists
 * together, pairs draws by sameKind and judges each pair with sameLook, collecting the boxes of
 * what changed while it builds the list the screen will hold. The helpers then boil those boxes
 * down to a few rectangles that keep apart: addRect joins near ones, mergeDownTo caps their number
 * and growOverStretched widens those that would cut a scaled picture. When too much differs, the
 * answer is a whole draw with no rectangles.
 */
#include "engine/media/render/FrameDiff.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace engine {

namespace {

// Matched draws the same picture (or piece of it) the same way; whether it
// moved is the next question.
bool sameKind(const DrawOp& a, const DrawOp& b) {
    if (a.kind != b.kind) return false;
    switch (a.kind) {
        case DrawOp::Kind::Copy:
            return a.textureId == b.textureId && SDL_RectEquals(&a.src, &b.src);
        case DrawOp::Kind::Shape:
            return a.count == b.count;
        // Clears, fills and masked runs pair by kind alone: a fill that jumped across the screen
        // is still a pair, and sameLook then finds it changed.
        default:
            return true;
    }
}

// The limit itself counts as near: 10.0 and 10.5 are, 10.0 and 10.6 are not.
bool near(float a, float b) {
    return std::abs(a - b) <= FrameDiff::kMoveSlack;
}

bool sameColour(SDL_Color a, SDL_Color b) {
    auto close = [](int x, int y) { return std::abs(x - y) <= FrameDiff::kColourSlack; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b) && close(a.a, b.a);
}

// Compares the four edges, not the size: x and w each growing by 0.4 move the right edge by 0.8,
// so the rects differ.
bool nearRect(const SDL_FRect& a, const SDL_FRect& b) {
    return near(a.x, b.x) && near(a.y, b.y) && near(a.x + a.w, b.x + b.w) &&
           near(a.y + a.h, b.y + b.h);
}

// Pairs strictly by index, with no looking ahead, so one extra draw inside a masked run makes the
// whole run count as changed. Nested runs recurse through sameLook.
bool sameLists(const DrawList& a, const DrawList& b) {
    if (a.ops.size() != b.ops.size()) return false;
    for (std::size_t i = 0; i < a.ops.size(); ++i) {
        if (!sameKind(a.ops[i], b.ops[i]) || !FrameDiff::sameLook(a.ops[i], a, b.ops[i], b)) {
            return false;
        }
    }
    return true;
}

// Widened before multiplying, since 50000 x 50000 would overflow an int.
long long area(const SDL_Rect& r) {
    return static_cast<long long>(r.w) * r.h;
}

SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out;
    SDL_UnionRect(&a, &b, &out);
    return out;
}

// Rectangles this close are drawn as one: a draw call per rect costs more
// than the few pixels between them.
constexpr int kNear = 8;

// A gap of 7 pixels touches, a gap of 8 does not.
bool touching(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x - kNear < b.x + b.w && b.x - kNear < a.x + a.w && a.y - kNear < b.y + b.h &&
           b.y - kNear < a.y + a.h;
}

// Adds `r`, swallowing every rect it touches (and what those touch).
void addRect(std::vector<SDL_Rect>& rects, SDL_Rect r) {
    // Starts over after each union, because the larger rect may now reach one already passed over.
    // On return no two rects touch, provided none did before.
    for (bool grew = true; grew;) {
        grew = false;
        for (std::size_t i = 0; i < rects.size(); ++i) {
            if (touching(rects[i], r)) {
                r = unite(r, rects[i]);
                rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(i));
                grew = true;
                break;
            }
        }
    }
    rects.push_back(r);
}

// Each round joins the pair whose union adds the least area: 10x10 rects at (0,0) and (20,0) cost
// 300 - 200 = 100 extra pixels, while (0,0) and (0,100) cost 1100 - 200 = 900. `most` must be at
// least 1, since a lone rect has no partner.
void mergeDownTo(std::vector<SDL_Rect>& rects, std::size_t most) {
    while (rects.size() > most) {
        std::size_t bi = 0, bj = 1;
        long long best = -1;
        for (std::size_t i = 0; i < rects.size(); ++i) {
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                const long long extra =
                    area(unite(rects[i], rects[j])) - area(rects[i]) - area(rects[j]);
                // A best of -1 means no pair yet; rects that keep apart never give a negative
                // extra.
                if (best < 0 || extra < best) best = extra, bi = i, bj = j;
            }
        }
        const SDL_Rect u = unite(rects[bi], rects[bj]);
        // bj is the larger index, so erasing it first leaves bi valid.
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bj));
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bi));
        addRect(rects, u);
    }
}

// A picture scaled as it is copied, which SDL's software renderer samples
// differently once a clip cuts it.
bool stretched(const DrawOp& op) {
    // A 64x64 piece copied to 64x64 at (10, 20) is not stretched; at (10.5, 20) it is.
    return op.kind == DrawOp::Kind::Copy && op.angle == 0.0f && op.flip == 0 &&
           (op.dst.w != static_cast<float>(op.src.w) || op.dst.h != static_cast<float>(op.src.h) ||
            op.dst.x != std::floor(op.dst.x) || op.dst.y != std::floor(op.dst.y));
}

// Grows the rects until none cuts through a stretched draw.
void growOverStretched(std::vector<SDL_Rect>& rects, const DrawList& list) {
    for (bool grew = true; grew;) {
        grew = false;
        for (const DrawOp& op : list.ops) {
            if (!stretched(op)) continue;
            for (std::size_t i = 0; i < rects.size(); ++i) {
                SDL_Rect both;
                if (!SDL_IntersectRect(&rects[i], &op.box, &both) ||
                    SDL_RectEquals(&both, &op.box)) {
                    // A rect clear of the draw, or covering its whole box, does not cut it.
                    continue;
                }
                const SDL_Rect r = unite(rects[i], op.box);
                rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(i));
                addRect(rects, r);
                // The grown rect may now cut a draw checked earlier, so the list is gone through
                // again.
                grew = true;
                break;
            }
        }
    }
}

}  // namespace

bool FrameDiff::sameLook(const DrawOp& a, const DrawList& inA, const DrawOp& b,
                         const DrawList& inB) {
    if (a.kind != b.kind || a.blend != b.blend || a.clipped != b.clipped ||
        (a.clipped && !SDL_RectEquals(&a.clip, &b.clip)) || !sameColour(a.color, b.color)) {
        return false;
    }
    switch (a.kind) {
        case DrawOp::Kind::Clear:
            return true;
        case DrawOp::Kind::Fill:
            return nearRect(a.dst, b.dst);
        case DrawOp::Kind::Copy: {
            if (a.textureId != b.textureId || !SDL_RectEquals(&a.src, &b.src) || a.flip != b.flip ||
                a.filter != b.filter || !nearRect(a.dst, b.dst)) {
                return false;
            }
            if (a.angle == 0.0f && b.angle == 0.0f) return true;
            // The center is relative to dst, so the pivots are compared in output pixels.
            if (!near(a.dst.x + a.center.x, b.dst.x + b.center.x) ||
                !near(a.dst.y + a.center.y, b.dst.y + b.center.y)) {
                return false;
            }
            // How far the farthest corner swings.
            const float reach = std::hypot(std::max(a.center.x, a.dst.w - a.center.x),
                                           std::max(a.center.y, a.dst.h - a.center.y));
            // Arc length is angle in radians times radius: with a reach of 100 pixels, 0.2 degrees
            // swings the corner 0.35 and passes, 0.3 degrees swings it 0.52 and does not.
            const float turn = std::abs(a.angle - b.angle) * std::numbers::pi_v<float> / 180.0f;
            return turn * reach <= kMoveSlack;
        }
        case DrawOp::Kind::Shape:
            if (a.count != b.count) return false;
            for (std::uint32_t i = 0; i < a.count; ++i) {
                const Vec2 p = inA.points[a.first + i], q = inB.points[b.first + i];
                if (!near(p.x, q.x) || !near(p.y, q.y)) return false;
            }
            return true;
        // For a masked run `first` indexes the list's masked runs, not its points as it does for a
        // shape.
        case DrawOp::Kind::Masked: {
            const MaskedRun& x = inA.masked[a.first];
            const MaskedRun& y = inB.masked[b.first];
            return x.interaction == y.interaction && sameLists(x.masks, y.masks) &&
                   sameLists(x.run, y.run);
        }
    }
    return false;
}

FrameDiff FrameDiff::compare(const DrawList& onScreen, const DrawList& next, const SDL_Rect& screen,
                             bool exactCuts) {
    FrameDiff diff;
    const auto& was = onScreen.ops;
    const auto& now = next.ops;
    std::vector<SDL_Rect> changed;
    std::size_t unmatched = 0;
    auto gone = [&](const DrawOp& op) {
        changed.push_back(op.box);
        ++unmatched;
    };
    auto added = [&](const DrawOp& op) {
        changed.push_back(op.box);
        diff.shown.append(op, next);
        ++unmatched;
    };
    // How far ahead a draw that came or went is looked for.
    constexpr std::size_t kLookAhead = 8;
    std::size_t i = 0, j = 0;
    while (i < was.size() || j < now.size()) {
        if (i < was.size() && j < now.size() && sameKind(was[i], now[j])) {
            if (sameLook(was[i], onScreen, now[j], next)) {
                // Keeps the old draw, whose pixels are really there, so a slow drift adds up: at
                // 0.2 pixels a frame, 0.2 and 0.4 are let be and 0.6 is drawn.
                diff.shown.append(was[i], onScreen);
            } else {
                // Both boxes: the old place must lose the draw and the new one must gain it.
                changed.push_back(was[i].box);
                changed.push_back(now[j].box);
                diff.shown.append(now[j], next);
            }
            ++i, ++j;
            continue;
        }
        std::size_t ahead = 0;   // 1 + how many new draws came before was[i]
        std::size_t behind = 0;  // 1 + how many old draws went before now[j]
        // The nearest match wins. With old A B and new A X B, all of unlike kinds, B turns up one
        // step on in the new list, so ahead is 1 and only X counts as added.
        for (std::size_t k = 1; k <= kLookAhead && !ahead && !behind; ++k) {
            if (i < was.size() && j + k < now.size() && sameKind(was[i], now[j + k])) ahead = k;
            if (j < now.size() && i + k < was.size() && sameKind(was[i + k], now[j])) behind = k;
        }
        if (ahead && behind) {
            // Found both ways as near: keep the way whose pair looks alike
            // (pictures drawn many times, sparkles say, match any other).
            if (sameLook(was[i + behind], onScreen, now[j], next) &&
                !sameLook(was[i], onScreen, now[j + ahead], next)) {
                ahead = 0;
            } else {
                behind = 0;
            }
        }
        if (ahead) {
            while (ahead--) added(now[j++]);
        } else if (behind) {
            while (behind--) gone(was[i++]);
        } else {
            // No match nearby: one draw from each list is given up, so the walk always moves on.
            if (i < was.size()) gone(was[i++]);
            if (j < now.size()) added(now[j++]);
        }
    }
    if (changed.empty()) return diff;
    // Holds for the early returns below, until the rects prove worth using.
    diff.kind = Kind::Whole;
    // Lists that hardly line up (a new screen's worth) are drawn whole.
    if (unmatched > std::max<std::size_t>(16, now.size() / 2)) return diff;
    for (const SDL_Rect& r : changed) {
        if (!SDL_RectEmpty(&r)) addRect(diff.rects, r);
    }
    mergeDownTo(diff.rects, kMaxRects);
    if (!exactCuts) {
        // Checks `shown` rather than `next`, since those are the draws played inside the rects.
        growOverStretched(diff.rects, diff.shown);
        mergeDownTo(diff.rects, kMaxRects);
    }
    long long covered = 0;
    // Clipped before counting, and as the rects do not overlap no pixel counts twice. On a
    // 1920x1080 screen the limit is 1,244,160 pixels.
    for (SDL_Rect& r : diff.rects) {
        SDL_IntersectRect(&r, &screen, &r);
        covered += area(r);
    }
    if (static_cast<double>(covered) > kWholeShare * static_cast<double>(area(screen))) {
        diff.rects.clear();
        return diff;
    }
    diff.kind = diff.rects.empty() ? Kind::Nothing : Kind::Parts;
    return diff;
}

}  // namespace engine
