#pragma once

#include "engine/core/Component.h"

namespace tidy {

// On the cheer line: keeps the pictures beside the words exactly as
// see-through as the words, so that one fade shows and hides them all.
class MinigameCheerPiece : public engine::Component {
protected:
    void lateUpdate() override;
};

}  // namespace tidy
