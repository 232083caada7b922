#include <gtest/gtest.h>

#include "engine/base/Exceptions.h"
#include "engine/physics/LayerMask.h"
#include "game/tube/ColorsSource.h"
#include "game/tube/EyesColorsSource.h"
#include "game/tube/LayerMaskExtensions.h"
#include "game/tube/LayersIds.h"
#include "game/tube/SerializedDictionary.h"
#include "game/tube/TubeColorsContainer.h"
#include "game/tube/TubeMovement.h"
#include "game/tube/World.h"
#include "tests/game/support/GameContext.h"

using Corvanta::Utils::LayerMaskExtensions;
using Corvanta::Utils::LayersIds;

TEST(World, AxesAreFixed) {
    EXPECT_EQ(World::Forward(), (engine::Vector3{0, 0, 1}));
    EXPECT_EQ(World::Up(), (engine::Vector3{0, 1, 0}));
    EXPECT_EQ(World::Right(), (engine::Vector3{1, 0, 0}));
}

TEST(LayerMaskExtensions, ContainsTestsTheLayersBit) {
    struct Case {
        int mask, layer;
        bool contains;
    };
    // The expected results take the layer modulo 32: layer 42 becomes 42 - 32 = 10, whose bit is
    // 1024, so it counts as contained. Mask -1 has every bit set, so even the sign bit, layer 31,
    // is found.
    for (const Case& c : {Case{1024, LayersIds::Bridges, true}, Case{1024, LayersIds::Ground, false},
                          Case{64, LayersIds::Tubes, true}, Case{0, 0, false}, Case{-1, 31, true},
                          Case{1 << 7 | 1 << 9, LayersIds::Obstacles, true}, Case{1024, 42, true}}) {
        SCOPED_TRACE(testing::Message() << c.mask << " / " << c.layer);
        EXPECT_EQ(LayerMaskExtensions::Contains(c.mask, c.layer), c.contains);
    }
    EXPECT_EQ(1 << LayersIds::Bridges, 1024);
    EXPECT_EQ(1 << LayersIds::Tubes, 64);
}

TEST(LayersIds, TheGameNamesEachOfItsLayersWhichContentAndMasksFindByName) {
    const std::pair<int, const char*> layers[] = {{LayersIds::Tubes, "Tubes"},
                                                  {LayersIds::Obstacles, "Obstacles"},
                                                  {LayersIds::Interactables, "Interactables"},
                                                  {LayersIds::Ground, "Ground"},
                                                  {LayersIds::Bridges, "Bridges"},
                                                  {LayersIds::InteractablesZone, "InteractablesZone"}};
    for (const auto& [layer, name] : layers) {
        EXPECT_EQ(engine::LayerMask::LayerToName(layer), name);
        EXPECT_EQ(engine::LayerMask::NameToLayer(name), layer);
    }
    EXPECT_EQ(engine::LayerMask::GetMask({"Bridges"}), TubeMovement::BridgesLayerMask);
}

TEST(TubeColorsContainer, MapsByNameAndGivesWhiteOutsideTheEnumeration) {
    TubeColorsContainer c;
    const TubeColors all[] = {TubeColors::Red, TubeColors::Blue, TubeColors::Orange, TubeColors::Green, TubeColors::Violet};
    // Red channels run from 0 to 0.4, so two swapped entries would show up.
    for (int i = 0; i < 5; ++i) c.SetColor(all[i], {0.1f * static_cast<float>(i), 0, 0, 1});
    for (int i = 0; i < 5; ++i) EXPECT_EQ(c.GetColor(all[i]).r, 0.1f * static_cast<float>(i)) << ToString(all[i]);
    EXPECT_EQ(c.GetColor(static_cast<TubeColors>(9)), (engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(ToString(TubeColors::Violet), "Violet");
    EXPECT_EQ(ToString(static_cast<TubeColors>(9)), "9");
}

TEST(SerializedDictionary, RebuildsFromItsListsLaterKeysWinSurplusIgnored) {
    SerializedDictionary<int, std::string> d;
    d.keyData = {1, 2, 1, 3};
    d.valueData = {"a", "b", "c"};
    // Pairs are read by position: (1, a), (2, b), (1, c). The third overwrites the first, and key
    // 3 has no value at its position, so it is dropped.
    d.OnAfterDeserialize();
    EXPECT_EQ(d.size(), 2u);
    EXPECT_EQ(d.at(1), "c");
    EXPECT_EQ(d.at(2), "b");
    EXPECT_EQ(d.count(3), 0u);
    d[5] = "e";
    d.OnBeforeSerialize();
    // Writing back replaces the old lists, so the repeated 1 and the surplus 3 are gone.
    EXPECT_EQ(d.keyData, (std::vector<int>{1, 2, 5}));
    EXPECT_EQ(d.valueData, (std::vector<std::string>{"c", "b", "e"}));
}

TEST(ColorsSource, ContentFillsEveryColourOfBothTables) {
    gametest::GameContext ctx;
    auto body = ColorsSource::Load();
    auto eyes = EyesColorsSource::Load();
    ASSERT_NE(body, nullptr);
    ASSERT_NE(eyes, nullptr);
    for (TubeColors c : {TubeColors::Red, TubeColors::Blue, TubeColors::Orange, TubeColors::Green, TubeColors::Violet}) {
        EXPECT_NO_THROW(body->GetColor(c)) << ToString(c);
        EXPECT_NO_THROW(eyes->GetColor(c)) << ToString(c);
    }
    EXPECT_NE(body->GetColor(TubeColors::Red), body->GetColor(TubeColors::Blue));
}

TEST(ColorsSource, MissingColourNamesTheColourAndTheAsset) {
    struct Case {
        std::unique_ptr<TubeColorsSource> source;
        const char* path;
    };
    Case cases[] = {{std::make_unique<ColorsSource>(), "Resources/ColorSource"},
                    {std::make_unique<EyesColorsSource>(), "Resources/EyesColorSource"}};
    for (auto& c : cases) {
        // With one colour present, the later exception is about the missing key and not about an
        // empty table.
        c.source->Colors()[TubeColors::Red] = {1, 0, 0, 1};
        EXPECT_NO_THROW(c.source->GetColor(TubeColors::Red));
        try {
            c.source->GetColor(TubeColors::Green);
            ADD_FAILURE() << "no exception";
        } catch (const engine::ArgumentException& e) {
            EXPECT_EQ(e.Message(), std::string("Цвет Green не был инициализирован. Инициализируйте его в ") + c.path);
        }
    }
}
