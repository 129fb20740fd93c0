#include "engine/media/render/DrawPlayer.h"

#include <cmath>

#include "engine/media/render/SoftwareRenderer.h"

namespace engine {

void DrawPlayer::setClip(SDL_Renderer* renderer, const SDL_Rect* clip) {
    if (clipKnown_ && clipOn_ == (clip != nullptr) && (!clip || SDL_RectEquals(clip, &clip_))) {
        return;
    }
    SDL_RenderSetClipRect(renderer, clip);
    clipKnown_ = true;
    clipOn_ = clip != nullptr;
    if (clip) clip_ = *clip;
}

void DrawPlayer::play(SDL_Renderer* renderer, const DrawList& list, int width, int height,
                      const SDL_Rect* area) {
    clipKnown_ = false;
    for (const DrawOp& op : list.ops) {
        SDL_Rect clip{};
        const SDL_Rect* cut = nullptr;
        if (area) {
            // The rect itself is the clip (fewer changes of it than a clip
            // per draw), narrowed only by a draw's own clip.
            if (!SDL_HasIntersection(&op.box, area)) continue;
            clip = *area;
            if (op.clipped && !SDL_IntersectRect(&op.clip, area, &clip)) continue;
            cut = &clip;
        } else if (op.clipped) {
            clip = op.clip;
            cut = &clip;
        }
        switch (op.kind) {
            case DrawOp::Kind::Clear:
                SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(renderer, op.color.r, op.color.g, op.color.b, op.color.a);
                if (area) {
                    // A clear ignores the clip, so only a fill can stay inside it.
                    setClip(renderer, nullptr);
                    SDL_RenderFillRect(renderer, &clip);
                } else {
                    SDL_RenderClear(renderer);
                }
                break;
            case DrawOp::Kind::Copy:
                // SDL drops a straight copy that misses the output, and then a
                // filter just set on its texture leaves GL bound to it
                // unknown to SDL: the next copy of the texture SDL thinks is
                // bound would show this one's picture.
                if (op.angle == 0.0f && op.flip == 0 &&
                    !(op.dst.x < width && op.dst.y < height && op.dst.x + op.dst.w > 0 &&
                      op.dst.y + op.dst.h > 0)) {
                    break;
                }
                if (magnifier_.copy(renderer, op, width, height, cut)) {
                    clipKnown_ = false;
                    break;
                }
                setClip(renderer, cut);
                copy(renderer, op);
                break;
            case DrawOp::Kind::Fill:
                setClip(renderer, cut);
                SDL_SetRenderDrawBlendMode(renderer, op.blend);
                SDL_SetRenderDrawColor(renderer, op.color.r, op.color.g, op.color.b, op.color.a);
                SDL_RenderFillRectF(renderer, &op.dst);
                break;
            case DrawOp::Kind::Shape:
                setClip(renderer, cut);
                shape(renderer, op, list);
                break;
            case DrawOp::Kind::Masked: {
                const MaskedRun& run = list.masked[op.first];
                SDL_Rect at{};
                ++composing_;
                SDL_Texture* result = masks_.compose(
                    renderer, width, height,
                    [&](const DrawList& part) { play(renderer, part, width, height); }, run, cut,
                    at);
                --composing_;
                clipKnown_ = false;  // the off-screen passes set their own
                setClip(renderer, cut);
                if (result) {
                    const SDL_FRect dst{static_cast<float>(at.x), static_cast<float>(at.y),
                                        static_cast<float>(at.w), static_cast<float>(at.h)};
                    SDL_RenderCopyF(renderer, result, nullptr, &dst);
                } else if (!SDL_RectEmpty(&at)) {
                    play(renderer, run.run, width, height, cut);
                }
                clipKnown_ = false;
                break;
            }
        }
    }
    setClip(renderer, nullptr);
    // A frame without masks: their off-screen targets are not kept for later.
    if (composing_ == 0 && list.masked.empty()) masks_.release();
    if (composing_ == 0) magnifier_.endFrame();
}

bool DrawPlayer::softwareEdges(SDL_Renderer* renderer) {
    if (renderer != edgesOf_) {
        edgesOf_ = renderer;
        software_ = SoftwareRenderer::is(renderer);
    }
    return software_;
}

void DrawPlayer::copy(SDL_Renderer* renderer, const DrawOp& op) {
    SDL_Texture* tex = op.texture;
    SDL_SetTextureColorMod(tex, op.color.r, op.color.g, op.color.b);
    SDL_SetTextureAlphaMod(tex, op.color.a);
    SDL_SetTextureBlendMode(tex, op.blend);
    const bool software = softwareEdges(renderer);
    const SDL_ScaleMode filter = software ? op.filter : SDL_ScaleModeLinear;
    SDL_ScaleMode current = SDL_ScaleModeLinear;
    if (SDL_GetTextureScaleMode(tex, &current) == 0 && current != filter) {
        // Draws already queued with this texture keep the filter they were made with.
        SDL_RenderFlush(renderer);
        SDL_SetTextureScaleMode(tex, filter);
    }
    if (op.angle == 0.0f && op.flip == 0) {
        SDL_FRect dst = op.dst;
        if (software) {
            // SDL's software renderer cuts the place's corner and its size to
            // whole pixels apart, and so loses a column or row of pixels at
            // times: a picture that ends at the screen's edge (a room in
            // parts side by side) would leave a line of the clear colour.
            // Its edges are rounded instead, each pixel taken by the picture
            // that covers its middle.
            const float x0 = std::round(dst.x), y0 = std::round(dst.y);
            dst = {x0, y0, std::round(dst.x + dst.w) - x0, std::round(dst.y + dst.h) - y0};
            if (dst.w <= 0 || dst.h <= 0) return;
        }
        SDL_RenderCopyF(renderer, tex, &op.src, &dst);
    } else {
        SDL_RenderCopyExF(renderer, tex, &op.src, &op.dst, op.angle, &op.center,
                          static_cast<SDL_RendererFlip>(op.flip));
    }
}

void DrawPlayer::shape(SDL_Renderer* renderer, const DrawOp& op, const DrawList& list) {
    vertices_.clear();
    indices_.clear();
    for (std::uint32_t i = 0; i < op.count; ++i) {
        const Vec2 p = list.points[op.first + i];
        vertices_.push_back({{p.x, p.y}, op.color, {0, 0}});
    }
    for (int i = 1; i + 1 < static_cast<int>(op.count); ++i) {
        indices_.insert(indices_.end(), {0, i, i + 1});
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
}

}  // namespace engine
