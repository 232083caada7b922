#include "engine/render/gl/Canvas2D.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "engine/render/gl/GpuCache.h"
#include "engine/render/gl/Shaders.h"

namespace engine::gl {

namespace {
constexpr std::size_t MaxQuads = 16384;
// No clip: a box far beyond any framebuffer.
const Vector4 NoClip{-1e9f, -1e9f, 1e9f, 1e9f};
}

Canvas2D::Canvas2D(GpuCache& cache) : cache_(cache) {}

Canvas2D::~Canvas2D() {
    if (vao_) {
        glDeleteVertexArrays(1, &vao_);
        glDeleteBuffers(1, &vbo_);
        glDeleteBuffers(1, &ibo_);
    }
}

void Canvas2D::Init() {
    program_.Start("Canvas2D", shaders::CanvasVertex, shaders::CanvasFragment);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLsizei stride = sizeof(Vertex);
    auto attrib = [&](GLuint loc, int n, std::size_t off) {
        glEnableVertexAttribArray(loc);
        glVertexAttribPointer(loc, n, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(off));
    };
    attrib(0, 2, offsetof(Vertex, position));
    attrib(1, 2, offsetof(Vertex, uv));
    attrib(2, 4, offsetof(Vertex, color));
    attrib(3, 4, offsetof(Vertex, shape));
    attrib(4, 4, offsetof(Vertex, params));
    attrib(5, 4, offsetof(Vertex, color2));
    attrib(6, 4, offsetof(Vertex, clip));
    attrib(7, 1, offsetof(Vertex, slot));
    // Quads share one index pattern, so the index buffer is written once.
    std::vector<std::uint16_t> idx;
    idx.reserve(MaxQuads * 6);
    for (std::size_t q = 0; q < MaxQuads && q * 4 + 3 < 65536; ++q) {
        auto b = std::uint16_t(q * 4);
        idx.insert(idx.end(), {b, std::uint16_t(b + 1), std::uint16_t(b + 2), b, std::uint16_t(b + 2),
                               std::uint16_t(b + 3)});
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * 2), idx.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
}

void Canvas2D::Begin(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    drawCalls_ = 0;
    vertices_.clear();
    slots_.clear();
    transform_ = glm::mat3(1);
    clip_ = NoClip;
}

void Canvas2D::End() { Flush(); }

void Canvas2D::SetClip(const Rect& rect) {
    // GL counts rows from the bottom.
    const float x0 = std::floor(rect.x), y0 = std::floor(float(height_) - rect.y - rect.height);
    clip_ = Vector4(x0, y0, x0 + std::ceil(rect.width), y0 + std::ceil(rect.height));
}

void Canvas2D::ClearClip() { clip_ = NoClip; }

float Canvas2D::SlotFor(const Texture2D* texture, GLuint picture) {
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].texture == texture && slots_[i].picture == picture) return float(i);
    if (slots_.size() == std::size_t(shaders::CanvasTextureUnits)) Flush();
    slots_.push_back(Slot{texture, picture});
    return float(slots_.size() - 1);
}

void Canvas2D::Quad(const Rect& r, const Vector2& uvTL, const Vector2& uvBR, const Color& color,
                    const Vector4& params, const Color& color2, const Texture2D* texture, GLuint picture) {
    if (vertices_.size() + 4 > MaxQuads * 4) Flush();
    const float slot = SlotFor(texture, picture);
    Vector2 half(r.width * 0.5f, r.height * 0.5f);
    const Vector2 corner[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const Vector2& c : corner) {
        Vector2 p(r.x + c.x * r.width, r.y + c.y * r.height);
        Vector3 t = transform_ * Vector3(p, 1.0f);
        Vertex v;
        v.position = Vector2(t);
        v.uv = Vector2(uvTL.x + (uvBR.x - uvTL.x) * c.x, uvTL.y + (uvBR.y - uvTL.y) * c.y);
        v.color = color;
        v.shape = Vector4(c * Vector2(r.width, r.height) - half, half);
        v.params = params;
        v.color2 = color2;
        v.clip = clip_;
        v.slot = slot;
        vertices_.push_back(v);
    }
}

void Canvas2D::DrawQuad(const Rect& rect, const Color& color, const Texture2D* texture, const Vector4& uvRect) {
    // params.y is the mode: 0 here, 1 for rounded rectangles, 2 for text. A uvRect of (0, 0, 0.5,
    // 0.25) gives the top-left corner (0, 0.25) and the bottom-right (0.5, 0).
    Quad(rect, {uvRect.x, uvRect.y + uvRect.w}, {uvRect.x + uvRect.z, uvRect.y}, color, {0, 0, 0, 0}, color,
         texture);
}

