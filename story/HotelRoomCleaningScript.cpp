/*
 * Runs the cleaning of the hotel room as a fixed sequence: mop the puddles, brush the webs, scrub
 * the dirt, throw away the garbage, sew, then put things in their places. pick decides what is
 * taken, dragging feeds the stroke, and tryPlace sends the held object to its branch. A branch
 * works on lists that shrink as jobs are finished, and an emptied list starts the routine that
 * brings the next tool or phase. Mess, spot and indicator lists are paired by position, so they
 * must be shortened together. The routines clear stop once the next thing is ready.
 */
#include "story/HotelRoomCleaningScript.h"

#include <algorithm>
#include <tuple>

#include "engine/core/Tweens.h"
#include "engine/media/audio/AudioClipField.h"
#include "engine/media/render/Animator.h"
#include "engine/media/render/Camera.h"
#include "engine/media/render/Display.h"
#include "engine/media/render/MediaTweens.h"
#include "engine/media/render/SpriteRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/scenefile/FieldTable.h"
#include "shell/GameManager.h"

namespace tidy {

namespace {

using engine::Handle;
using engine::Object;
using engine::Vec3;
using List = HotelRoomCleaningScript::List;

// Alpha and width are stepped by hundredths; float sums of 0.01 drift, so a
// value within this of the end counts as there.
constexpr float kNear = 1e-4f;

// The game speed serves as a duration in seconds for the tweens here, so a larger value makes them
// slower.
float step() {
    return GameManager::gameSpeed;
}

// Gives null past the end as well as for an empty handle, so callers can ask for an indicator or
// spot that a shorter list does not have.
Object* at(const List& list, std::size_t i) {
    return i < list.size() ? list[i].get() : nullptr;
}

void eraseAt(List& list, std::size_t i) {
    if (i < list.size()) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
}

// Asking for more than the list holds simply empties it.
void dropFront(List& list, std::size_t n) {
    list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(std::min(n, list.size())));
}

bool listed(const List& list, const Object& o) {
    return std::any_of(list.begin(), list.end(),
                       [&o](const Handle<Object>& h) { return h.get() == &o; });
}

engine::SpriteRenderer* spriteOf(Object* o) {
    return o ? o->getComponent<engine::SpriteRenderer>() : nullptr;
}

void setColliderOn(Object* o, bool on) {
    if (!o) return;
    if (auto* c = o->getComponent<engine::Collider>()) c->setEnabled(on);
}

bool colliderOn(const Object& o) {
    auto* c = o.getComponent<engine::Collider>();
    return c && c->enabled();
}

void showObject(Object* o, bool on) {
    if (o) o->setActive(on);
}

// Lowers the mess's alpha by one rub; true once it is gone.
bool rubAway(Object& mess, float amount) {
    auto* sr = mess.getComponent<engine::SpriteRenderer>();
    // A mess without a sprite renderer never counts as gone, so it would keep its stage from
    // ending.
    if (!sr) return false;
    float a = sr->color().a - amount;
    // With a rub of 0.01, a drifted alpha of 0.01005 leaves 0.00005, which is within kNear and
    // becomes exactly 0 instead of needing one more rub.
    if (a <= kNear) a = 0;
    sr->setAlpha(a);
    return a <= 0;
}

// A spot's glow (its "visual" child) pulses while its object is held.
void spotGlow(Object* spot, bool on) {
    if (!spot) return;
    if (auto* anim = spot->getComponent<engine::Animator>()) anim->setEnabled(on);
    showObject(spot->findChild("visual"), on);
}

void setSpotColor(Object* spot, engine::Color c) {
    if (auto* sr = spriteOf(spot)) sr->setColor(c);
}

// How high the object is drawn: the topmost of its renderers.
std::tuple<int, int, std::uint64_t> drawRank(const Object& o) {
    // An object without renderers keeps this starting rank. Tuples compare from left to right, so
    // a later part matters only when the earlier ones are equal.
    std::tuple<int, int, std::uint64_t> best{-1, 0, 0};
    for (auto* r : o.getComponentsInChildren<engine::Renderer2D>()) {
        best = std::max(best, StoryController::drawOrder(*r));
    }
    return best;
}

}  // namespace

