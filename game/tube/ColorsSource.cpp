/*
 * Loads the shared body colour table by its fixed Path through the current asset database.
 */
#include "game/tube/ColorsSource.h"

#include "engine/data/AssetDatabase.h"
#include "engine/data/AssetRegistry.h"

std::shared_ptr<ColorsSource> ColorsSource::Load() { return engine::AssetDatabase::Current().Load<ColorsSource>(Path); }

TUBULA_REGISTER_ASSET(ColorsSource)