void Canvas2D::DrawRoundedRect(const Rect& rect, float radius, const Color& color, const Texture2D* texture,
                               const Vector4& uvRect) {
    // At most half the shorter side: radius 30 on 100 x 40 becomes 20. Sizes must not be negative,
    // as std::clamp needs its bounds in order.
    float r = std::clamp(radius, 0.0f, std::min(rect.width, rect.height) * 0.5f);
    Quad(rect, {uvRect.x, uvRect.y + uvRect.w}, {uvRect.x + uvRect.z, uvRect.y}, color, {r, 1, 0, 0}, color, texture);
}

void Canvas2D::DrawPicture(const Rect& rect, float radius, const Color& color, GLuint texture) {
    // Quad reads picture 0 as "use the Texture2D", which is null here.
    if (texture == 0) return;
    float r = std::clamp(radius, 0.0f, std::min(rect.width, rect.height) * 0.5f);
    Quad(rect, {0, 1}, {1, 0}, color, {r, 1, 0, 0}, color, nullptr, texture);
}

void Canvas2D::DrawRadialFill(const Rect& rect, float radius, const Color& color, const Texture2D* texture,
                              const Vector4& uvRect, float fillAmount, int origin, bool clockwise) {
    // 0 draws nothing, 1 or more the whole shape. In between, origin 2 gives sweep 3 clockwise and
    // 7 counter-clockwise.
    float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0) return;
    float r = std::clamp(radius, 0.0f, std::min(rect.width, rect.height) * 0.5f);
    // The sweep travels in params.zw: the amount, and 1 + origin (+4 when counter-clockwise);
    // w = 0 is a plain rounded rectangle.
    float sweep = amount >= 1 ? 0.0f : float(1 + (origin & 3) + (clockwise ? 0 : 4));
    Quad(rect, {uvRect.x, uvRect.y + uvRect.w}, {uvRect.x + uvRect.z, uvRect.y}, color, {r, 1, amount, sweep}, color,
         texture);
}

void Canvas2D::DrawText(Font& font, std::string_view text, const Vector2& pos, float size, const Color& color,
                        float outlineWidth, const Color& outlineColor) {
    if (size <= 0) return;
    // Outline width in screen pixels -> distance-field units at this size.
    float atlasPixels = outlineWidth * Font::BakeSize / size;
    // At half of BakeSize a 2 pixel outline spans 4 atlas pixels; with 0.05 per pixel the
    // threshold is 0.2.
    float threshold = outlineWidth > 0 ? std::min(atlasPixels * font.distancePerPixel(), 0.45f) : 0.0f;
    const Texture2D* atlas = font.atlas().get();
    font.Layout(text, pos, size, [&](const GlyphQuad& q) {
        Quad(Rect{q.min.x, q.min.y, q.max.x - q.min.x, q.max.y - q.min.y}, q.uvMin, q.uvMax, color,
             {threshold, 2, 0, 0}, outlineColor, atlas);
    });
}

void Canvas2D::Flush() {
    if (vertices_.empty()) {
        slots_.clear();
        return;
    }
    program_.Use();
    program_.Set("uScreen", Vector2(float(width_), float(height_)));
    static constexpr auto Units = [] {
        std::array<int, shaders::CanvasTextureUnits> units{};
        for (int i = 0; i < shaders::CanvasTextureUnits; ++i) units[std::size_t(i)] = i;
        return units;
    }();
    program_.Set("uTextures", Units.data(), shaders::CanvasTextureUnits);
    // Uploading a texture binds it to the active unit, so every name is known first.
    std::array<GLuint, shaders::CanvasTextureUnits> names{};
    for (std::size_t i = 0; i < slots_.size(); ++i)
        names[i] = slots_[i].picture ? slots_[i].picture : cache_.Texture(slots_[i].texture);
    // Units no quad uses still need a complete texture to sample legally.
    const GLuint unused = names[0];
    for (std::size_t i = 0; i < names.size(); ++i) {
        glActiveTexture(GLenum(GL_TEXTURE0 + i));
        glBindTexture(GL_TEXTURE_2D, i < slots_.size() ? names[i] : unused);
    }
    glActiveTexture(GL_TEXTURE0);
    glViewport(0, 0, width_, height_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, GLsizei(vertices_.size() / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    ++drawCalls_;
    vertices_.clear();
    slots_.clear();
}

}  // namespace engine::gl