void HotelRoomCleaningScript::start() {
    throwTrash = false;
    stop = true;
    placeObject = false;
    lockHud();
    // The camera's end stops are worked out first, since the line that places the camera at the
    // left end reads minimum_CameraX.
    SetCameraRelatedSettings();
    if (engine::Camera* cam = engine::Camera::main()) {
        const Vec3 p = cam->transform().position();
        cam->transform().setPosition({minimum_CameraX, p.y, -10});
    }
    startRoutine("Opening", Opening());
}

// Finds how far the camera's centre may travel without showing anything beyond the room. Half the
// view's width is taken off each end: with an orthographic size of 5 on a 1600 by 900 screen it is
// 8.89, so a room from -20 to 20 gives stops at -11.11 and 11.11. Without any picture bounds both
// stops are the background's own x.
void HotelRoomCleaningScript::SetCameraRelatedSettings() {
    engine::Camera* cam = engine::Camera::main();
    engine::Object* bg = bgTransform.get();
    if (!cam || !bg) return;
    const engine::Vec2 screen = engine::Display::logicalSize();
    const float h = cam->orthographicSize() * screen.x / screen.y;
    // The room's pictures together, whether one or side by side.
    float lo = 0, hi = 0;
    bool any = false;
    for (auto* sr : bg->getComponentsInChildren<engine::SpriteRenderer>(true)) {
        const auto box = sr->bounds();
        if (!box) continue;
        // The first box sets both ends; starting from 0 instead would wrongly stretch a room that
        // lies wholly on one side of it.
        lo = any ? std::min(lo, box->min().x) : box->min().x;
        hi = any ? std::max(hi, box->max().x) : box->max().x;
        any = true;
    }
    const float x = bg->transform().position().x;
    minimum_CameraX = any ? lo + h : x;
    maximum_CameraX = any ? hi - h : x;
    // A room narrower than the screen has one stop, its middle.
    if (minimum_CameraX > maximum_CameraX) minimum_CameraX = maximum_CameraX = x;
}

// The girl walks in, the camera shows the room to its right end and back, and then she speaks.
// Each awaited move ends before the next begins, and the camera finishes at the left end, where
// the mopping starts.
engine::Routine HotelRoomCleaningScript::Opening() {
    const float gs = GameManager::gameSpeed;
    if (Object* g = girl.get()) {
        if (auto* anim = g->getComponent<engine::Animator>()) anim->play("WalkAnimation");
        const Vec3 p = g->transform().position();
        co_await engine::Tweens::move(*g, {-14, p.y, 0}, gs + 3.5f).setEase(engine::Ease::Linear);
    }
    // The girl is looked up again after the wait instead of keeping a pointer across it.
    if (Object* g = girl.get()) {
        if (auto* anim = g->getComponent<engine::Animator>()) anim->play("IdleAnimation");
    }
    if (engine::Camera* cam = engine::Camera::main()) {
        Object& c = cam->object();
        const float y = c.transform().position().y;
        co_await engine::Tweens::move(c, {maximum_CameraX, y, -10}, gs + 4.5f)
            .setEase(engine::Ease::InOutSine);
        co_await engine::Tweens::move(c, {minimum_CameraX, y, -10}, gs + 4.5f)
            .setEase(engine::Ease::InOutSine);
    }
    co_await Speak();
}

void HotelRoomCleaningScript::startTask() {
    // She leaves the cleaning to the child.
    if (Object* g = girl.get()) {
        for (auto* sr : g->getComponentsInChildren<engine::SpriteRenderer>()) {
            // The fades are not awaited, so the mop slides in while she disappears.
            engine::MediaTweens::fade(*sr, 0, step());
        }
    }
    unlockHud();
    startRoutine("StartMopping", StartMopping());
}

engine::Routine HotelRoomCleaningScript::StartMopping() {
    co_await slideIn(mop);
    showObject(at(puddleIndicators, 0), true);
    setHint(mop.get(), true);
    // Cleared last, after the mop has arrived, so that it is not grabbed in the middle of its
    // slide.
    stop = false;
}

