/*
 * The test types describe themselves to a field visitor through Reflect, which passes a name and a
 * reference for each serialized field, so the visitor can work on the member in place. Counters
 * and notes taken during loading are left out of Reflect and thus stay outside the data. Hooks run
 * afterwards record what they found: afterReadCalls counts deserialization callbacks, and Recorder
 * appends lifecycle calls to one list shared by its instances.
 */
#pragma once
// Small serializable types the data tests load: one field of every supported kind, a
// lifecycle recorder and a configuration asset.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/data/Asset.h"
#include "engine/base/FieldVisitor.h"
#include "engine/data/Prefab.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace datatest {

enum class Hue { Red = 0, Blue = 1, Orange = 2 };
// The unnamed Hue argument only selects this overload. The table is static because the returned
// span merely points into it and would dangle over a local array.
inline std::span<const engine::EnumName> EnumNames(Hue) {
    static const engine::EnumName names[] = {{0, "Red"}, {1, "Blue"}, {2, "Orange"}};
    return names;
}
// Has no EnumNames overload here, unlike Hue, so the two enum fields of AllKinds cover both
// situations.
enum class Plain { First, Second, Third };

struct Tint {
    engine::Color _main{1, 1, 1, 1};
    float _alpha = 1;
    std::vector<int> _steps;
    // Not reflected, so a loaded file cannot set it; it changes only through OnAfterDeserialize.
    int afterReadCalls = 0;
    void Reflect(engine::FieldVisitor& v) {
        v.Field("_main", _main);
        v.Field("_alpha", _alpha);
        v.Field("_steps", _steps);
    }
    void OnAfterDeserialize() { ++afterReadCalls; }
};

class Palette : public engine::Asset {
public:
    std::vector<engine::Color> _colors;
    std::string _title = "untitled";
    // A palette can refer to another palette, so loading one asset may require loading a second of
    // the same type.
    std::shared_ptr<Palette> _fallback;
    std::shared_ptr<engine::Prefab> _preview;
    int afterReadCalls = 0;
    void Reflect(engine::FieldVisitor& v) override {
        v.Field("_colors", _colors);
        v.Field("_title", _title);
        v.Field("_fallback", _fallback);
        v.Field("_preview", _preview);
    }
    void OnAfterDeserialize() override { ++afterReadCalls; }
};

class OtherAsset : public engine::Asset {};

class Marker : public engine::Component {
public:
    int _value = 0;
    void Reflect(engine::FieldVisitor& v) override { v.Field("_value", _value); }
};

class AllKinds : public engine::Component {
public:
    // Many of these defaults are not zero, so a field that the data leaves out can be told from
    // one that was cleared: _count stays 3 and _hue stays Blue.
    int _count = 3;
    float _speed = 1.5f;
    bool _flag = false;
    std::string _label = "none";
    Hue _hue = Hue::Blue;
    Plain _plain = Plain::First;
    engine::Vector2 _v2{1, 2};
    engine::Vector3 _v3{1, 2, 3};
    engine::Vector4 _v4{1, 2, 3, 4};
    engine::Color _color{1, 1, 1, 1};
    engine::Quaternion _turn{1, 0, 0, 0};
    std::vector<float> _weights{0.5f};
    Tint _tint;
    std::vector<Tint> _tints;
    engine::Ref<engine::GameObject> _target;
    engine::Ref<engine::Transform> _targetTransform;
    engine::Ref<Marker> _marker;
    std::vector<engine::Ref<Marker>> _markers;
    std::shared_ptr<Palette> _palette;
    std::shared_ptr<engine::Prefab> _spawn;

    void Reflect(engine::FieldVisitor& v) override {
        v.Field("_count", _count);
        v.Field("_speed", _speed);
        v.Field("_flag", _flag);
        v.Field("_label", _label);
        v.Field("_hue", _hue);
        v.Field("_plain", _plain);
        v.Field("_v2", _v2);
        v.Field("_v3", _v3);
        v.Field("_v4", _v4);
        v.Field("_color", _color);
        v.Field("_turn", _turn);
        v.Field("_weights", _weights);
        v.Field("_tint", _tint);
        v.Field("_tints", _tints);
        v.Field("_target", _target);
        v.Field("_targetTransform", _targetTransform);
        v.Field("_marker", _marker);
        v.Field("_markers", _markers);
        v.Field("_palette", _palette);
        v.Field("_spawn", _spawn);
    }
};

// Writes "<hook> <object name>" to a shared log and notes what it saw at Awake.
class Recorder : public engine::Component {
public:
    // The list lives for the whole process and keeps lines from earlier tests until someone clears
    // it, as ContentFixture does in its constructor.
    static std::vector<std::string>& Calls() {
        static std::vector<std::string> calls;
        return calls;
    }
    int _value = 0;
    engine::Ref<Marker> _peer;
    // Minus one means that Awake has not run, since a real child count is never negative; the same
    // start value serves childrenAtAwake.
    int valueAtAwake = -1;
    bool peerAtAwake = false;
    int childrenAtAwake = -1;

    void Reflect(engine::FieldVisitor& v) override {
        v.Field("_value", _value);
        v.Field("_peer", _peer);
    }
    // Copies the state at this moment, so a test can later check that fields and references were
    // filled in before Awake. With _value loaded as 7, valueAtAwake stays 7 even if _value changes
    // afterwards.
    void Awake() override {
        valueAtAwake = _value;
        peerAtAwake = static_cast<bool>(_peer);
        // Counts from the root of the hierarchy, not from this object, so it shows whether the
        // root's children were already attached.
        childrenAtAwake = transform()->root()->childCount();
        Calls().push_back("Awake " + gameObject()->name());
    }
    void OnEnable() override { Calls().push_back("OnEnable " + gameObject()->name()); }
    void Start() override { Calls().push_back("Start " + gameObject()->name()); }
    void OnDestroy() override { Calls().push_back("OnDestroy " + gameObject()->name()); }
};

}  // namespace datatest
