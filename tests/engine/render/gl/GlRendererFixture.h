#pragma once
// One offscreen GLES3 context and renderer per test suite, a fresh engine per test, and
// pixel reads counted from the bottom left as screen points are.
#include <gtest/gtest.h>

#include "engine/render/RenderWorld.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/OffscreenContext.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace rendertest {

using namespace engine;

constexpr int W = 320;
constexpr int H = 480;

class GlRendererTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        context_ = engine::gl::OffscreenContext::Create(W, H).release();
        if (context_) {
            renderer_ = new engine::gl::GlRenderer();
            renderer_->Init();
        }
    }
    static void TearDownTestSuite() {
        delete renderer_;
        delete context_;
        renderer_ = nullptr;
        context_ = nullptr;
    }
    void SetUp() override {
        ASSERT_NE(context_, nullptr) << "no offscreen OpenGL ES 3 context (EGL surfaceless)";
        ASSERT_TRUE(renderer_->ready());
        Resize(W, H);
    }
    void Resize(int w, int h) {
        context_->Resize(w, h);
        context_->Bind();
        renderer_->Resize(w, h);
        Camera::SetScreenSize(w, h);
    }
    void Draw(Camera& camera) {
        context_->Bind();
        renderer_->Render(engine_.GetSystem<RenderWorld>(), camera);
        context_->ResolveForRead();
    }
    // Pixel at x, y counted from the bottom left, as screen points are.
    Color Pixel(int x, int y) const {
        unsigned char p[4] = {0, 0, 0, 0};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return Color(p[0], p[1], p[2], p[3]) / 255.0f;
    }
    Camera* MakeCamera(const Vector3& position, const Quaternion& rotation, const Color& background) {
        GameObject* go = GameObject::Create("Camera");
        go->transform()->SetPositionAndRotation(position, rotation);
        auto* cam = go->AddComponent<Camera>();
        cam->SetBackgroundColor(background);
        return cam;
    }

    static inline engine::gl::OffscreenContext* context_ = nullptr;
    static inline engine::gl::GlRenderer* renderer_ = nullptr;
    Engine engine_;
};

// Colours equal in red, green and blue within tolerance.
inline bool Near(const Color& a, const Color& b, float tolerance = 0.03f) {
    return glm::all(glm::lessThanEqual(glm::abs(Vector3(a) - Vector3(b)), Vector3(tolerance)));
}

}  // namespace rendertest