float HotelRoomCleaningScript::cameraX() const {
    engine::Camera* cam = engine::Camera::main();
    return cam ? cam->transform().position().x : 0;
}

float HotelRoomCleaningScript::toolExitX(const Object& tool) const {
    // Out of view to the right, wherever the camera stands now or goes
    // later: past the room's right end.
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return kToolExitX;
    // The tool's widest renderer counts, with 1 as the least width, so the whole picture clears
    // the edge and not just its centre.
    float width = 1;
    for (auto* r : tool.getComponentsInChildren<engine::Renderer2D>()) {
        if (auto b = r->bounds()) width = std::max(width, b->size().x);
    }
    const float halfView = cam->viewRect().extents.x;
    // The farthest of the three wins. With the camera at 0, half a view of 8.89, a right stop of
    // 11.11 and a tool 2 wide, the current view asks for 10.89 and the room's end for 22, so the
    // tool goes to 22 unless kToolExitX lies farther out.
    return std::max(
        {kToolExitX, cam->viewRect().max().x + width, maximum_CameraX + halfView + width});
}

// ---- picking ----

void HotelRoomCleaningScript::pick() {
    // What lies under the finger, in the order the room looks at it. Only
    // the one drawn on top is taken, so a neighbour whose grab area reaches
    // under the finger is never picked instead.
    struct Candidate {
        Object* item;
        enum Kind { Tool, Garbage, Needle, Place } kind;
        std::size_t i = 0;
    };
    std::vector<Candidate> found;
    for (Object* t : {mop.get(), brush.get(), sponge.get()}) {
        if (t && t->activeInHierarchy() && touches(*t)) found.push_back({t, Candidate::Tool});
    }
    // Garbage and things to place join the candidates only in their own phase; the tools need no
    // flag, because each member is reset when its job is done.
    if (throwTrash) {
        for (std::size_t i = 0; i < arrayOfGarbage.size(); ++i) {
            Object* g = arrayOfGarbage[i].get();
            if (g && g->activeInHierarchy() && touches(*g))
                found.push_back({g, Candidate::Garbage, i});
        }
    }
    if (Object* n = needle.get(); n && n->activeInHierarchy() && touches(*n)) {
        found.push_back({n, Candidate::Needle});
    }
    if (placeObject) {
        for (std::size_t i = 0; i < objectToDrag.size(); ++i) {
            Object* o = objectToDrag[i].get();
            if (o && o->activeInHierarchy() && touches(*o))
                found.push_back({o, Candidate::Place, i});
        }
    }
    if (found.empty()) return;
    // The comparison answers whether a ranks below b, so at equal height the farther one counts as
    // less and the nearer wins. If even the distances are equal, max_element keeps the first
    // found, which favours tools over the rest.
    const auto top = std::max_element(
        found.begin(), found.end(), [this](const Candidate& a, const Candidate& b) {
            const auto ra = drawRank(*a.item);
            const auto rb = drawRank(*b.item);
            if (ra != rb) return ra < rb;
            // The same height: the nearer centre.
            return Vec3::distance(a.item->transform().position(), location) >
                   Vec3::distance(b.item->transform().position(), location);
        });
    Object& item = *top->item;
    switch (top->kind) {
        case Candidate::Tool:
            if (&item == sponge.get()) {
                // The marks on the dirt show only while the sponge is held; released hides them
                // again.
                for (auto& d : dirtIndicators) show(d, true);
            }
            holdTool(item);
            break;
        case Candidate::Garbage:
            for (auto& h : arrayOfGarbage) {
                if (Object* g = h.get()) {
                    setHint(g, false);
                    // Puts all pieces at full size before one is taken.
                    g->transform().setLocalScale(Vec3{1, 1, 1});
                }
            }
            show(trashIndicator, true);
            holdTool(item);
            break;
        case Candidate::Needle:
            holdTool(item, 2.5f);
            break;
        case Candidate::Place: {
            for (auto& h : objectToDrag) setHint(h.get(), false);
            holdTool(item);
            // Thing and spot share an index: objectToDrag[i] belongs on areaToPlaceObjects[i]. The
            // index is kept for tryPlace, which has only the held object to go by.
            Object* spot = at(areaToPlaceObjects, top->i);
            showObject(spot, true);
            index = static_cast<std::int32_t>(top->i);
            spotGlow(spot, true);
            // The spot's own picture stays invisible while its glow child marks the target.
            setSpotColor(spot, {0, 0, 0, 0});
            break;
        }
    }
}

