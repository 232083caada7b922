/*
 * Loads the eye colour table the same way as the body colours, but from its own Path.
 */
#include "game/tube/EyesColorsSource.h"

#include "engine/data/AssetDatabase.h"
#include "engine/data/AssetRegistry.h"

std::shared_ptr<EyesColorsSource> EyesColorsSource::Load() {
    return engine::AssetDatabase::Current().Load<EyesColorsSource>(Path);
}

TUBULA_REGISTER_ASSET(EyesColorsSource)
