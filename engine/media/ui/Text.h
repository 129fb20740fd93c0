#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Vec2.h"
#include "engine/media/ui/Graphic.h"

struct SDL_Texture;

namespace engine {

template <class T>
class FieldTable;

// A text label in its rect: wrapped to the rect's width, aligned, with an
// optional outline or drop shadow for reading over busy pictures. The glyphs
// are rendered once in white at the output's pixel scale and tinted when
// drawn, so colour and alpha changes cost nothing; changing the words, size
// or rect width renders them again.
class Text : public Graphic {
public:
    // The fields a scene file may set.
    static void declareFields(FieldTable<Text>& t);

    enum class HAlign { Left, Center, Right };
    enum class VAlign { Top, Middle, Bottom };

    Text() = default;
    explicit Text(std::string text, int fontSize = 40) : text_(std::move(text)), size_(fontSize) {}
    Text(const Text& other);
    Text& operator=(const Text&) = delete;
    ~Text() override;

    const std::string& text() const { return text_; }
    void setText(std::string t) { text_ = std::move(t); }
    int fontSize() const { return size_; }
    void setFontSize(int px) { size_ = px < 1 ? 1 : px; }
    HAlign hAlign() const { return h_; }
    VAlign vAlign() const { return v_; }
    void setAlignment(HAlign h, VAlign v) { h_ = h, v_ = v; }
    bool wrap() const { return wrap_; }
    void setWrap(bool on) { wrap_ = on; }
    void setOutline(int px, Color c) { outline_ = px < 0 ? 0 : px, outlineColor_ = c; }
    void setShadow(Vec2 offsetPx, Color c) { shadow_ = offsetPx, shadowColor_ = c; }

    // The size the words take in logical pixels (0 x 0 without a font).
    Vec2 preferredSize() const;
    // How many times the glyphs were rendered (the cache's tests).
    int renderCount() const { return renders_; }

    void drawUI(Painter& painter) override;

private:
    struct Key {
        std::string text;
        int pixelSize = 0;
        int wrapWidth = 0;
        int outline = 0;
        std::uint64_t generation = 0;
        bool operator==(const Key&) const = default;
    };
    void release();
    bool rebuild(const Key& key);

    std::string text_;
    int size_ = 40;
    HAlign h_ = HAlign::Center;
    VAlign v_ = VAlign::Middle;
    bool wrap_ = true;
    int outline_ = 0;
    Color outlineColor_ = Color::hex(0x4A2545);
    Vec2 shadow_;
    Color shadowColor_ = Color(0, 0, 0, 0.35f);

    Key key_;
    SDL_Texture* fill_ = nullptr;
    SDL_Texture* edge_ = nullptr;
    int renders_ = 0;
};

}  // namespace engine