void HotelRoomCleaningScript::holdTool(Object& tool, float scale) {
    setHint(&tool, false);
    tool.transform().setLocalScale(Vec3{scale, scale, 1});
    beginHold(tool);
}

// ---- dragging ----

void HotelRoomCleaningScript::dragging(Object& held) {
    // The tool branches rub only while stroke.open() holds, so this sampling of the held object's
    // position has to go on throughout the drag.
    stroke.sample(held.transform().position());
}

// Sends the held object to its work. The four tools are told apart by object name, so these names
// must match the scene's; garbage and things to place are told by their lists.
bool HotelRoomCleaningScript::tryPlace(Object& held) {
    if (held.name() == "mop") {
        mopBranch();
    } else if (held.name() == "brush") {
        brushBranch();
    } else if (held.name() == "sponge") {
        spongeBranch();
    } else if (held.name() == "needle") {
        needleBranch();
    } else if (listed(arrayOfGarbage, held)) {
        Object* mouth = trashMouth.get();
        // The mouth is tested, not the whole can, so garbage has to be brought to the opening.
        if (mouth && overlaps(*mouth, held)) {
            selectedItem.reset();
            show(trashIndicator, false);
            startRoutine(ThrowAway(held));
        }
    } else if (listed(objectToDrag, held)) {
        Object* spot = at(areaToPlaceObjects, static_cast<std::size_t>(index));
        if (spot && overlaps(*spot, held)) {
            selectedItem.reset();
            spotGlow(spot, false);
            setSpotColor(spot, {1, 1, 1, 0});
            playPlacement();
            startRoutine(PutInPlace(held, index));
        }
    }
    // Letting go of selectedItem is how the code above reports that the hold is over; while a tool
    // still has work left it stays held and this gives false.
    return !selectedItem;
}

// Rubs the front puddle with the mop's own end piece, so the puddles must be cleaned in list
// order. With three puddles, the first one gone leaves two and moves the camera to 0, the second
// leaves one and moves it to the right stop, and the third ends the mopping.
void HotelRoomCleaningScript::mopBranch() {
    Object* p = at(puddles, 0);
    Object* end = mopCollider.get();
    if (!p || !end || !overlaps(*p, *end) || !stroke.open()) return;
    if (!rubAway(*p, kRubStep)) return;
    puddles.erase(puddles.begin());
    setColliderOn(p, false);
    showObject(at(puddleIndicators, 0), false);
    // Erased along with its puddle, so that indicator 0 again belongs to puddle 0 when HandOverMop
    // shows it.
    eraseAt(puddleIndicators, 0);
    if (!puddles.empty()) {
        playEffect(cleaningTaskSound);
        if (puddles.size() == 2) {
            startRoutine(HandOverMop(0));
        } else if (puddles.size() == 1) {
            startRoutine(HandOverMop(maximum_CameraX));
        }
        return;
    }
    startRoutine(MoppingDone());
}

engine::Routine HotelRoomCleaningScript::HandOverMop(float x) {
    co_await cameraHandOver(mop, x);
    // The finished puddle's indicator is already erased, so the front one now marks the next
    // puddle.
    showObject(at(puddleIndicators, 0), true);
    stop = false;
}

engine::Routine HotelRoomCleaningScript::MoppingDone() {
    co_await toolExit(mop);
    // With the handle empty, pick no longer offers the mop.
    mop.reset();
    // The pan must end before the brush comes, because slideIn aims at where the camera stands at
    // that moment.
    co_await pan(minimum_CameraX);
    co_await slideIn(brush);
    setHint(brush.get(), true);
    openNextWebs(1);
    stop = false;
}

