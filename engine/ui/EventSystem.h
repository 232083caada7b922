#pragma once
// The one pointer path. Every host (window, page, headless script, replay) pushes presses,
// moves and releases with screen positions (pixels, origin bottom left) into this queue; it
// keeps every phase, so a press and release between two frames are both delivered, in
// arrival order, in the frame's input phase (or at once by Flush).
//
// A press is offered to the interface first: it goes to the topmost graphic that takes
// touches: canvases from the top sorting order down, and inside a canvas later siblings
// first; graphics under a canvas group that does not block raycasts, or outside a
// RectMask2D above them, are passed over. Handlers are looked up on the hit object and
// then its ancestors. A full-screen canvas (a modal window, an ad) thus takes every press
// below it. Only a press that no element took (nothing hit, or the topmost hit is a scene
// surface, ISceneSurface: the game's touch surface) goes on to the scene: OnMouseDown on the
// collider under the pointer, then the surface's own handlers.
//
// Per pointer: press -> OnPointerDown on the pressed handler; moves while pressed -> once
// the pointer has travelled pixelDragThreshold from the press, OnBeginDrag and then
// OnDrag on every move, always to the drag handler found at the press (if the press and
// drag handlers differ, the press is cancelled with OnPointerUp and no click follows);
// release -> OnPointerUp to the pressed handler, OnPointerClick when the release is over
// that same handler, OnEndDrag to the drag handler, wherever the pointer is.
#include <deque>
#include <map>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerPhase.h"

namespace engine::ui {

class Graphic;

class EventSystem : public EngineSystem {
public:
    // Pointer events reach the interface and the scene before any Update reads them.
    FrameSlot RunsAt() const override { return {FramePhase::Input, 0}; }
    // The current engine's event system.
    static EventSystem& current() { return Engine::Current().GetSystem<EventSystem>(); }

    // Queues one pointer event for the next input phase.
    void Push(PointerPhase phase, int pointerId, const Vector2& screenPosition) {
        queue_.push_back({phase, pointerId, screenPosition});
    }
    void PointerDown(int pointerId, const Vector2& screenPosition) { Push(PointerPhase::Down, pointerId, screenPosition); }
    void PointerMove(int pointerId, const Vector2& screenPosition) { Push(PointerPhase::Move, pointerId, screenPosition); }
    void PointerUp(int pointerId, const Vector2& screenPosition) { Push(PointerPhase::Up, pointerId, screenPosition); }
    // Ends every gesture in progress now: each pressed pointer is released where it last was
    // (handlers get their release and end of drag, never a click). The rest of a cancelled gesture that is
    // still queued, or still coming from a finger held down, is ignored until the next press.
    // A level load and a window losing focus end gestures this way.
    void CancelAll();
    // Presses that went on to the scene (no interface element took them), since creation.
    int scenePressCount() const { return scenePresses_; }
    // Delivers the queued events now.
    void Flush();
    void Input() override { Flush(); }

    // Distance in pixels a pressed pointer must travel before a drag begins.
    float pixelDragThreshold() const { return dragThreshold_; }
    void SetPixelDragThreshold(float px) { dragThreshold_ = px < 0 ? 0 : px; }

    // Graphics under a screen point that take touches, topmost first (layout is refreshed).
    std::vector<Graphic*> RaycastAll(const Vector2& screenPosition);
    // The object of the topmost one, or null.
    GameObject* RaycastTopmost(const Vector2& screenPosition);
    bool IsPointerPressed(int pointerId) const { return pointers_.count(pointerId) != 0; }
    // The record of a pressed pointer, or null.
    const PointerEventData* pointer(int pointerId) const;

    // The object, go or its nearest ancestor, with an enabled component implementing H.
    template <typename H>
    static GameObject* FindHandler(GameObject* go) {
        for (; go; go = go->parentObject())
            for (const auto& c : go->components())
                if (c->IsAlive() && c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return go;
        return nullptr;
    }
    // Calls f on every enabled H component of the handler object found from go; returns it.
    template <typename H, typename F>
    static GameObject* ExecuteHierarchy(GameObject* go, F&& f) {
        GameObject* target = FindHandler<H>(go);
        if (target) Execute<H>(target, f);
        return target;
    }
    template <typename H, typename F>
    static void Execute(GameObject* go, F&& f) {
        if (!go) return;
        std::vector<Ref<Component>> targets;
        for (const auto& c : go->components())
            if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) targets.emplace_back(c.get());
        for (auto& t : targets)
            if (auto* c = t.Get(); c && c->isActiveAndEnabled()) f(*dynamic_cast<H*>(c));
    }

private:
    struct Queued {
        PointerPhase phase;
        int id;
        Vector2 position;
    };
    struct Pointer {
        PointerEventData data;
        Ref<GameObject> press, rawPress, drag;
    };
    void Down(int id, const Vector2& p);
    void Move(int id, const Vector2& p);
    void Up(int id, const Vector2& p);
    static void Sync(Pointer& ptr);

    std::deque<Queued> queue_;
    std::map<int, Pointer> pointers_;
    float dragThreshold_ = 10;
    bool flushing_ = false;
    int scenePresses_ = 0;
};

}  // namespace engine::ui
