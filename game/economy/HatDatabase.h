#pragma once
// The hat catalogue and the ownership flags (name + "Opened" = 1). Entry 0 is the fallback
// for names the catalogue does not hold; the last entry is kept out of the random pick while
// any other hat is still unowned.
#include <memory>
#include <string>
#include <vector>

#include "engine/data/Asset.h"

class HatData;
namespace engine {
class Random;
}

class HatDatabase : public engine::Asset {
public:
    static constexpr const char* Opened = "Opened";

    // The first hat named exactly `name`, else entry 0 (null only for an empty catalogue).
    std::shared_ptr<HatData> Get(const std::string& name) const;
    // A random unowned hat other than the last; once all of those are owned, any hat.
    std::shared_ptr<HatData> GetRandom() const;
    // The first unowned hat other than `hatName` and other than the last, else entry 0.
    std::shared_ptr<HatData> GetNextAfterOrDefault(const std::string& hatName) const;
    bool HatWasOpened(const std::string& name) const;
    void OpenHat(const std::string& name);
    void CloseHat(const std::string& name);

    const std::vector<std::shared_ptr<HatData>>& Data() const { return _data; }
    void SetData(std::vector<std::shared_ptr<HatData>> data) { _data = std::move(data); }
    // The generator of GetRandom (the shared one unless a test sets its own).
    void SetRandom(engine::Random* random) { _random = random; }

    static std::string OpenedKey(const std::string& name);

    void Reflect(engine::FieldVisitor& v) override;
    void OnAfterDeserialize() override;

private:
    std::shared_ptr<HatData> First() const;

    std::vector<std::shared_ptr<HatData>> _data;
    engine::Random* _random = nullptr;
};