// Opens the first n webs still left for brushing and shows their indicators. The webs stay in webs
// as well until they are rubbed away, because its size decides when the camera moves on. Earlier
// opened webs must be finished before a call, or they would be added twice. Each web needs an
// indicator, since brushBranch pairs the two open lists by position.
void HotelRoomCleaningScript::openNextWebs(std::size_t n) {
    for (std::size_t i = 0; i < n && i < webs.size(); ++i) {
        webToClean.push_back(webs[i]);
        if (Object* m = at(webIndicators, i)) webToCleanIndicator.push_back(*m);
    }
    for (std::size_t i = 0; i < n; ++i) showObject(at(webToCleanIndicator, i), true);
}

// Rubs whichever open webs the brush end touches. With four webs they open as one, one and two:
// three left moves the camera to 0 and opens one, two left moves it to the right stop and opens
// both, and the last of these ends the brushing.
void HotelRoomCleaningScript::brushBranch() {
    Object* end = brushCollider.get();
    if (!end || !stroke.open()) return;
    for (std::size_t k = 0; k < webToClean.size(); ++k) {
        Object* w = webToClean[k].get();
        if (!w || !overlaps(*w, *end)) continue;
        if (!rubAway(*w, kRubStep)) continue;
        remove(webs, *w);
        eraseAt(webToClean, k);
        setColliderOn(w, false);
        if (Object* m = at(webToCleanIndicator, k)) {
            m->setActive(false);
            // Also taken from the full list, so that its front stays in step with webs for the
            // next openNextWebs.
            remove(webIndicators, *m);
        }
        eraseAt(webToCleanIndicator, k);
        // The next web has slid into slot k, so the loop's increment must land on k again. At k =
        // 0 the unsigned value wraps round, and the increment brings it back to 0.
        --k;
        if (webs.empty()) {
            startRoutine(BrushingDone());
            return;
        }
        playEffect(cleaningTaskSound);
        if (webs.size() == 3) {
            startRoutine(HandOverBrush(0, 1));
            // The hand-over opens new webs later, so this pass stops instead of going on through
            // the list.
            return;
        }
        if (webs.size() == 2) {
            startRoutine(HandOverBrush(maximum_CameraX, 2));
            return;
        }
    }
}

engine::Routine HotelRoomCleaningScript::HandOverBrush(float x, std::size_t websToOpen) {
    co_await cameraHandOver(brush, x);
    openNextWebs(websToOpen);
    stop = false;
}

engine::Routine HotelRoomCleaningScript::BrushingDone() {
    co_await toolExit(brush);
    brush.reset();
    co_await slideIn(sponge);
    setHint(sponge.get(), true);
    stop = false;
}

// Unlike the mop, the sponge may take the spots in any order, and one stroke rubs all those it
// touches. The sponge object itself is tested for overlap, without a separate end piece.
void HotelRoomCleaningScript::spongeBranch() {
    Object* tool = sponge.get();
    if (!tool || !stroke.open()) return;
    for (std::size_t k = 0; k < dirts.size(); ++k) {
        Object* d = dirts[k].get();
        if (!d || !colliderOn(*d) || !overlaps(*d, *tool)) continue;
        if (!rubAway(*d, kRubStep)) continue;
        eraseAt(dirts, k);
        setColliderOn(d, false);
        showObject(at(dirtIndicators, k), false);
        eraseAt(dirtIndicators, k);
        // Steps back so that the entry that moved into slot k is not passed over.
        --k;
        if (!dirts.empty()) {
            playEffect(cleaningTaskSound);
            continue;
        }
        startRoutine(ScrubbingDone());
        return;
    }
}

engine::Routine HotelRoomCleaningScript::ScrubbingDone() {
    co_await toolExit(sponge);
    sponge.reset();
    for (auto& g : arrayOfGarbage) setHint(g.get(), true);
    // Opens the garbage phase: from here pick accepts the pieces that were ignored until now.
    throwTrash = true;
    stop = false;
}

