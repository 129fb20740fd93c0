/*
 * Builds the frame of an economy popup and places labels on it. The popup comes back closed, and
 * callers pass it to panel() to get the surface that text() writes on. The order in which the
 * children are made is what ties these steps together.
 */
#include "scenes/EconomyPopupPiece.h"

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/media/ui/Image.h"
#include "engine/media/ui/Text.h"
#include "scenes/SceneKit.h"

namespace tidy {

engine::Object& EconomyPopupPiece::add(engine::Scene& scene, engine::Object& canvas,
                                       std::string name, const std::string& picture,
                                       engine::Vec2 pictureSize) {
    engine::Object& root = SceneKit::uiObject(scene, canvas, std::move(name), {0, 0}, {1280, 720});
    // Made before the panel, so that it lies behind it and the panel stays child 1, where panel()
    // looks.
    engine::Object& veil = SceneKit::uiObject(scene, root, "Backdrop", {0, 0}, {1280, 720});
    auto& veilImage = veil.addComponent<engine::Image>("ui_veil");
    veilImage.setColor(engine::Color(1, 1, 1, 0.5f));
    engine::Object& panel = SceneKit::uiObject(scene, root, "Panel", {0, 0}, pictureSize);
    panel.addComponent<engine::Image>(picture);
    root.setActive(false);
    return root;
}

engine::Object& EconomyPopupPiece::panel(engine::Object& popup) {
    // Works only for a popup made by add(), as the child is used without a check.
    return *popup.child(1);
}

engine::Text& EconomyPopupPiece::text(engine::Scene& scene, engine::Object& panel, std::string name,
                                      engine::Vec2 artPosition, engine::Vec2 size,
                                      const std::string& words, int fontSize) {
    // Flips the y of the art position: (45, 20) in the manifest becomes (45, -20) on the panel.
    engine::Object& o =
        SceneKit::uiObject(scene, panel, std::move(name), fromArt(artPosition), size);
    return SceneKit::label(o, words, fontSize);
}

}  // namespace tidy
