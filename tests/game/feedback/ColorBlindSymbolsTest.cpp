// The colour-blind symbols on the real game scene: one shape per tube colour on every head
// and on that tube's exit ring, shown and removed with the switch, renewed with each level.
#include "game/feedback/ColorBlindSymbols.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "game/core/LevelContainer.h"
#include "game/feedback/ColorBlindMode.h"
#include "game/feedback/ColorSymbol.h"
#include "game/tube/TubeExit.h"
#include "game/tube/TubeHead.h"
#include "game/tube/TubeMovement.h"
#include "tests/game/feedback/FeedbackScene.h"

namespace {

using feedbacktest::FeedbackScene;

// Adds lookups for symbols and exits to the scene fixture. A test has to call Load before it uses
// them, since they go through the scene's objects and its current level.
class ColorBlindSymbolsTest : public FeedbackScene {
protected:
    ColorBlindSymbols* Symbols() { return ctx.engine.FindObjectOfType<ColorBlindSymbols>(); }
    // The symbol sitting directly on `object`, or null.
    ColorSymbol* SymbolOn(engine::Component* object) {
        // Only a direct child of the object counts, and the first match wins, so a second symbol
        // on the same object would show up only in the tests that count the whole list.
        for (ColorSymbol* s : Symbols()->Symbols())
            if (s->transform()->parent() == object->transform()) return s;
        return nullptr;
    }
    TubeExit* ExitOf(Tube* t) {
        TubeExit* exit = nullptr;
        // Null when the level pairs no exit with this tube.
        return level()->TryGetExit(t, exit) ? exit : nullptr;
    }
};

// Where the catalogue puts a level file (its order follows the difficulty curve).
TEST_F(ColorBlindSymbolsTest, OffByDefaultNoSymbolIsShown) {
    Load(gametest::GameContext::CatalogueIndexOf("levels/Level8.json"));
    EXPECT_FALSE(ColorBlindMode::Enabled());
    EXPECT_TRUE(Symbols()->Symbols().empty());
}

TEST_F(ColorBlindSymbolsTest, WithTheSwitchOnEveryHeadAndItsExitCarryTheSameShapeOfItsColour) {
    // The switch goes on before the level loads here, so the symbols have to come with the level
    // and not from the flip of the switch.
    ColorBlindMode::SetEnabled(true);
    Load(gametest::GameContext::CatalogueIndexOf("levels/Level8.json"));  // four tubes of four colours
    ASSERT_EQ(level()->Tubes().size(), 4u);
    // Two symbols per tube, one on the head and one on the exit: 4 x 2 = 8.
    EXPECT_EQ(Symbols()->Symbols().size(), 8u);
    std::set<std::string> shapes;
    for (Tube* t : level()->Tubes()) {
        SCOPED_TRACE(ToString(t->TubeColor()));
        ColorSymbol* onHead = SymbolOn(t->Head());
        ColorSymbol* onExit = SymbolOn(ExitOf(t));
        ASSERT_TRUE(onHead && onExit);
        EXPECT_EQ(onHead->Color(), t->TubeColor());
        EXPECT_EQ(onExit->Color(), t->TubeColor());
        const auto* headSprite = onHead->GetComponent<engine::SpriteRenderer>();
        const auto* exitSprite = onExit->GetComponent<engine::SpriteRenderer>();
        ASSERT_TRUE(headSprite && headSprite->sprite() && exitSprite);
        EXPECT_EQ(headSprite->sprite(), exitSprite->sprite());
        shapes.insert(Symbols()->SpriteFor(t->TubeColor()));
        // In front of the head, towards the camera.
        EXPECT_LT(onHead->transform()->position().z, t->Head()->transform()->position().z);
    }
    EXPECT_EQ(shapes.size(), 4u);
}

TEST_F(ColorBlindSymbolsTest, EveryColourHasItsOwnShape) {
    Load(0);
    std::set<std::string> sprites;
    // A set keeps equal names once, so two colours sharing a sprite would leave fewer than five
    // entries.
    for (int c = 0; c < 5; ++c) sprites.insert(Symbols()->SpriteFor(static_cast<TubeColors>(c)));
    EXPECT_EQ(sprites.size(), 5u);
    EXPECT_EQ(sprites.count(""), 0u);
}

TEST_F(ColorBlindSymbolsTest, TheSwitchShowsAndRemovesTheSymbolsAtOnce) {
    Load(gametest::GameContext::CatalogueIndexOf("levels/Level4.json"));
    ColorBlindMode::SetEnabled(true);
    // No frame runs between the switch and this check: the symbols must be made inside SetEnabled
    // itself.
    EXPECT_EQ(Symbols()->Symbols().size(), 2 * level()->Tubes().size());
    ColorBlindMode::SetEnabled(false);
    EXPECT_TRUE(Symbols()->Symbols().empty());
    // The list empties at once, while the scene objects are looked for only after a frame has
    // passed.
    ctx.Step();
    EXPECT_EQ(ctx.engine.FindGameObject(ColorBlindSymbols::SymbolObjectName), nullptr);
}

TEST_F(ColorBlindSymbolsTest, ANewLevelGetsSymbolsOfItsOwnAndTheOldOnesGoWithTheOldLevel) {
    ColorBlindMode::SetEnabled(true);
    Load(0);
    Tube* old = tube();
    // The fixture's Load would open the whole scene again. Going through the manager swaps the
    // level under the same running scene.
    manager->LoadLevel(3);
    ctx.Step(2);
    ASSERT_NE(tube(), old);
    EXPECT_EQ(Symbols()->Symbols().size(), 2 * level()->Tubes().size());
    // A symbol left over from the old level would not have the current level above it.
    for (ColorSymbol* s : Symbols()->Symbols())
        EXPECT_EQ(s->GetComponentInParent<Level>(), level());
}

TEST_F(ColorBlindSymbolsTest, AHeadSymbolStaysUprightWhileTheHeadTurns) {
    ColorBlindMode::SetEnabled(true);
    Load(0);
    Tube* t = tube();
    const engine::Quaternion before = t->Head()->transform()->rotation();
    // Steer sideways for a while: the head turns with the path.
    for (int i = 0; i < 40; ++i) {
        t->Movement()->Move(engine::Vector3(0.05f, 0.03f, 0));
        ctx.Step();
    }
    // The dot of two unit quaternions is the cosine of half the angle between them, and its sign
    // carries no meaning. Below 0.999 the head has turned by more than about 5 degrees, so the
    // upright check that follows has something to prove.
    ASSERT_LT(std::abs(glm::dot(before, t->Head()->transform()->rotation())), 0.999f) << "the head did not turn";
    ColorSymbol* s = SymbolOn(t->Head());
    ASSERT_NE(s, nullptr);
    const engine::Quaternion r = s->transform()->rotation();
    // A unit quaternion with |w| = 1 is no rotation at all, in world space, whatever the head
    // above it does.
    EXPECT_NEAR(std::abs(r.w), 1.0f, 1e-4f);
}

}  // namespace
// A head's symbol shows from the level's start: nothing of the level (the anchor's socket
// round a head still in it, above all) lies between it and the camera.
TEST_F(ColorBlindSymbolsTest, EveryHeadsSymbolIsInSightFromTheLevelsStart) {
    ColorBlindMode::SetEnabled(true);
    for (const char* file : {"levels/Level1.json", "levels/Level7.json", "levels/Level8.json", "levels/Tutorial2.json"}) {
        SCOPED_TRACE(file);
        Load(gametest::GameContext::CatalogueIndexOf(file));
        for (Tube* t : level()->Tubes()) {
            ColorSymbol* s = SymbolOn(t->Head());
            ASSERT_TRUE(s);
            const engine::Vector3 p = s->transform()->position();
            for (auto* r : level()->gameObject()->GetComponentsInChildren<engine::Renderer>()) {
                engine::Bounds b;
                if (r->gameObject() == s->gameObject() || !r->enabled() || !r->GetWorldBounds(b)) continue;
                const bool under = p.x > b.min.x && p.x < b.max.x && p.y > b.min.y && p.y < b.max.y;
                EXPECT_TRUE(!under || p.z < b.min.z)
                    << ToString(t->TubeColor()) << " head's symbol at z " << p.z << " is behind " << r->gameObject()->name()
                    << " (nearest z " << b.min.z << ")";
            }
        }
    }
}
