#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Vec3.h"
#include "engine/media/audio/AudioClip.h"
#include "story/StoryController.h"
#include "story/StrokeLatch.h"

namespace engine {
template <class T>
class FieldTable;
}  // namespace engine

namespace tidy {

// The hotel room: the girl walks into a messy room wider than the screen,
// the camera shows it all and comes back, and the child cleans it in a fixed
// chain: mop the puddles, brush the cobwebs, scrub the stains, throw the
// garbage in the can, sew the torn quilt and put the things in their places,
// a few at a time. The camera travels between its stops and a tool being
// used travels along with it.
class HotelRoomCleaningScript : public StoryController {
public:
    using List = std::vector<engine::Handle<engine::Object>>;

    engine::Handle<engine::Object> sponge;
    engine::Handle<engine::Object> brush;
    engine::Handle<engine::Object> mop;
    engine::Handle<engine::Object> needle;
    engine::Handle<engine::Object> brushCollider;
    engine::Handle<engine::Object> mopCollider;
    List thread;
    std::string threadCloseSprite;
    List arrayOfGarbage;
    engine::Handle<engine::Object> trashObject;
    // The can's open mouth, whose collider takes the garbage.
    engine::Handle<engine::Object> trashMouth;
    List webs;
    List dirts;
    List puddles;
    engine::Handle<engine::Object> dust;
    List objectsToPlace;
    List areaToPlaceObjects;
    engine::Handle<engine::Object> bed;
    // What the bed shows once the quilt is mended.
    List mendedHearts;
    List puddleIndicators;
    List dirtIndicators;
    List webIndicators;
    List threadIndicators;
    engine::Handle<engine::Object> trashIndicator;
    float minimum_CameraX = 0;
    float maximum_CameraX = 0;
    engine::AudioClip trashSound;
    engine::AudioClip cleaningTaskSound;
    engine::Handle<engine::Object> bgTransform;

    List webToClean;
    List webToCleanIndicator;
    List objectToDrag;
    engine::Vec3 previousRotation;
    StrokeLatch stroke;
    bool placeObject = false;
    bool throwTrash = false;

    // One step of rubbing: how much fainter a mess gets, how much longer a
    // seam; and the width at which a seam is sewn.
    static constexpr float kRubStep = 0.01f;
    static constexpr float kSewnWidth = 1.57f;
    // Where a finished tool leaves to, unless that is still in view.
    static constexpr float kToolExitX = 20.0f;

    void SetCameraRelatedSettings();
    void PlacingItems();

    static void declareFields(engine::FieldTable<HotelRoomCleaningScript>& t);

protected:
    void start() override;
    void startTask() override;
    void pick() override;
    void dragging(engine::Object& held) override;
    bool tryPlace(engine::Object& held) override;
    void released(engine::Object& held) override;

private:
    // The chain, one routine per stretch between two touches of the child.
    engine::Routine Opening();
    engine::Routine StartMopping();
    engine::Routine HandOverMop(float x);
    engine::Routine MoppingDone();
    engine::Routine HandOverBrush(float x, std::size_t websToOpen);
    engine::Routine BrushingDone();
    engine::Routine ScrubbingDone();
    engine::Routine ThrowAway(engine::Handle<engine::Object> piece);
    engine::Routine Sewing();
    engine::Routine SewingDone();
    engine::Routine PutInPlace(engine::Handle<engine::Object> item, std::int32_t spotIndex);
    engine::Routine NextBatch();

    // The moves the chain is made of.
    engine::Routine slideIn(engine::Handle<engine::Object> tool);
    engine::Routine pan(float x);
    engine::Routine cameraHandOver(engine::Handle<engine::Object> tool, float x);
    engine::Routine toolExit(engine::Handle<engine::Object> tool);

    void mopBranch();
    void brushBranch();
    void spongeBranch();
    void needleBranch();

    void holdTool(engine::Object& tool, float scale = 1);
    void handOut(std::size_t n);
    void openNextWebs(std::size_t n);
    float cameraX() const;
    float toolExitX(const engine::Object& tool) const;
};

}  // namespace tidy
