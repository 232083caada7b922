/*
 * Draws a sprite by stretching the frame's shared quad to the sprite's size and submitting it as a
 * single mesh instance. The texture is the sprite if set, otherwise the material's main texture,
 * and the two colours multiply.
 */
#include "engine/render/SpriteRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/FrameBuilder.h"
#include "engine/render/Frustum.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"

namespace engine {

SpriteRenderer::SpriteRenderer() {
    // All sprites start with this one material; material() gives a renderer its own copy before
    // edits.
    static const auto spriteMaterial = [] {
        auto m = std::make_shared<Material>("Sprite");
        m->SetName("Sprites-Default");
        return m;
    }();
    SetSharedMaterial(spriteMaterial);
    SetCastShadows(false);
}

bool SpriteRenderer::GetWorldBounds(Bounds& out) const {
    // The tiny depth keeps the flat quad's box from having zero thickness.
    Bounds local = Bounds::FromCenterExtents(Vector3(0), Vector3(size_ * 0.5f, 0.001f));
    out = TransformBounds(local, transform()->localToWorldMatrix());
    return true;
}

void SpriteRenderer::Submit(FrameBuilder& frame) {
    const Material* m = frame.MaterialOrDefault(sharedMaterial().get());
    InstanceData inst;
    // A negative x scale mirrors the quad about its centre: size (2, 1) flipped scales by (-2, 1,
    // 1).
    inst.model = glm::scale(transform()->localToWorldMatrix(), Vector3(flipX_ ? -size_.x : size_.x, size_.y, 1));
    inst.color = m->color() * color_;
    inst.uvRect = uvRect_;
    const Texture2D* tex = sprite_ ? sprite_.get() : m->mainTexture().get();
    frame.AddMesh(&frame.quad(), m, tex, inst, sortingOrder());
}

void SpriteRenderer::Reflect(FieldVisitor& v) {
    Renderer::Reflect(v);
    const std::string before = spritePath_;
    v.Field("sprite", spritePath_);
    // Reloads only on a changed path, so a texture given to SetSprite survives an unchanged one;
    // an empty path clears the sprite.
    if (spritePath_ != before) sprite_ = TextureCache::Get(spritePath_);
    v.Field("color", color_);
    v.Field("size", size_);
    v.Field("uvRect", uvRect_);
    v.Field("flipX", flipX_);
}

}  // namespace engine

using engine::SpriteRenderer;
TUBULA_REGISTER_COMPONENT(SpriteRenderer)
