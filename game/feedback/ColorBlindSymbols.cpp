/*
 * Builds one sprite object per tube head and per paired exit, and rebuilds the whole set instead
 * of updating it. A level load and a change of the switch both lead to Refresh, which clears first
 * and adds symbols only if the switch is on and a level is current. _shown refers to what was
 * built, so that Symbols can list it and the next Clear can destroy it.
 */
#include "game/feedback/ColorBlindSymbols.h"

#include <algorithm>

#include "engine/base/FieldVisitor.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/feedback/ColorBlindMode.h"
#include "game/feedback/ColorSymbol.h"
#include "game/tube/Tube.h"
#include "game/tube/TubeExit.h"
#include "game/tube/TubeHead.h"

namespace {
// In front of the ring towards the camera, so the board never hides the symbol.
const engine::Vector3 kTowardsCamera(0.0f, 0.0f, -0.06f);
}  // namespace

// Shows nothing itself: symbols wait for a level load, a switch change or a direct call to
// Refresh.
void ColorBlindSymbols::Awake() {
    if (LevelManager* manager = _levelManager.Get())
        _levelLoaded = manager->OnLevelLoaded.Add([this] { Refresh(); });
    _switchChanged = ColorBlindMode::Changed().Add([this](bool) { Refresh(); });
}

const std::string& ColorBlindSymbols::SpriteFor(TubeColors color) const {
    // Static because a reference to it is returned and has to outlive the call.
    static const std::string none;
    const auto i = static_cast<std::size_t>(color);
    return i < _sprites.size() ? _sprites[i] : none;
}

std::vector<ColorSymbol*> ColorBlindSymbols::Symbols() const {
    std::vector<ColorSymbol*> out;
    for (const auto& s : _shown)
        if (ColorSymbol* symbol = s.Get(); symbol && !symbol->gameObject()->IsDestroyPending()) out.push_back(symbol);
    return out;
}

void ColorBlindSymbols::Refresh() {
    // Comes before the early returns, so switching off or having no level still removes the old
    // symbols.
    Clear();
    if (!ColorBlindMode::Enabled()) return;
    LevelManager* manager = _levelManager.Get();
    Level* level = manager ? manager->CurrentLevel() : nullptr;
    if (!level) return;
    for (Tube* tube : level->Tubes()) {
        if (TubeHead* head = tube->Head()) {
            engine::Transform* t = head->transform();
            // The offset is turned into a world position through the head's transform, so it
            // follows the head's rotation at this moment.
            Add(t, t->TransformPoint(_headOffset), tube->TubeColor(), _headSize);
        }
        TubeExit* exit = nullptr;
        if (level->TryGetExit(tube, exit) && exit) {
            // The symbol centres on the first mesh found at or below the exit; without one, the
            // exit's own position serves.
            auto* ring = exit->GetComponentInChildren<engine::MeshRenderer>();
            const engine::Vector3 centre = ring ? ring->transform()->position() : exit->transform()->position();
            Add(exit->transform(), centre + kTowardsCamera, tube->TubeColor(), _exitSize);
        }
    }
}

void ColorBlindSymbols::Add(engine::Transform* parent, const engine::Vector3& worldPosition, TubeColors color,
                            float size) {
    auto* go = engine::GameObject::Create(SymbolObjectName, parent);
    go->transform()->SetPosition(worldPosition);
    auto* sprite = go->AddComponent<engine::SpriteRenderer>();
    sprite->SetSprite(engine::TextureCache::Get(SpriteFor(color)));
    // Sized in world units whatever the scale of what it sits on.
    const engine::Vector3 parentScale = parent->lossyScale();
    // The parent's scale multiplies the sprite's size, so dividing by it cancels out: 0.56 under a
    // scale of 2 is set as 0.28 and shows as 0.56. The floor of 0.001 keeps a zero scale from
    // dividing by zero.
    sprite->SetSize(engine::Vector2(size / std::max(parentScale.x, 1e-3f), size / std::max(parentScale.y, 1e-3f)));
    auto* symbol = go->AddComponent<ColorSymbol>();
    symbol->SetColor(color);
    _shown.emplace_back(symbol);
}

void ColorBlindSymbols::Clear() {
    for (auto& s : _shown)
        if (ColorSymbol* symbol = s.Get()) engine::Object::Destroy(symbol->gameObject());
    _shown.clear();
}

void ColorBlindSymbols::Reflect(engine::FieldVisitor& v) {
    v.Field("_levelManager", _levelManager);
    v.Field("_sprites", _sprites);
    v.Field("_headSize", _headSize);
    v.Field("_exitSize", _exitSize);
    v.Field("_headOffset", _headOffset);
}

TUBULA_REGISTER_COMPONENT(ColorBlindSymbols)
