#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// The renderer's copies of the sprites in Textures, made on first draw and
// remade when a sprite's pixels are replaced. A scene change lets go of the
// copies the new scene does not draw (see beginScene).
class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Never null while the renderer works: a missing sprite gives the placeholder.
    SDL_Texture* get(std::string_view name);
    void clear();

    // A new scene starts: after its first drawn frame (releaseUndrawn), the
    // copies that frame did not draw go. One it draws later is made again.
    // The first copy the new scene makes lets go of those it has not drawn
    // yet, so that the two scenes' pictures are never held together.
    void beginScene() {
        ++scene_;
        lettingGo_ = true;
    }
    void releaseUndrawn();
    // Once a frame has been drawn: a big picture that no frame has drawn
    // for a while goes (an advert closed, a popup put away). Drawn again,
    // it is made again.
    void endFrame();
    std::size_t count() const;

    // Frames a big picture may stay undrawn before it goes.
    // A few frames: a camera sweeping across a room in parts in half a
    // second holds no more than the parts in view and the one it has just
    // left. A picture drawn again later is made again.
    static constexpr std::uint64_t kIdleFrames = 3;
    static constexpr std::size_t kIdleBytes = 512 * 1024;

private:
    // A big picture made a band of rows at a time; null when it is not one.
    SDL_Texture* sentInBands(std::string_view name);

    struct Slot {
        SDL_Texture* texture = nullptr;
        std::uint64_t generation = 0;
        std::uint64_t drawnInScene = 0;
        std::uint64_t drawnInFrame = 0;
        std::size_t bytes = 0;
    };
    // Destroys the copies `unwanted` picks.
    void letGo(const std::function<bool(const Slot&)>& unwanted);
    SDL_Renderer* renderer_;
    std::uint64_t scene_ = 0;
    std::uint64_t frame_ = 0;
    bool lettingGo_ = false;
    std::map<std::string, Slot, std::less<>> slots_;
};

}  // namespace engine
