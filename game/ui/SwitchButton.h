#pragma once
// A MyButton that stands for a stored on/off switch (sound, vibration, colour symbols): its
// target image shows onImage or offImage as the switch is stored, whenever the button is
// shown (a closed panel's buttons get their first frame late) and after every press.
#include <string>

#include "engine/base/Ref.h"
#include "game/ui/MyButton.h"

class SwitchButton : public MyButton {
public:
    // The stored switch this button shows.
    virtual bool IsOn() const = 0;
    void RefreshImage();

    void OnEnable() override;
    void Start() override;
    void Reflect(engine::FieldVisitor& v) override;
    void SetImages(engine::ui::Image* target, std::string on, std::string off);

private:
    engine::Ref<engine::ui::Image> targetImage;
    std::string onImage;
    std::string offImage;
};
