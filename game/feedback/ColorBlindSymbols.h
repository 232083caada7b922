#pragma once
// Puts a symbol per tube colour (circle, square, triangle, star, diamond) on every tube head
// and on the ring of that tube's exit while the colour-blind switch is on, so tubes and exits
// pair up by shape as well as by colour. Renewed at every level load and whenever the switch
// changes; the symbols belong to the level and go with it.
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "game/tube/TubeColors.h"

class LevelManager;
class ColorSymbol;

class ColorBlindSymbols : public engine::Component {
public:
    static constexpr const char* SymbolObjectName = "ColorSymbol";

    // The sprite of a colour's symbol.
    const std::string& SpriteFor(TubeColors color) const;
    // Every symbol now shown (heads and exits).
    std::vector<ColorSymbol*> Symbols() const;

    // Shows or removes the symbols of the current level as the switch says.
    void Refresh();

    void Awake() override;
    void Reflect(engine::FieldVisitor& v) override;
    void SetUp(LevelManager* levelManager) { _levelManager.Reset(levelManager); }

private:
    void Clear();
    void Add(engine::Transform* parent, const engine::Vector3& worldPosition, TubeColors color, float size);

    engine::Ref<LevelManager> _levelManager;
    // By TubeColors: Red, Blue, Orange, Green, Violet.
    std::vector<std::string> _sprites = {"ui/icons/symbol_circle.png", "ui/icons/symbol_square.png",
                                         "ui/icons/symbol_triangle.png", "ui/icons/symbol_star.png",
                                         "ui/icons/symbol_diamond.png"};
    float _headSize = 0.36f;  // world units; a head is 0.72 across
    float _exitSize = 0.56f;  // fits inside the ring's hole
    // From the head's centre, in the head's own frame: behind the eyes, and far enough
    // towards the camera to clear the rim of the socket a head sits in at the level's start
    // (nearer than that, the symbol showed only once its tube had left the anchor).
    engine::Vector3 _headOffset{0.0f, -0.16f, 0.6f};

    engine::Subscription _levelLoaded, _switchChanged;
    std::vector<engine::Ref<ColorSymbol>> _shown;
};
