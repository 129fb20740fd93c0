/*
 * Reads the back key and decides whether it may stand for a given button, from the game's pause
 * flag, the time scale and the button itself.
 */
#include "shell/BackKey.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/media/input/Input.h"
#include "engine/media/ui/Button.h"
#include "shell/GameManager.h"

namespace tidy {

bool BackKey::pressed() {
    return engine::Input::keyDown(engine::Key::Back) || engine::Input::keyDown(engine::Key::Escape);
}

bool BackKey::mayPress(const engine::Handle<engine::Object>& button) {
    const GameManager* gm = GameManager::instance.get();
    // Without a GameManager only the time scale can tell that the game is stopped.
    if ((gm && gm->gamePaused) || engine::Time::timeScale() == 0) return false;
    const engine::Object* o = button.get();
    const auto* b = o ? o->getComponent<engine::Button>() : nullptr;
    return b && o->activeInHierarchy() && b->interactable();
}

}  // namespace tidy
