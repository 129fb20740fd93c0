/*
 * Plays the dress-up story up to its camera button, takes photos and checks three results: the
 * file on disk, the framed picture in the scene, and the story going on afterwards. Files and
 * links that a photo may run into are laid down before the camera is reached. The file number
 * continues from what the folder already holds and then counts up for the rest of the visit.
 * Saving and showing are independent, so a photo that cannot be written still appears in its frame
 * and the closing still comes.
 */
#include "presentation/CameraScript.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/media/render/SpriteRenderer.h"
#include "engine/media/render/Textures.h"
#include "tests/story/DressUpFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/TinyDisk.h"

using namespace tidy;
namespace fs = std::filesystem;

namespace {

// The dress-up from the moment the camera button has come.
struct Camera : DressUpFixture {
    // Belongs to the story's object in the scene, so it is null until reachCamera() and must not
    // be used after another scene is loaded.
    CameraScript* camera = nullptr;

    std::string shots() const { return platform->dataFolder() + "/screenshots"; }
    // All five choices are opened before the tick is pressed, and the camera button is clickable
    // 1.5 s later. A failed ASSERT in here returns only from this helper, not from the test that
    // called it.
    void reachCamera() {
        reachChoosing();
        for (int c = 0; c < 5; ++c) open(c);
        story->TickButtonPressed();
        stepFor(1.5);
        camera = story->object().getComponent<CameraScript>();
        ASSERT_NE(camera, nullptr);
        ASSERT_TRUE(clickable(story->cameraButton.get()));
    }
    // Takes the photo and lets the frame settle.
    void snap() {
        camera->TakeScreenShot();
        stepFor(tidy::GameManager::gameSpeed + 0.1);
    }
    // Counts the requests recorded by the platform, not the folders on disk, so asking twice for
    // the same folder would give 2.
    int foldersMade() const {
        int n = 0;
        for (const auto& f : platform->createdFolders()) n += f == shots();
        return n;
    }
};

// Of the prepared entries only numbers 0 and 9 match in size and extension and are plain files.
// The count is therefore 2, and the highest number, 9, plays no part.
TEST_F(Camera, NamesFollowThePatternAndCountOnFromTheFolder) {
    fs::create_directories(shots());
    for (const char* name : {"screen_1280x720_0.png", "screen_1280x720_9.png",
                             "screen_640x360_0.png", "screen_1280x720_0.jpg", "notes.txt"}) {
        ScratchDir::write(shots() + "/" + name, "x");
    }
    fs::create_directory(shots() + "/screen_1280x720_folder.png");
    reachCamera();
    snap();
    EXPECT_TRUE(fs::is_regular_file(shots() + "/screen_1280x720_2.png"))
        << "two such files there: this photo is number 2";
    EXPECT_EQ(camera->counter, 3);
    // The call uses up a number: it returns 3 and moves the counter on, which is why the next call
    // gives 4 even for another size and format.
    EXPECT_EQ(camera->UniqueFilename(1280, 720), shots() + "/screen_1280x720_3.png");
    camera->format = CameraScript::Format::PPM;
    EXPECT_EQ(camera->UniqueFilename(1024, 768), shots() + "/screen_1024x768_4.ppm")
        << "counted once per visit, not per size";
    EXPECT_EQ(foldersMade(), 1);
    EXPECT_EQ(CameraScript::ppmHeader(1024, 768), "P6\n1024 768\n255\n");
    // Three bytes for "P6" and its newline, nine for the size line and four for "255" with its
    // newline make 16.
    EXPECT_EQ(CameraScript::ppmHeader(1024, 768).size(), 16u);
}

TEST_F(Camera, ANumberStillTakenAfterAGapIsPassedOverSoNoPhotoIsWrittenOver) {
    fs::create_directories(shots());
    // Two matching files make the count start at 2, but that number is taken, so the photo moves
    // on to 3 and the next one gets 4.
    for (const char* name : {"screen_1280x720_0.png", "screen_1280x720_2.png"}) {
        ScratchDir::write(shots() + "/" + name, "kept");
    }
    reachCamera();
    snap();
    EXPECT_TRUE(fs::is_regular_file(shots() + "/screen_1280x720_3.png"));
    // Four bytes is the length of "kept"; a photo written over it would have changed the size.
    EXPECT_EQ(fs::file_size(shots() + "/screen_1280x720_2.png"), 4u) << "the older photo stays";
    EXPECT_EQ(camera->UniqueFilename(1280, 720), shots() + "/screen_1280x720_4.png");
}

TEST_F(Camera, ThePhotoSettlesTiltedInItsFrameAndTheCameraButtonStaysAway) {
    reachCamera();
    snap();
    EXPECT_TRUE(fs::is_directory(shots()));
    EXPECT_TRUE(fs::is_regular_file(shots() + "/screen_1280x720_0.png"));
    engine::Object* frame = story->frame.get();
    EXPECT_TRUE(frame->activeSelf());
    EXPECT_NEAR(frame->transform().localScale().x, CameraScript::kFrameScale, 1e-4);
    EXPECT_NEAR(frame->transform().localRotation(), CameraScript::kFrameTilt, 1e-3);
    engine::Object* photo = find("Photo");
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->parent(), frame);
    auto* sprite = photo->getComponent<engine::SpriteRenderer>();
    EXPECT_EQ(sprite->sortingOrder(), CameraScript::kPhotoOrder);
    const auto& picture = engine::Textures::get(camera->photoTexture);
    EXPECT_EQ(picture.width, 1280);
    EXPECT_EQ(picture.height, 720);

