/*
 * Passes the topmost ancestor to DontDestroyOnLoad, so the whole hierarchy around the marker
 * stays.
 */
#include "game/core/DontDestroy.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

void DontDestroy::Awake() { engine::DontDestroyOnLoad(transform()->root()->gameObject()); }

TUBULA_REGISTER_COMPONENT(DontDestroy)
