#pragma once
// A progress value between two bounds, not clamped.
class LevelProgress {
public:
    LevelProgress(float currentValue, float minValue, float maxValue)
        : CurrentValue(currentValue), _minValue(minValue), _maxValue(maxValue) {}

    float CurrentValue;

    float Progress() const { return (CurrentValue - _minValue) / (_maxValue - _minValue); }

private:
    float _minValue;
    float _maxValue;
};
