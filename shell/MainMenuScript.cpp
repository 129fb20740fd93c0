#include "shell/MainMenuScript.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Tweens.h"
#include "engine/media/audio/AudioSource.h"
#include "engine/media/render/Animator.h"
#include "engine/media/render/Camera.h"
#include "engine/media/render/MediaTweens.h"
#include "engine/media/render/ParticleSystem.h"
#include "engine/media/ui/Button.h"
#include "engine/media/ui/Image.h"
#include "engine/platform/Platform.h"
#include "engine/store/Prefs.h"
#include "scenes/TitleClipPiece.h"
#include "services/analytics/AnalyticsReporter.h"
#include "shell/FadeOutAndLoad.h"
#include "shell/GameManager.h"
#include "shell/ParentalGate.h"
#include "shell/ParentalGateStoreLink.h"
#include "shell/SceneTable.h"
#include "shell/SoundManager.h"

namespace tidy {

namespace {

using engine::Handle;
using engine::Object;

constexpr const char* kFirstRunKey = "Analytics";
constexpr float kSlide = 330;

void setInteractable(const Handle<Object>& o, bool on) {
    if (Object* obj = o.get()) {
        if (auto* b = obj->getComponent<engine::Button>()) b->setInteractable(on);
    }
}

engine::Tween fadeImage(const Handle<Object>& o, float alpha, float duration) {
    if (Object* obj = o.get()) {
        if (auto* img = obj->getComponent<engine::Image>()) {
            return engine::MediaTweens::fade(*img, alpha, duration);
        }
    }
    return {};
}

engine::Tween slideX(const Handle<Object>& o, float dx, float duration) {
    if (Object* obj = o.get()) {
        const engine::Vec3 p = obj->transform().localPosition();
        return engine::Tweens::localMove(*obj, {p.x + dx, p.y, 0}, duration);
    }
    return {};
}

void playEffect(const engine::AudioClip& clip) {
    if (auto* sm = SoundManager::instance.get()) sm->PlayEffect(clip);
}

void playClick() {
    if (auto* sm = SoundManager::instance.get()) sm->PlayEffect(sm->buttonClick);
}

}  // namespace

void MainMenuScript::start() {
    if (Object* music = bgMusicInstance.get()) {
        if (auto* src = music->getComponent<engine::AudioSource>()) bgMusicVolume = src->volume();
    }
    engine::Platform::current().setNeverSleep(true);
    keepMusic();
    startIntro();
    if (engine::Prefs::getInt(kFirstRunKey) == 0) {
        AnalyticsReporter::EventReport(analyticsScenes::MainMenu,
                                       analyticsGameEvents::FirstTimePlay,
                                       "First Time And New User");
        engine::Prefs::setInt(kFirstRunKey, 1);
    }
}

void MainMenuScript::keepMusic() {
    Object* fresh = bgMusicInstance.get();
    if (Object* old = bgMusic.get(); old && old != fresh) old->scene().destroy(*old);
    bgMusic = bgMusicInstance;
    if (!fresh) return;
    fresh->scene().keepAcrossLoads(*fresh);
    if (auto* src = fresh->getComponent<engine::AudioSource>()) {
        src->setMute(!GameManager::musicState);
    }
}

void MainMenuScript::startIntro() {
    const auto self = handleAs<MainMenuScript>();
    auto moveTitle = [self] {
        MainMenuScript* s = self.get();
        if (!s) return;
        Object* t = s->title.get();
        if (!t) return;
        const engine::Vec3 p = t->transform().position();
        engine::Tweens::move(*t, {p.x, 2.35f, 0}, 0.5f).onComplete([self] {
            if (MainMenuScript* s2 = self.get()) s2->startRoutine(s2->titleReveal());
        });
    };
    auto dropCharacter = [self, moveTitle] {
        MainMenuScript* s = self.get();
        if (!s) return;
        Object* c = s->character.get();
        if (!c) {
            moveTitle();
            return;
        }
        const engine::Vec3 p = c->transform().position();
        engine::Tweens::move(*c, {p.x, -1.68f, 0}, GameManager::gameSpeed)
            .onComplete([self, moveTitle] {
                if (MainMenuScript* s2 = self.get()) {
                    if (Object* ch = s2->character.get()) {
                        if (auto* a = ch->getComponent<engine::Animator>()) a->setEnabled(true);
                    }
                }
                moveTitle();
            });
    };
    if (engine::Camera* cam = engine::Camera::main()) {
        engine::MediaTweens::orthoSize(*cam, 5.12f, GameManager::gameSpeed + 0.5f)
            .onComplete(dropCharacter);
    } else {
        dropCharacter();
    }
}

engine::Routine MainMenuScript::titleReveal() {
    TitleClipPiece* clip = nullptr;
    if (Object* t = title.get()) {
        if (Object* first = t->child(0)) clip = first->getComponent<TitleClipPiece>();
    }
    const Handle<TitleClipPiece> clipHandle(clip);
    while (clipHandle) {
        co_await engine::waitSeconds(0.01);
        TitleClipPiece* c = clipHandle.get();
        if (!c) break;
        const float next = c->clipAmount() - 0.01f;
        if (next > 0) {
            c->setClipAmount(next);
            continue;
        }
        c->setClipAmount(0);
        break;
    }
    playEffect(titleClipPopSound);
    popLetter(0);
}

void MainMenuScript::popLetter(std::size_t n) {
    if (n >= textObject.size()) {
        endOfPops();
        return;
    }
    Object* letter = textObject[n].get();
    if (!letter) {
        popLetter(n + 1);
        return;
    }
    // The first pop's sound came with the end of the reveal.
    if (n > 0) playEffect(titleClipPopSound);
    const float up = n == 0 ? GameManager::gameSpeed - 0.35f : 0.15f;
    const auto self = handleAs<MainMenuScript>();
    const Handle<Object> letterHandle(letter);
    engine::Tweens::scale(*letter, 1.2f, up).onComplete([self, letterHandle, n] {
        Object* l = letterHandle.get();
        if (!l) {
            if (MainMenuScript* s = self.get()) s->popLetter(n + 1);
            return;
        }
        engine::Tweens::scale(*l, 1.0f, 0.15f).onComplete([self, n] {
            if (MainMenuScript* s = self.get()) s->popLetter(n + 1);
        });
    });
}

void MainMenuScript::endOfPops() {
    if (Object* t = title.get()) {
        if (Object* peek = t->child(1)) {
            const engine::Vec3 p = peek->transform().localPosition();
            engine::Tweens::localMove(*peek, {p.x, 0.4f, 0}, 0.5f);
        }
    }
    ActivateButton();
}

void MainMenuScript::ActivateButton() {
    playEffect(playClipSound);
    Object* play = playButton.get();
    if (!play) return;
    const engine::Vec3 p = play->transform().localPosition();
    const auto self = handleAs<MainMenuScript>();
    engine::Tweens::localMove(*play, {p.x, -120, 0}, 0.5f).onComplete([self] {
        MainMenuScript* s = self.get();
        if (!s) return;
        if (s->leaving_) return;
        if (auto* ps = s->playButtonPS.get()) ps->play();
        setInteractable(s->playButton, true);
        // A gentle breathing pulse says "press me" while Play waits.
        if (Object* pb = s->playButton.get()) {
            engine::Tweens::scale(*pb, 1.08f, 0.6f)
                .setEase(engine::Ease::InOutSine)
                .setLoops(-1, true);
        }
        slideX(s->moreGamesButton, -kSlide, 0.5f);
        fadeImage(s->rateUsButton, 1, 0.5f);
        fadeImage(s->ppButton, 1, 0.5f);
        slideX(s->exitButton, kSlide, 0.5f);
        slideX(s->settingButton, -kSlide, 0.5f).onComplete([self] {
            if (MainMenuScript* s2 = self.get()) {
                if (!s2->leaving_) s2->setMenuButtonsInteractable(true);
                s2->introFinished_ = true;
            }
        });
    });
}

void MainMenuScript::setMenuButtonsInteractable(bool on) {
    for (const auto* b :
         {&rateUsButton, &settingButton, &ppButton, &exitButton, &moreGamesButton}) {
        setInteractable(*b, on);
    }
}

void MainMenuScript::OnClickPlayButton() {
    if (leaving_) return;
    leaving_ = true;
    if (auto* ps = playButtonPS.get()) ps->stop();
    setInteractable(playButton, false);
    if (Object* play = playButton.get()) {
        engine::Tweens::kill(*play);
        play->transform().setLocalRotation(0);
        play->transform().setLocalScale(0.75f);
    }
    setMenuButtonsInteractable(false);
    if (Object* e = exit.get()) e->setActive(false);
    AnalyticsReporter::EventReport(analyticsScenes::MainMenu,
                                   analyticsGameEvents::PlayButtonClicked, "Play Button Clicked");
    for (const auto* b : {&playButton, &settingButton, &ppButton, &exitButton, &moreGamesButton}) {
        fadeImage(*b, 0, 0.5f);
    }
    const auto self = handleAs<MainMenuScript>();
    auto leave = [self] {
        MainMenuScript* s = self.get();
        if (!s) return;
        if (auto* gm = s->object().getComponent<GameManager>()) gm->ShowAdsOnScene();
        s->startRoutine(
            FadeOutAndLoad::run(FadeOutAndLoad::kDefaultFirstWait, SceneTable::kSelection));
    };
    engine::Tween last = fadeImage(rateUsButton, 0, 0.5f);
    if (last.active()) {
        last.onComplete(leave);
    } else {
        leave();
    }
}

void MainMenuScript::OnClickRateUs() {
    playClick();
    AnalyticsReporter::EventReport(analyticsScenes::MainMenu, analyticsGameEvents::RateUs,
                                   "RateUs Button Clicked");
    // Links out of the game wait for a grown-up's answer.
    if (ParentalGate* gate = parentalGate.get()) {
        gate->Open([] { ParentalGateStoreLink::open(); });
    }
}

void MainMenuScript::MoreGamesButtonPressed() {
    if (leaving_) return;
    leaving_ = true;
    playClick();
    setInteractable(playButton, false);
    if (Object* play = playButton.get()) play->transform().setLocalRotation(0);
    setMenuButtonsInteractable(false);
    GameManager::cameFromMainMenuScene = true;
    GameManager::mainSceneToReturnTo = SceneTable::kMainMenu;
    startRoutine(
        FadeOutAndLoad::run(FadeOutAndLoad::kDefaultFirstWait, SceneTable::kMinigameSelection));
}

}  // namespace tidy
