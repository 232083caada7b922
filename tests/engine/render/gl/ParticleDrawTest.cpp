// Particles reach the screen as soft round dots in their own colour, over whatever is
// behind them: the centre of a dot shows its colour, its quad's corners the background.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/fx/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/engine/render/gl/GlRendererFixture.h"

using namespace engine;
using namespace rendertest;

TEST_F(GlRendererTest, ParticlesDrawAsSoftDotsInTheirColour) {
    struct Case {
        const char* what;
        Color color;
        Color background;
    };
    const Case cases[] = {
        {"gold on lilac", {1.0f, 0.76f, 0.1f, 1}, {0.93f, 0.89f, 0.97f, 1}},
        {"pink on black", {1.0f, 0.24f, 0.5f, 1}, {0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        Camera* camera = MakeCamera({0, 0, -10}, math::Identity, c.background);
        GameObject* fx = GameObject::Create("Confetti");
        auto* ps = fx->AddComponent<ParticleSystem>();
        ps->SetPlayOnAwake(false);
        ps->SetStartSpeed({0, 0});
        ps->SetStartSize({3, 3});
        ps->SetStartLifetime({10, 10});
        ps->SetFadeOut(false);
        ps->SetStartColor(c.color);
        ps->Emit(1);
        ASSERT_EQ(ps->particleCount(), 1);
        Draw(*camera);
        EXPECT_GE(renderer_->stats().drawCalls, 1) << c.what;
        EXPECT_TRUE(Near(Pixel(W / 2, H / 2), c.color, 0.06f)) << c.what;
        // A 3-unit quad 10 units away spans about 87 pixels here; its corner is outside the dot.
        const int corner = int(1.5f / (10 * std::tan(glm::radians(camera->fieldOfView()) * 0.5f)) * H * 0.5f * 0.95f);
        EXPECT_TRUE(Near(Pixel(W / 2 + corner, H / 2 + corner), c.background, 0.02f)) << c.what;
        Object::DestroyImmediate(fx);
        Object::DestroyImmediate(camera->gameObject());
    }
}
