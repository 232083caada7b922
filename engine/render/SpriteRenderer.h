#pragma once
// A textured, tinted quad in its object's XY plane, facing -Z, alpha-blended and sorted
// with the other transparent draws (sortingOrder first, then distance).
//
// Content fields, besides the Renderer's: "sprite" (an image path in the content folder),
// "color", "size", "uvRect", "flipX".
#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace engine {

class SpriteRenderer : public Renderer {
public:
    SpriteRenderer();

    const TexturePtr& sprite() const { return sprite_; }
    void SetSprite(TexturePtr t) { sprite_ = std::move(t); }
    Color color() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    // Size in local units; the default 1 x 1 quad is centred on the object.
    Vector2 size() const { return size_; }
    void SetSize(const Vector2& s) { size_ = s; }
    // Part of the texture shown: offset xy and scale zw in texture coordinates.
    Vector4 uvRect() const { return uvRect_; }
    bool flipX() const { return flipX_; }
    void SetFlipX(bool v) { flipX_ = v; }

    bool GetWorldBounds(Bounds& out) const override;
    void Submit(FrameBuilder& frame) override;
    void Reflect(FieldVisitor& v) override;

private:
    TexturePtr sprite_;
    std::string spritePath_;  // as content last gave it
    Color color_{1, 1, 1, 1};
    Vector2 size_{1, 1};
    Vector4 uvRect_{0, 0, 1, 1};
    bool flipX_ = false;
};

}  // namespace engine
