/*
 * Keeps a label's glyphs as white SDL textures, one for the fill and one for an optional outline,
 * and tints them as they are drawn. On each draw, drawUI builds a key from the words, the final
 * pixel size, the wrap width, the outline width and the renderer generation, and has rebuild
 * rasterise again when that differs from the stored key. The texture's own size then decides where
 * the text sits in the rect. Measuring in preferredSize goes through a temporary surface and
 * leaves the cached textures alone.
 */
#include "engine/media/ui/Text.h"
#include "engine/scenefile/FieldTable.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>

#include "engine/core/Object.h"
#include "engine/media/render/Display.h"
#include "engine/media/render/Painter.h"
#include "engine/media/ui/FontCache.h"
#include "engine/media/ui/UIRect.h"

namespace engine {

namespace {

int ttfAlign(Text::HAlign h) {
    switch (h) {
        case Text::HAlign::Left:
            return TTF_WRAPPED_ALIGN_LEFT;
        case Text::HAlign::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        default:
            return TTF_WRAPPED_ALIGN_CENTER;
    }
}

// Alignment is a setting on the font itself, so it is set before each render. White lets a later
// tint give exactly the wanted colour, and a wrap width of 0 breaks lines only at newlines. The
// caller must free the surface.
SDL_Surface* renderWhite(TTF_Font* font, const std::string& text, int wrapWidth, Text::HAlign h) {
    TTF_SetFontWrappedAlign(font, ttfAlign(h));
    const SDL_Color white{255, 255, 255, 255};
    return TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white,
                                          static_cast<Uint32>(std::max(wrapWidth, 0)));
}

}  // namespace

// Copies the settings but not the key or the textures: each Text destroys its own textures, so
// sharing them would free them twice. The copy renders its own glyphs when first drawn.
Text::Text(const Text& other)
    : Graphic(other),
      text_(other.text_),
      size_(other.size_),
      h_(other.h_),
      v_(other.v_),
      wrap_(other.wrap_),
      outline_(other.outline_),
      outlineColor_(other.outlineColor_),
      shadow_(other.shadow_),
      shadowColor_(other.shadowColor_) {}

Text::~Text() {
    release();
}

void Text::release() {
    if (fill_) SDL_DestroyTexture(fill_);
    if (edge_) SDL_DestroyTexture(edge_);
    fill_ = edge_ = nullptr;
    // An empty key has pixel size 0, which drawUI turns away before comparing, so it cannot match
    // a real request.
    key_ = {};
}

Vec2 Text::preferredSize() const {
    TTF_Font* font = FontCache::get(size_);
    if (!font || text_.empty()) return {};
    const UIRect* r = rect();
    // Measures at the unscaled font size, so the wrap width is the rect's own width, not its width
    // on screen.
    const int wrap = wrap_ && r ? static_cast<int>(r->size().x) : 0;
    SDL_Surface* s = renderWhite(font, text_, wrap, h_);
    if (!s) return {};
    const Vec2 out{static_cast<float>(s->w), static_cast<float>(s->h)};
    SDL_FreeSurface(s);
    return out;
}

bool Text::rebuild(const Key& key) {
    release();
    // Stored before anything can fail, so a failed render is not tried again on every frame, only
    // once the key changes.
    key_ = key;
    SDL_Renderer* renderer = Display::instance() ? Display::instance()->sdlRenderer() : nullptr;
    TTF_Font* font = FontCache::get(key.pixelSize);
    if (!renderer || !font || key.text.empty()) return false;
    ++renders_;
    // Takes over the surface and frees it whether or not a texture could be made from it.
    auto upload = [&](SDL_Surface* s) -> SDL_Texture* {
        if (!s) return nullptr;
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
        SDL_FreeSurface(s);
        if (t) {
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        }
        return t;
    };
    fill_ = upload(renderWhite(font, key.text, key.wrapWidth, h_));
    if (key.outline > 0) {
        if (TTF_Font* outlined = FontCache::get(key.pixelSize, key.outline)) {
            edge_ = upload(renderWhite(outlined, key.text, key.wrapWidth, h_));
        }
    }
    return fill_ != nullptr;
}