// Sews by widening each touched thread a little per rub until it reaches kSewnWidth. A finished
// thread swaps its parent's picture for the closed one and leaves the list together with its
// indicator.
void HotelRoomCleaningScript::needleBranch() {
    Object* tool = needle.get();
    if (!tool || !stroke.open()) return;
    for (std::size_t k = 0; k < thread.size(); ++k) {
        Object* s = thread[k].get();
        if (!s || !colliderOn(*s) || !overlaps(*s, *tool)) continue;
        auto* sr = s->getComponent<engine::SpriteRenderer>();
        if (!sr) continue;
        const engine::Vec2 size = sr->size();
        float w = size.x + kRubStep;
        // The same allowance as for alpha: a width 0.00005 short of the full one counts as sewn
        // and is then set to it exactly.
        const bool sewn = w >= kSewnWidth - kNear;
        if (sewn) w = kSewnWidth;
        sr->setSize({w, size.y});
        if (!sewn) continue;
        if (auto* patch = spriteOf(s->parent())) patch->setSprite(threadCloseSprite);
        eraseAt(thread, k);
        setColliderOn(s, false);
        showObject(at(threadIndicators, k), false);
        eraseAt(threadIndicators, k);
        --k;
        if (!thread.empty()) {
            playEffect(cleaningTaskSound);
            continue;
        }
        // The hearts appear only after the last thread, not one by one.
        for (auto& h : mendedHearts) show(h, true);
        startRoutine(SewingDone());
        return;
    }
}

engine::Routine HotelRoomCleaningScript::SewingDone() {
    co_await toolExit(needle);
    needle.reset();
    co_await pan(minimum_CameraX);
    handOut(3);
    // handOut has already cleared stop, but no wait lies between the two, so both take effect in
    // the same run of the routine.
    placeObject = true;
}

// ---- the timed pieces ----

engine::Routine HotelRoomCleaningScript::slideIn(Handle<Object> tool) {
    if (Object* t = tool.get()) {
        const Vec3 p = t->transform().position();
        co_await engine::Tweens::move(*t, {cameraX(), p.y, 0}, step());
    }
}

// Moves the camera sideways to x and keeps its height; z is set to -10, as in the other camera
// moves here.
engine::Routine HotelRoomCleaningScript::pan(float x) {
    if (engine::Camera* cam = engine::Camera::main()) {
        Object& c = cam->object();
        const float y = c.transform().position().y;
        co_await engine::Tweens::move(c, {x, y, -10}, step()).setEase(engine::Ease::InOutSine);
    }
}

engine::Routine HotelRoomCleaningScript::cameraHandOver(Handle<Object> tool, float x) {
    // The tool rides along with the camera, so it keeps its place on the
    // screen while the room scrolls under it.
    selectedItem.reset();
    engine::Camera* cam = engine::Camera::main();
    if (Object* t = tool.get()) {
        // The tool goes back to previousPosition before it is tied to the camera, so it travels
        // from its resting place and not from where it was last rubbing.
        t->transform().setPosition(previousPosition);
        if (cam) t->setParent(&cam->object(), true);
    }
    if (cam) {
        co_await engine::Tweens::move(cam->object(), {x, 0, -10}, step())
            .setEase(engine::Ease::InOutSine);
    }
    if (Object* t = tool.get()) {
        // Freed again once the camera has stopped; otherwise later camera moves would drag the
        // tool along.
        t->setParent(nullptr, true);
        setHint(t, true);
    }
}

engine::Routine HotelRoomCleaningScript::toolExit(Handle<Object> tool) {
    selectedItem.reset();
    if (engine::ParticleSystem* ps = completePS.get()) {
        if (Object* t = tool.get()) {
            // The burst is played before the tool moves, so it shows where the work was finished.
            ps->playAt(t->transform().position());
        } else {
            ps->play();
        }
    }
    playEffect(completeSound);
    if (Object* t = tool.get()) co_await engine::Tweens::move(*t, previousPosition, step());
    if (Object* t = tool.get()) {
        // The tool first returns to previousPosition, and only then drops to the default layer for
        // its way out.
        setLayer(*t, engine::Renderer2D::kDefaultLayer);
        const Vec3 p = t->transform().position();
        co_await engine::Tweens::move(*t, {toolExitX(*t), p.y, 0}, step())
            .setEase(engine::Ease::InQuad);
    }
}