    EXPECT_FALSE(story->cameraButton->activeSelf());
    EXPECT_TRUE(find("SettingButton") != nullptr);
    EXPECT_TRUE(find("CoinCounter") != nullptr);
    EXPECT_TRUE(clickable(find("SettingButton")));
    EXPECT_EQ(platform->vibrations(), 1) << "the scene-done effect";

    // The closing comes: the frame goes, home and replay come and work.
    stepFor(2.5);
    EXPECT_TRUE(clickable(story->homeButton.get()));
    EXPECT_TRUE(clickable(story->replayButton.get()));
    EXPECT_NEAR(frame->transform().position().x, -20, 1e-3);
    EXPECT_FALSE(story->cameraButton->activeSelf());
}

TEST_F(Camera, EachPhotoIsNewTheFrameShowsTheLatestAndTheFolderIsMadeOnce) {
    reachCamera();
    snap();
    // The number is copied out because the second photo may reuse the same texture name; only a
    // higher generation then shows that the pixels are new.
    const auto first = engine::Textures::get(camera->photoTexture).generation;
    story->DressButtonPressed(3);  // whatever: the girl changes between photos
    snap();
    EXPECT_GT(engine::Textures::get(camera->photoTexture).generation, first);
    EXPECT_TRUE(fs::is_regular_file(shots() + "/screen_1280x720_1.png"));
    EXPECT_EQ(foldersMade(), 1);
    EXPECT_FALSE(camera->screenShot.has_value()) << "no picture outlives its capture";

    // The name is copied while the camera still exists, since loading the menu destroys the scene
    // it belongs to.
    const std::string photo = camera->photoTexture;
    EXPECT_TRUE(engine::Textures::exists(photo));
    engine.loadSceneNow("1. Main Menu Scene");
    engine.step(kFrame);
    EXPECT_FALSE(engine::Textures::exists(photo)) << "the photo's pixels go with the scene";
}

TEST_F(Camera, APlantedLinkIsNotFollowed) {
    ScratchDir elsewhere;
    fs::create_directories(shots());
    const std::string victim = elsewhere.file("victim.png");
    // The target does not exist, so writing through the link would create it. The link itself has
    // to be replaced by a plain file under number 0.
    fs::create_symlink(victim, shots() + "/screen_1280x720_0.png");
    reachCamera();
    snap();
    EXPECT_FALSE(ScratchDir::exists(victim));
    EXPECT_FALSE(fs::is_symlink(shots() + "/screen_1280x720_0.png"));
    EXPECT_TRUE(fs::is_regular_file(shots() + "/screen_1280x720_0.png"));
}

TEST_F(Camera, AScreenshotsFolderThatIsALinkIsNotWrittenThroughAndThePhotoStillShows) {
    ScratchDir elsewhere;
    fs::create_directory_symlink(elsewhere.path(), shots());
    reachCamera();
    // Capturing starts only after the camera is reached, so the message found must come from
    // taking the photo.
    LogCapture log;
    snap();
    EXPECT_TRUE(fs::is_empty(elsewhere.path()));
    EXPECT_TRUE(log.mentions("could not be kept"));
    EXPECT_NE(find("Photo"), nullptr);
}

TEST_F(Camera, AFullDiskIsLoggedAndThePhotoStillShows) {
    TinyDisk disk(128 * 1024);
    if (!disk.mounted()) GTEST_SKIP() << "no tmpfs here";
    reachCamera();
    // The disk is filled before the folder is pointed at it, so the photo is the first thing that
    // meets the lack of space.
    disk.fill();
    camera->folder = disk.file("");
    LogCapture log;
    snap();
    EXPECT_TRUE(log.mentions("could not be kept"));
    EXPECT_NE(find("Photo"), nullptr);
    // Only the filler may remain, which means that a file begun and then cut off by the full disk
    // has been removed again.
    for (const auto& e : fs::directory_iterator(disk.file(""))) {
        EXPECT_EQ(e.path().filename(), "filler") << "no half photo left behind";
    }
    stepFor(2.5);
    EXPECT_TRUE(clickable(story->homeButton.get())) << "the way on still comes";
}

}  // namespace
