#pragma once
// A small scene in the game's look for the renderer's tests: pastel ground, darker rounded
// walls, two bent tubes of skinned segments, a gold coin, an exit ring, a confetti burst,
// under a camera that looks along +Z with a slight tilt.
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {
class Camera;
class ParticleSystem;
class GameObject;
class Transform;
}  // namespace engine

namespace toyscene {

struct ToyScene {
    engine::Camera* camera = nullptr;
    engine::GameObject* ground = nullptr;
    engine::GameObject* coin = nullptr;
    std::vector<engine::GameObject*> tubeSegments;
    engine::Vector3 tubeHeadPosition{0};
    engine::ParticleSystem* confetti = nullptr;
};

// Builds the scene in the current engine.
ToyScene Build();

engine::GameObject* AddMesh(const char* name, const engine::MeshPtr& mesh, const engine::MaterialPtr& material,
                            const engine::Vector3& position, const engine::Quaternion& rotation = {1, 0, 0, 0});

// A chain of skinned segments along points (world), each segment one step of the chain.
std::vector<engine::GameObject*> AddTube(const std::vector<engine::Vector3>& points, float radius,
                                         const engine::MaterialPtr& material);

}  // namespace toyscene