// Drops a piece into the can in two moves: first above the opening, then in with a small jump
// while it shrinks to half. For a can at (4, -3) the first stop is (3.5, -1) and the jump ends at
// (4, -3).
engine::Routine HotelRoomCleaningScript::ThrowAway(Handle<Object> piece) {
    Object* can = trashObject.get();
    const Vec3 c = can ? can->transform().position() : Vec3{};
    if (Object* p = piece.get())
        co_await engine::Tweens::move(*p, {c.x - 0.5f, c.y + 2, 0}, step());
    if (Object* p = piece.get()) {
        setLayer(*p, engine::Renderer2D::kDefaultLayer);
        engine::Tweens::scale(*p, 0.5f, step());
        co_await engine::Tweens::jump(*p, {c.x, c.y, 0}, 0.7f, 1, step());
    }
    playEffect(trashSound);
    if (Object* p = piece.get()) {
        p->setActive(false);
        // The piece leaves the list only after it has landed, so an empty list means that nothing
        // is still in flight.
        remove(arrayOfGarbage, *p);
    }
    if (!arrayOfGarbage.empty()) {
        for (auto& g : arrayOfGarbage) setHint(g.get(), true);
        stop = false;
        co_return;
    }
    if (engine::ParticleSystem* ps = completePS.get()) ps->playAt(c);
    playEffect(completeSound);
    throwTrash = false;
    invoke("PlacingItems", 0.5f, [this] { PlacingItems(); });
}

void HotelRoomCleaningScript::PlacingItems() {
    startRoutine("Sewing", Sewing());
}

engine::Routine HotelRoomCleaningScript::Sewing() {
    // Without a bed the camera pans to its own x, so it stays where it is.
    co_await pan(bed ? bed->transform().position().x : cameraX());
    co_await slideIn(needle);
    setHint(needle.get(), true);
    for (auto& t : threadIndicators) show(t, true);
    stop = false;
}

// Moves the first n waiting things to the ones that can be dragged, or as many as there are.
// Taking them from the front in order keeps them in step with areaToPlaceObjects, which must list
// the spots in the same order.
void HotelRoomCleaningScript::handOut(std::size_t n) {
    for (std::size_t i = 0; i < n && i < objectsToPlace.size(); ++i) {
        setHint(objectsToPlace[i].get(), true);
        objectToDrag.push_back(objectsToPlace[i]);
    }
    dropFront(objectsToPlace, n);
    stop = false;
}

// Flies the thing to its spot, then lets the spot's picture replace it. spotIndex is a copy,
// because index is overwritten by a later pick.
engine::Routine HotelRoomCleaningScript::PutInPlace(Handle<Object> item, std::int32_t spotIndex) {
    Handle<Object> spot;
    if (Object* s = at(areaToPlaceObjects, static_cast<std::size_t>(spotIndex))) spot = *s;
    if (Object* o = item.get()) {
        engine::Tweens::rotate(*o, 0, step());
        // With no spot object the thing jumps on its own place.
        const Vec3 to = spot ? spot->transform().position() : o->transform().position();
        co_await engine::Tweens::jump(*o, to, 0.7f, 1, step());
    }
    // The spot now shows the thing in its place.
    setSpotColor(spot.get(), {1, 1, 1, 1});
    if (Object* o = item.get()) {
        o->setActive(false);
        setLayer(*o, engine::Renderer2D::kDefaultLayer);
        remove(objectToDrag, *o);
    }
    // Erased at the same position the thing had in objectToDrag, which keeps the remaining pairs
    // matched. For three pairs, placing number 1 turns pair 2 into pair 1 in both lists.
    eraseAt(areaToPlaceObjects, static_cast<std::size_t>(spotIndex));
    if (!objectToDrag.empty()) {
        for (auto& h : objectToDrag) setHint(h.get(), true);
        stop = false;
        co_return;
    }
    co_await NextBatch();
}

