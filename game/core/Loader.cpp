/*
 * Opens the game scene by its build index when this component starts.
 */
#include "game/core/Loader.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"

void Loader::Start() { engine::Engine::Current().scenes().LoadScene(GameSceneIndex); }

TUBULA_REGISTER_COMPONENT(Loader)
