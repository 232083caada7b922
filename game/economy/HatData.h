#pragma once
// One hat of the catalogue: its unique name (the key of its ownership flag and of the worn
// hat) and the template its instances are made from.
#include <memory>
#include <string>

#include "engine/data/Asset.h"

namespace engine {
class Prefab;
}

class HatData : public engine::Asset {
public:
    const std::string& Name() const { return _name; }
    const std::shared_ptr<engine::Prefab>& Template() const { return _template; }

    // Set-up for code-built catalogues (tests, tools).
    void SetName(std::string name) { _name = std::move(name); }

    void Reflect(engine::FieldVisitor& v) override;

private:
    std::string _name;
    std::shared_ptr<engine::Prefab> _template;
};
