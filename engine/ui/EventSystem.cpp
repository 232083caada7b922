/*
 * Turns queued pointer phases into handler calls on interface objects. Flush feeds events to Down,
 * Move and Up; Down chooses the target and records the press and drag objects in pointers_, while
 * Move and Up work from that record and ignore ids that have none. The record holds Refs because
 * handlers may destroy objects between phases, and Sync copies them into the event data that
 * handlers read. Hit tests lay the canvases out again first, so they follow current positions.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/physics/PhysicsWorld.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"

namespace engine::ui {

namespace {

// Gathers parents before children and earlier siblings first, which is drawing order; RaycastAll
// reads the list backwards to get the topmost first.
void CollectGraphics(GameObject& go, std::vector<Graphic*>& out) {
    for (auto* g : go.GetComponents<Graphic>())
        if (g->isActiveAndEnabled()) out.push_back(g);
    for (const auto& child : go.children())
        if (child->activeSelf()) CollectGraphics(*child, out);
}

}  // namespace

std::vector<Graphic*> EventSystem::RaycastAll(const Vector2& p) {
    std::vector<Graphic*> hits;
    auto canvases = Canvas::RootCanvasesInDrawOrder();
    // The canvases come back to front, so both loops run in reverse and hits ends up topmost
    // first.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        (*it)->UpdateLayout();
        std::vector<Graphic*> graphics;
        CollectGraphics(*(*it)->gameObject(), graphics);
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
            if (!(*g)->raycastTarget()) continue;
            if (!CanvasGroup::CombinedFor((*g)->gameObject()).blocksRaycasts) continue;
            if (!RectMask2D::PassesMasks((*g)->gameObject(), p)) continue;
            if ((*g)->Raycast(p)) hits.push_back(*g);
        }
    }
    return hits;
}

GameObject* EventSystem::RaycastTopmost(const Vector2& p) {
    auto hits = RaycastAll(p);
    return hits.empty() ? nullptr : hits.front()->gameObject();
}

// The result points into the map entry, so it is valid only until that pointer's release erases
// it.
const PointerEventData* EventSystem::pointer(int id) const {
    auto it = pointers_.find(id);
    return it == pointers_.end() ? nullptr : &it->second.data;
}

// Refreshes the raw object pointers from the Refs and clears the used flag left by earlier
// handlers.
void EventSystem::Sync(Pointer& ptr) {
    ptr.data.pointerPress = ptr.press.Get();
    ptr.data.rawPointerPress = ptr.rawPress.Get();
    ptr.data.pointerDrag = ptr.drag.Get();
    ptr.data.used = false;
}

void EventSystem::Flush() {
    if (flushing_) return;  // a handler that feeds input waits for the next flush
    flushing_ = true;
    while (!queue_.empty()) {
        // Copied and popped before dispatch, so handlers may push more events; those are delivered
        // by this same loop.
        Queued q = queue_.front();
        queue_.pop_front();
        switch (q.phase) {
            case PointerPhase::Down: Down(q.id, q.position); break;
            case PointerPhase::Move: Move(q.id, q.position); break;
            case PointerPhase::Up: Up(q.id, q.position); break;
        }
    }
    flushing_ = false;
}

void EventSystem::CancelAll() {
    // Released at once rather than queued, so nothing queued before can re-press first.
    std::vector<std::pair<int, Vector2>> pressed;
    // Ids and positions are gathered first because Up erases from pointers_, which must not happen
    // while iterating over it.
    for (auto& [id, ptr] : pointers_) {
        ptr.data.eligibleForClick = false;  // a cancelled press is no click
        pressed.emplace_back(id, ptr.data.position);
    }
    for (auto& [id, pos] : pressed) Up(id, pos);
}

void EventSystem::Down(int id, const Vector2& p) {
    // The old gesture ends at its last known position, so its handlers get their release before
    // the new press begins.
    if (pointers_.count(id)) Up(id, pointers_[id].data.position);  // a lost release
    Pointer& ptr = pointers_[id];
    ptr.data = PointerEventData{};
    ptr.data.pointerId = id;
    ptr.data.position = ptr.data.pressPosition = p;
    ptr.data.eligibleForClick = true;
    ptr.data.clickTime = Engine::TryCurrent() ? Time::time() : 0;
    GameObject* hit = RaycastTopmost(p);
    if (!hit || hit->GetComponent<ISceneSurface>()) {
        // The interface did not take it: the scene hears it first.
        ++scenePresses_;
        // OnMouseDown handlers may destroy the hit object, so it is read again through a Ref
        // afterwards.
        Ref<GameObject> keep(hit);
        if (auto* physics = Engine::Current().FindSystem<PhysicsWorld>()) physics->SendMouseDown(p);
        hit = keep.Get();
        if (!pointers_.count(id)) return;  // an OnMouseDown handler ended the gesture
    }
    ptr.data.pointerCurrentRaycast = hit;
    ptr.rawPress.Reset(hit);
    // Fixed at press time, so a drag stays with this object when the pointer leaves it. Without a
    // drag handler this is null and Move stops early.
    ptr.drag.Reset(FindHandler<IDragHandler>(hit));
    Sync(ptr);
    GameObject* press = ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(ptr.data); });
    // A component that handles clicks but not presses still becomes the press target, which Up
    // needs for the click.
    if (!press) press = FindHandler<IPointerClickHandler>(hit);
    // The handler may have released or re-pressed this pointer.
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    it->second.press.Reset(press);
    Sync(it->second);
}

void EventSystem::Move(int id, const Vector2& p) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;  // hovering is not tracked
    Pointer& ptr = it->second;
    // Taken before position is overwritten; the delta runs from the previous event, not from the
    // press.
    ptr.data.delta = p - ptr.data.position;
    ptr.data.position = p;
    if (ptr.data.delta == Vector2(0)) return;
    ptr.data.pointerCurrentRaycast = RaycastTopmost(p);
    Sync(ptr);
    GameObject* drag = ptr.drag.Get();
    if (!drag) return;
    if (!ptr.data.dragging) {
        // Measured straight from the press point, not along the path. With the default threshold
        // of 10, a press at (100, 100) waits at (103, 104), a distance of 5, and starts dragging
        // at (106, 108), a distance of 10.
        if (glm::length(p - ptr.data.pressPosition) < dragThreshold_) return;
        ptr.data.dragging = true;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(ptr.data); });
        GameObject* press = ptr.press.Get();
        // When one object handles both press and drag, the press survives, so a release over it
        // can still click after a drag.
        if (press && press != drag) {
            // Dragging something else than what was pressed cancels the press.
            Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(ptr.data); });
            ptr.data.eligibleForClick = false;
            ptr.press.Reset();
        }
        Sync(ptr);
    }
    // Also reached by the move that began the drag, so OnBeginDrag and the first OnDrag share one
    // event.
    Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(ptr.data); });
}

void EventSystem::Up(int id, const Vector2& p) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    // The record leaves the map before any handler runs, so IsPointerPressed is already false in
    // them and a nested release of this id does nothing.
    Pointer ptr = std::move(it->second);
    pointers_.erase(it);
    ptr.data.delta = p - ptr.data.position;
    ptr.data.position = p;
    GameObject* current = RaycastTopmost(p);
    ptr.data.pointerCurrentRaycast = current;
    Sync(ptr);
    GameObject* press = ptr.press.Get();
    if (press) Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(ptr.data); });
    Sync(ptr);
    // The release point is resolved through its ancestors, so pressing a button's label and
    // releasing on its background still clicks the button. A press target without a click handler
    // of its own never matches.
    if (press && ptr.data.eligibleForClick && press == FindHandler<IPointerClickHandler>(current))
        Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(ptr.data); });
    Sync(ptr);
    // A release before the drag threshold was reached has no OnBeginDrag behind it, so no
    // OnEndDrag is sent.
    if (GameObject* drag = ptr.drag.Get(); drag && ptr.data.dragging)
        Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(ptr.data); });
}

}  // namespace engine::ui
