#include "engine/ui/Canvas.h"

#include <algorithm>
#include <span>

#include "engine/base/FieldVisitor.h"
#include "engine/scene/CameraSystem.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/ui/CanvasRegistry.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

TUBULA_REGISTER_COMPONENT(Canvas)

std::span<const EnumName> EnumNames(RenderMode) {
    static const EnumName names[] = {{0, "ScreenSpaceOverlay"}, {1, "ScreenSpaceCamera"}};
    return names;
}

namespace {

// Parents before children; a fitted size is known before the parent's group places it.
void LayoutChildren(GameObject& go, RectTransform& rt) {
    if (auto* group = go.GetComponent<LayoutGroup>(); group && group->enabled()) group->SetLayout(rt);
    for (const auto& child : go.children()) {
        if (!child->activeSelf()) continue;
        auto* crt = child->GetComponent<RectTransform>();
        // A child without a RectTransform is skipped together with its whole subtree.
        if (!crt) continue;
        if (auto* fitter = child->GetComponent<ContentSizeFitter>(); fitter && fitter->enabled()) fitter->Fit(*crt);
        crt->ApplyLayout(rt.rect());
        LayoutChildren(*child, *crt);
    }
}

}  // namespace

Camera* Canvas::renderCamera() const {
    if (renderMode_ != RenderMode::ScreenSpaceCamera) return nullptr;
    return worldCamera_.Get();
}

bool Canvas::isRootCanvas() const {
    // A disabled canvas above still counts, since only the component's presence is tested.
    for (GameObject* p = gameObject()->parentObject(); p; p = p->parentObject())
        if (p->GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::UpdateLayout() {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    // The canvas covers the screen's safe area (all of it on a screen without a notch).
    SafeAreaInsets in;
    if (const CameraSystem* cameras = CameraSystem::Current()) in = cameras->safeAreaInsets();
    Vector2 safe(static_cast<float>(Camera::pixelWidth()) - in.left - in.right,
                 static_cast<float>(Camera::pixelHeight()) - in.top - in.bottom);
    auto* scaler = GetComponent<CanvasScaler>();
    scaleFactor_ = scaler && scaler->enabled() ? scaler->ScaleFactorFor(safe) : 1.0f;
    if (scaleFactor_ <= 0) scaleFactor_ = 1;
    rt->ApplyAsCanvasRoot(safe / scaleFactor_, scaleFactor_, Vector2(in.left, in.bottom) + safe * 0.5f);
    LayoutChildren(*gameObject(), *rt);
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
    std::vector<Canvas*> roots;
    auto* engine = Engine::TryCurrent();
    if (!engine) return roots;
    for (auto* c : engine->GetSystem<CanvasRegistry>().canvases())
        if (c->isRootCanvas()) roots.push_back(c);
    // The sort must be stable: canvases with equal sortingOrder keep the registry's order of
    // enabling.
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        // Testing renderCamera() rather than the mode puts a camera canvas without a camera among
        // the overlays.
        bool aOverlay = a->renderCamera() == nullptr, bOverlay = b->renderCamera() == nullptr;
        if (aOverlay != bOverlay) return !aOverlay;
        return a->sortingOrder_ < b->sortingOrder_;
    });
    return roots;
}

void Canvas::UpdateAllLayouts() {
    for (auto* c : RootCanvasesInDrawOrder()) c->UpdateLayout();
}

void Canvas::OnEnable() {
    // Remembered so that OnDisable unregisters from this same engine, even if another one is
    // current by then.
    registeredIn_ = &Engine::Current();
    registeredIn_->GetSystem<CanvasRegistry>().Add(this);
}

void Canvas::OnDisable() {
    if (registeredIn_) registeredIn_->GetSystem<CanvasRegistry>().Remove(this);
    registeredIn_ = nullptr;
}

void Canvas::Reflect(FieldVisitor& v) {
    v.Field("renderMode", renderMode_);
    v.Field("worldCamera", worldCamera_);
    v.Field("sortingOrder", sortingOrder_);
    v.Field("planeDistance", planeDistance_);
}

}  // namespace engine::ui