void Text::drawUI(Painter& painter) {
    UIRect* r = rect();
    const Color c = drawnColor();
    if (!r || text_.empty() || c.a <= 0.0f) return;
    const Vec2 scale = r->scaleOnCanvas();
    // Glyphs are rasterised at the pixel density they end up at.
    const float display = Display::instance() ? Display::instance()->outputScale() : 1.0f;
    // Font pixels per logical unit: with a screen-to-output factor of 1.5, a scale of 1 and a
    // display scale of 2, k is 3 and a size 40 font is made at 120 pixels.
    const float k = painter.screenToOutScale() * scale.y * display;
    const Rect box = r->screenRect();
    // The box width already includes the object's scale and k includes it again, so one is divided
    // out. Colours are not part of the key, as they are applied when drawing.
    Key key{text_, static_cast<int>(std::lround(size_ * k)),
            wrap_ ? static_cast<int>(box.size().x / scale.y * k) : 0,
            static_cast<int>(std::lround(outline_ * k)), Display::rendererGeneration()};
    // Shrunk below a pixel (a popup about to grow in): nothing to read, and a
    // font cannot be made that small, so draw nothing rather than a speck.
    if (key.pixelSize < 1) return;
    if (!(key == key_) && !rebuild(key)) return;
    if (!fill_) return;
    int tw = 0, th = 0;
    SDL_QueryTexture(fill_, nullptr, nullptr, &tw, &th);
    // The glyphs were made at the size they show at, scale included, so they
    // are drawn pixel for pixel: words shrink and grow with their popup.
    const float toOut = k == 0 ? 0 : painter.screenToOutScale() * scale.y / k;
    // Here toOut comes to 1 / display, so a texture 120 pixels wide at a display scale of 2 covers
    // 60 output units.
    const float w = tw * toOut;
    const float h = th * toOut;
    const auto [tl, br] = painter.screenRectToOut(box);
    // Output y grows downwards, so these starting values are already Left and Top. Centred text
    // 120 wide between 100 and 300 starts at (400 - 120) / 2 = 140; text wider than the box spills
    // over both sides equally.
    float x = tl.x, y = tl.y;
    if (h_ == HAlign::Center) x = (tl.x + br.x - w) * 0.5f;
    if (h_ == HAlign::Right) x = br.x - w;
    if (v_ == VAlign::Middle) y = (tl.y + br.y - h) * 0.5f;
    if (v_ == VAlign::Bottom) y = br.y - h;
    // The textures are filtered linearly, so a fractional position would blur the glyphs.
    x = std::round(x);
    y = std::round(y);
    const SDL_FPoint none{0, 0};
    if (shadowColor_.a > 0 && (shadow_.x != 0 || shadow_.y != 0)) {
        // Shadow offsets point up for positive y, hence the sign change. The shadow goes first so
        // that the outline and the fill cover it.
        const Vec2 d{shadow_.x * painter.screenToOutScale(),
                     -shadow_.y * painter.screenToOutScale()};
        painter.drawTexture(fill_, nullptr, {x + d.x, y + d.y, w, h}, 0, none, false, false,
                            shadowColor_.withAlpha(shadowColor_.a * c.a));
    }
    if (edge_) {
        int ew = 0, eh = 0;
        SDL_QueryTexture(edge_, nullptr, nullptr, &ew, &eh);
        const float ow = ew * toOut, oh = eh * toOut;
        // The outlined glyphs make a larger texture, so half of the extra size is taken off each
        // coordinate to keep it centred behind the fill.
        painter.drawTexture(edge_, nullptr, {x - (ow - w) * 0.5f, y - (oh - h) * 0.5f, ow, oh}, 0,
                            none, false, false, outlineColor_.withAlpha(outlineColor_.a * c.a));
    }
    painter.drawTexture(fill_, nullptr, {x, y, w, h}, 0, none, false, false, c);
}

void Text::declareFields(FieldTable<Text>& t) {
    t.field("text", &Text::setText).field("fontSize", &Text::setFontSize);
    t.field("color", &Graphic::setColor).field("raycastTarget", &Graphic::setRaycastTarget);
    t.enumeration<HAlign>(
        "align", [](Text& x, HAlign h) { x.setAlignment(h, x.vAlign()); },
        {{"Left", HAlign::Left}, {"Center", HAlign::Center}, {"Right", HAlign::Right}});
    t.enumeration<VAlign>(
        "verticalAlign", [](Text& x, VAlign v) { x.setAlignment(x.hAlign(), v); },
        {{"Top", VAlign::Top}, {"Middle", VAlign::Middle}, {"Bottom", VAlign::Bottom}});
    t.field("wrap", &Text::setWrap);
    // setOutline takes width and colour together, so each field passes the other's current value
    // back and the two can be set in either order.
    t.custom<int>("outlineWidth", [](Text& x, int px) { x.setOutline(px, x.outlineColor_); });
    t.custom<Color>("outlineColor", [](Text& x, Color c) { x.setOutline(x.outline_, c); });
}

}  // namespace engine
