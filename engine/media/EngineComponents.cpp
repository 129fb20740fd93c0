/*
 * Puts the engine's own components into a component registry under fixed names, then gives the
 * scene loader two tests for whether an asset exists, the first for pictures and the second for
 * sounds.
 */
#include "engine/media/EngineComponents.h"

#include <filesystem>

#include "engine/media/audio/AudioSource.h"
#include "engine/media/render/Animator.h"
#include "engine/media/render/AssetPaths.h"
#include "engine/media/render/Camera.h"
#include "engine/media/render/LineRenderer.h"
#include "engine/media/render/ParticleSystem.h"
#include "engine/media/render/SpriteMask.h"
#include "engine/media/render/SpriteRenderer.h"
#include "engine/media/render/Textures.h"
#include "engine/media/ui/Button.h"
#include "engine/media/ui/Canvas.h"
#include "engine/media/ui/Image.h"
#include "engine/media/ui/ScrollView.h"
#include "engine/media/ui/Slider.h"
#include "engine/media/ui/Text.h"
#include "engine/media/ui/UIRect.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scenefile/ComponentRegistry.h"
#include "engine/scenefile/SceneFiles.h"

namespace engine {

void registerEngineComponents(ComponentRegistry& registry) {
    // The names are written out by hand, not derived from the classes, so renaming a class leaves
    // its registered name as it was.
    registry.add<Camera>("Camera");
    registry.add<Canvas>("Canvas");
    registry.add<UIRect>("UIRect");
    registry.add<Image>("Image");
    registry.add<Text>("Text");
    registry.add<Button>("Button");
    registry.add<ScrollView>("ScrollView");
    registry.add<Slider>("Slider");
    registry.add<SpriteRenderer>("SpriteRenderer");
    registry.add<SpriteMask>("SpriteMask");
    registry.add<LineRenderer>("LineRenderer");
    registry.add<Animator>("Animator");
    registry.add<ParticleSystem>("ParticleSystem");
    registry.add<BoxCollider2D>("BoxCollider2D");
    registry.add<CircleCollider2D>("CircleCollider2D");
    registry.add<Rigidbody2D>("Rigidbody2D");
    registry.add<AudioSource>("AudioSource");
    // A sound is named without folder or ending: "pop" is looked up as "/sound/pop.sfx" under the
    // asset root, which is asked for anew at each check.
    SceneFiles::setAssetChecks([](const std::string& name) { return Textures::exists(name); },
                               [](const std::string& name) {
                                   // With an error code passed in, the lookup reports a failure as
                                   // false instead of throwing, so a missing file is just a "no".
                                   std::error_code ec;
                                   return std::filesystem::is_regular_file(
                                       AssetPaths::root() + "/sound/" + name + ".sfx", ec);
                               });
}

}  // namespace engine
