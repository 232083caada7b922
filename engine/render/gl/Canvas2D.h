#pragma once
// The 2D overlay drawn after the 3D pass: textured and tinted quads, rounded panels and
// distance-field text. A draw runs on across textures and clips: each quad carries its
// texture unit and its clip box, and a batch ends only when a seventeenth texture comes.
// Coordinates are pixels of the target with the origin at the top-left and y down.
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/Font.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/ShaderProgram.h"

namespace engine::gl {

class GpuCache;

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
};

class Canvas2D {
public:
    explicit Canvas2D(GpuCache& cache);
    ~Canvas2D();
    Canvas2D(const Canvas2D&) = delete;
    Canvas2D& operator=(const Canvas2D&) = delete;

    // Makes the buffers and starts the program's compilation (see ShaderProgram::Start).
    void Init();
    ShaderProgram& program() { return program_; }
    // Starts a pass over a target of width x height pixels (blending on, no depth).
    void Begin(int width, int height);
    // Flushes what is left; call once after the last draw of the pass.
    void End();

    // uvRect is (x, y, width, height) in texture coordinates, y up: the rectangle's top edge
    // shows v = y + height. A null texture draws flat colour.
    void DrawQuad(const Rect& rect, const Color& color, const Texture2D* texture = nullptr,
                  const Vector4& uvRect = {0, 0, 1, 1});
    void DrawRoundedRect(const Rect& rect, float radius, const Color& color, const Texture2D* texture = nullptr,
                         const Vector4& uvRect = {0, 0, 1, 1});
    // A rounded rectangle of which only fillAmount (0..1) of a sweep about its centre shows,
    // starting at origin (0 bottom, 1 right, 2 top, 3 left), clockwise as seen or not.
    void DrawRadialFill(const Rect& rect, float radius, const Color& color, const Texture2D* texture,
                        const Vector4& uvRect, float fillAmount, int origin, bool clockwise);
    // A GL texture made elsewhere (a camera's picture, origin bottom left) over the whole
    // rect, with rounded corners when radius > 0; texture 0 draws nothing.
    void DrawPicture(const Rect& rect, float radius, const Color& color, GLuint texture);
    // pos is the top-left of the first line; size is the font size in pixels. An outline
    // of outlineWidth pixels in outlineColor surrounds the glyphs when outlineWidth > 0.
    void DrawText(Font& font, std::string_view text, const Vector2& pos, float size, const Color& color,
                  float outlineWidth = 0, const Color& outlineColor = {0, 0, 0, 1});

    // Applied to every vertex drawn afterwards (pixels to pixels), for scaled or rotated UI.
    void SetTransform(const glm::mat3& m) { transform_ = m; }
    void ResetTransform() { transform_ = glm::mat3(1); }
    // Draws only inside rect (in target pixels, not transformed) until ClearClip: the pixels a
    // scissor box of floor(x), floor(y) and ceil(width) x ceil(height) would keep.
    void SetClip(const Rect& rect);
    void ClearClip();

    int drawCalls() const { return drawCalls_; }

private:
    struct Vertex {
        Vector2 position;
        Vector2 uv;
        Color color;
        Vector4 shape;   // local position from the centre, half size
        Vector4 params;  // radius or outline threshold, mode
        Color color2;
        Vector4 clip;  // x0, y0, x1, y1 in framebuffer pixels, rows from the bottom
        float slot;    // texture unit
    };
    // The textures of the batch being built, by unit: a texture of ours or a GL one.
    struct Slot {
        const Texture2D* texture;
        GLuint picture;
    };
    float SlotFor(const Texture2D* texture, GLuint picture);
    void Quad(const Rect& r, const Vector2& uvTopLeft, const Vector2& uvBottomRight, const Color& color,
              const Vector4& params, const Color& color2, const Texture2D* texture, GLuint picture = 0);
    void Flush();

    GpuCache& cache_;
    ShaderProgram program_;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<Slot> slots_;
    glm::mat3 transform_{1};
    int width_ = 1, height_ = 1;
    int drawCalls_ = 0;
    Vector4 clip_;
};

}  // namespace engine::gl
