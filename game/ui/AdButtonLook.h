#pragma once
// A button that needs a ready rewarded video: pressable exactly while one is ready, and
// greyed (never hidden) meanwhile, through a canvas group on the button when it has one.
class MyButton;

class AdButtonLook {
public:
    static constexpr float UnavailableAlpha = 0.45f;

    static void Apply(MyButton* button, bool available);
};
