// The screen size, the camera list and the layer counter belong to one engine.
#include <gtest/gtest.h>

#include "engine/scene/Camera.h"
#include "engine/scene/CameraSystem.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

using namespace engine;

// The static Camera calls act on whichever engine is current. Constructing an Engine makes it
// current, and destroying it hands that role back to the one before, which is why the second
// engine lives in an inner block.
TEST(CameraSystem, EachEngineHasItsOwnScreenCamerasAndLayerCount) {
    Engine first;
    Camera::SetScreenSize(640, 480);
    Camera* firstCamera = GameObject::Create("Eye")->AddComponent<Camera>();
    GameObject::Create("Layered")->SetLayer(5);
    EXPECT_EQ(Camera::main(), firstCamera);
    EXPECT_EQ(first.layerChangeCount(), 1u);
    {
        Engine second;  // current while it lives
        // The 640 set on the first engine must not carry over, so a new engine starts at the
        // reference width.
        EXPECT_EQ(Camera::pixelWidth(), CameraSystem::kReferenceWidth);
        EXPECT_EQ(Camera::main(), nullptr) << "the other engine's camera is not this one's";
        Camera::SetScreenSize(100, 200);
        EXPECT_EQ(Camera::pixelHeight(), 200);
        EXPECT_EQ(second.layerChangeCount(), 0u);
    }
    // The second engine's 100 x 200 ended with it, and the first engine's values are untouched.
    EXPECT_EQ(Camera::pixelWidth(), 640);
    EXPECT_EQ(Camera::pixelHeight(), 480);
    EXPECT_EQ(Camera::main(), firstCamera);
    firstCamera->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

// Declares no Engine on purpose, so each getter has to use its fallback.
TEST(CameraSystem, NoRunningEngineMeansTheReferenceScreenAndNoCamera) {
    EXPECT_EQ(Camera::pixelWidth(), CameraSystem::kReferenceWidth);
    EXPECT_EQ(Camera::pixelHeight(), CameraSystem::kReferenceHeight);
    EXPECT_EQ(Camera::main(), nullptr);
    Camera::SetScreenSize(10, 10);  // nothing to size: ignored
    EXPECT_EQ(Camera::pixelWidth(), CameraSystem::kReferenceWidth);
}
