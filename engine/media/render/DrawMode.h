#pragma once

namespace engine {

// How a sprite fills the size it is given: stretched, 9-sliced (corners kept,
// edges and centre stretched), or repeated at its natural size.
enum class DrawMode { Simple, Sliced, Tiled };

}  // namespace engine
