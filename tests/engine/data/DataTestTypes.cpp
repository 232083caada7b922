/*
 * Registers the data test types under their "DataTest." names, next to an Awake that instantiates
 * another object while its own is waking up.
 */
#include "tests/engine/data/DataTestTypes.h"

#include "engine/data/AssetRegistry.h"
#include "engine/data/Instantiate.h"
#include "engine/scene/ComponentRegistry.h"

using datatest::AllKinds;
using datatest::Marker;
using datatest::OtherAsset;
using datatest::Palette;
using datatest::Recorder;
using datatest::Counted;
using datatest::Spawner;

void Spawner::Awake() {
    // With no template set this does nothing; otherwise the template is instantiated with this
    // component's transform as the second argument.
    if (_template) engine::Instantiate(_template, transform());
}

TUBULA_REGISTER_COMPONENT_AS(AllKinds, "DataTest.AllKinds")
TUBULA_REGISTER_COMPONENT_AS(Marker, "DataTest.Marker")
TUBULA_REGISTER_COMPONENT_AS(Recorder, "DataTest.Recorder")
TUBULA_REGISTER_COMPONENT_AS(Counted, "DataTest.Counted")
TUBULA_REGISTER_COMPONENT_AS(Spawner, "DataTest.Spawner")
TUBULA_REGISTER_ASSET_AS(Palette, "DataTest.Palette")
TUBULA_REGISTER_ASSET_AS(OtherAsset, "DataTest.OtherAsset")