// Chooses the next group by how many things still wait. With 15, say, SewingDone hands out 3 and
// leaves 12; then come 3 more without a pan, leaving 9, then 6 at the bed, leaving 3, then the
// last 3 at the right stop, and the next call finds 0 and finishes the scene.
engine::Routine HotelRoomCleaningScript::NextBatch() {
    const std::size_t r = objectsToPlace.size();
    if (r == 0) {
        // The room is clean.
        if (engine::ParticleSystem* ps = completePS.get()) ps->playAt({cameraX(), 0, 0});
        playEffect(completeSound);
        show(dust, false);
        startRoutine("FinishScene", FinishScene());
    } else if (r <= 3) {
        playEffect(cleaningTaskSound);
        co_await pan(maximum_CameraX);
        handOut(3);
    } else if (r <= 9) {
        co_await pan(bed ? bed->transform().position().x : cameraX());
        handOut(6);
    } else {
        handOut(3);
    }
}

// ---- dropping ----

void HotelRoomCleaningScript::released(Object& held) {
    show(trashIndicator, false);
    for (auto& d : dirtIndicators) show(d, false);
    if (placeObject) {
        for (auto& h : objectToDrag) {
            if (Object* o = h.get()) {
                o->transform().setRotation(previousRotation.z);
                setHint(o, true);
            }
        }
        // All spots are dimmed, not just the one at index, so no glow is left behind after a
        // missed drop.
        for (auto& s : areaToPlaceObjects) {
            spotGlow(s.get(), false);
            setSpotColor(s.get(), {1, 1, 1, 0});
        }
    }
    // Covers tools, needle and garbage as well, whose hint went off in holdTool.
    setHint(&held, true);
}

void HotelRoomCleaningScript::declareFields(engine::FieldTable<HotelRoomCleaningScript>& t) {
    declareStoryFields(t);
    t.field("sponge", &HotelRoomCleaningScript::sponge)
        .field("brush", &HotelRoomCleaningScript::brush)
        .field("mop", &HotelRoomCleaningScript::mop)
        .field("needle", &HotelRoomCleaningScript::needle)
        .field("brushCollider", &HotelRoomCleaningScript::brushCollider)
        .field("mopCollider", &HotelRoomCleaningScript::mopCollider)
        .field("thread", &HotelRoomCleaningScript::thread)
        .sprite("threadCloseSprite", &HotelRoomCleaningScript::threadCloseSprite)
        .field("arrayOfGarbage", &HotelRoomCleaningScript::arrayOfGarbage)
        .field("trashObject", &HotelRoomCleaningScript::trashObject)
        .field("trashMouth", &HotelRoomCleaningScript::trashMouth)
        .field("webs", &HotelRoomCleaningScript::webs)
        .field("dirts", &HotelRoomCleaningScript::dirts)
        .field("puddles", &HotelRoomCleaningScript::puddles)
        .field("dust", &HotelRoomCleaningScript::dust)
        .field("objectsToPlace", &HotelRoomCleaningScript::objectsToPlace)
        .field("areaToPlaceObjects", &HotelRoomCleaningScript::areaToPlaceObjects)
        .field("bed", &HotelRoomCleaningScript::bed)
        .field("mendedHearts", &HotelRoomCleaningScript::mendedHearts)
        .field("puddleIndicators", &HotelRoomCleaningScript::puddleIndicators)
        .field("dirtIndicators", &HotelRoomCleaningScript::dirtIndicators)
        .field("webIndicators", &HotelRoomCleaningScript::webIndicators)
        .field("threadIndicators", &HotelRoomCleaningScript::threadIndicators)
        .field("trashIndicator", &HotelRoomCleaningScript::trashIndicator)
        .field("trashSound", &HotelRoomCleaningScript::trashSound)
        .field("cleaningTaskSound", &HotelRoomCleaningScript::cleaningTaskSound)
        .field("bgTransform", &HotelRoomCleaningScript::bgTransform);
    // PlacingItems is registered by name beside the fields; the string is separate from the C++
    // name and has to be kept in step by hand when the method is renamed.
    t.method("PlacingItems", &HotelRoomCleaningScript::PlacingItems);
}

}  // namespace tidy
