#pragma once
// The skin catalogue and the ownership flags ("TubeSkin" + name + "Opened" = 1). Entry 0 is
// the fallback for names the catalogue does not hold.
#include <memory>
#include <string>
#include <vector>

#include "engine/data/Asset.h"

class TubeSkin;

class SkinDatabase : public engine::Asset {
public:
    static constexpr const char* Opened = "Opened";
    static constexpr const char* TubeSkin = "TubeSkin";

    // The first skin named exactly `name`, else entry 0 (the first skin that loaded, when
    // entry 0 is broken); the returned skin is marked owned. Null only when no skin loaded
    // (logged).
    std::shared_ptr<::TubeSkin> Get(const std::string& name);
    bool SkinWasOpened(const std::string& name) const;
    void OpenSkin(const std::string& name);
    void CloseSkin(const std::string& name);

    const std::vector<std::shared_ptr<::TubeSkin>>& Data() const { return _data; }
    void SetData(std::vector<std::shared_ptr<::TubeSkin>> data) { _data = std::move(data); }

    static std::string OpenedKey(const std::string& name);

    void Reflect(engine::FieldVisitor& v) override;
    // A skin file that cannot be loaded leaves its entry null; the rest stay wearable.
    bool SkipsBrokenEntries() const override { return true; }

private:
    std::vector<std::shared_ptr<::TubeSkin>> _data;
};
