/*
 * Renders each camera shown in the draw list into its own target, kept between frames and dropped
 * once no item asks for it.
 */
#include "engine/render/gl/CameraPictures.h"

#include <cmath>
#include <unordered_set>

#include "engine/render/gl/GlRenderer.h"
#include "engine/scene/Camera.h"
#include "engine/ui/UIDrawList.h"

namespace engine::gl {

void CameraPictures::Render(GlRenderer& renderer, RenderWorld& world, const ui::UIDrawList& list) {
    std::unordered_set<const Camera*> drawn;
    for (const ui::UIDrawItem& item : list.items()) {
        const Camera* camera = item.picture;
        // Each camera is drawn once per call, so when several items show it, the first one's size
        // decides the target's.
        if (!camera || !drawn.insert(camera).second) continue;
        auto& target = targets_[camera];
        if (!target) target = std::make_unique<RenderTarget>();
        const int width = int(std::lround(item.rect.width)), height = int(std::lround(item.rect.height));
        // On failure the camera isn't drawn but still counts as asked for, so its entry survives
        // the sweep below.
        if (!target->Resize(width, height)) continue;
        renderer.RenderTo(*target, world, *camera);
    }
    for (auto it = targets_.begin(); it != targets_.end();)
        it = drawn.count(it->first) ? std::next(it) : targets_.erase(it);
}

const RenderTarget* CameraPictures::target(const Camera* camera) const {
    auto it = targets_.find(camera);
    // An entry can exist without being ready, so both cases give null and texture() returns 0.
    return it == targets_.end() || !it->second->ready() ? nullptr : it->second.get();
}

GLuint CameraPictures::texture(const Camera* camera) const {
    const RenderTarget* t = target(camera);
    return t ? t->texture() : 0;
}

}  // namespace engine::gl
