/*
 * Turns controller JSON into a checked AnimatorController whose names are resolved to indices.
 * LoadFile reads and parses the text and hands it to Parse, which fills the fields through the
 * Reflect methods and then runs OnAfterDeserialize. That pass checks parameters, clips and states
 * before transitions, since CheckTransition looks up states and parameters by name. Mistakes found
 * there leave through Fail as a ContentError, which LoadFile turns into a log line and null while
 * Parse lets it through.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/anim/StateMachineBehaviour.h"

#include <cmath>
#include <fstream>
#include <set>
#include <span>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/data/AssetRegistry.h"
#include "engine/data/ContentError.h"
#include "engine/base/FieldVisitor.h"
#include "engine/data/JsonFieldReader.h"

namespace engine::anim {

TUBULA_REGISTER_ASSET(AnimatorController)

std::span<const EnumName> EnumNames(AnimatorParameterType) {
    // The numbers repeat the enumerators' order in the header, so a change of order there has to
    // be made here too. The array is static because the returned span does not own it.
    static const EnumName names[] = {{0, "Float"}, {1, "Int"}, {2, "Bool"}, {3, "Trigger"}};
    return names;
}
std::span<const EnumName> EnumNames(ConditionMode) {
    static const EnumName names[] = {{0, "If"}, {1, "IfNot"}, {2, "Greater"}, {3, "Less"}, {4, "Equals"}, {5, "NotEqual"}};
    return names;
}

void AnimatorParameter::Reflect(FieldVisitor& v) {
    v.Field("name", name);
    v.Field("type", type);
    v.Field("defaultFloat", defaultFloat);
    v.Field("defaultInt", defaultInt);
    v.Field("defaultBool", defaultBool);
}

void AnimatorCondition::Reflect(FieldVisitor& v) {
    v.Field("parameter", parameter);
    v.Field("mode", mode);
    v.Field("threshold", threshold);
}

// toIndex is left out because it is derived: CheckTransition fills it from "to" after the fields
// are read.
void AnimatorTransition::Reflect(FieldVisitor& v) {
    v.Field("to", to);
    v.Field("hasExitTime", hasExitTime);
    v.Field("exitTime", exitTime);
    v.Field("offset", offset);
    v.Field("duration", duration);
    v.Field("canTransitionToSelf", canTransitionToSelf);
    v.Field("conditions", conditions);
}

void AnimatorState::Reflect(FieldVisitor& v) {
    v.Field("name", name);
    v.Field("clip", clip);
    v.Field("speed", speed);
    v.Field("transitions", transitions);
    v.Field("behaviours", behaviours);
}

void AnimatorController::Reflect(FieldVisitor& v) {
    v.Field("parameters", parameters);
    v.Field("defaultState", defaultState);
    v.Field("states", states);
    v.Field("anyStateTransitions", anyStateTransitions);
    v.Field("clips", clips);
}

std::shared_ptr<AnimatorController> AnimatorController::Parse(const nlohmann::json& json, const std::string& file) {
    if (!json.is_object()) throw ContentError(file, "", "", "expected an object");
    // The type key may be missing; only a present but different value is refused.
    if (auto t = json.find("type"); t != json.end() && *t != "AnimatorController")
        throw ContentError(file, "", "type", "expected \"AnimatorController\", got " + t->dump());
    auto controller = std::make_shared<AnimatorController>();
    // Set before OnAfterDeserialize runs, so that Fail can name the file while the asset path is
    // still empty.
    controller->sourceFile_ = file;
    JsonFieldReader::Context context{file, "", nullptr, nullptr};
    JsonFieldReader::Read(json, context, "AnimatorController", {"type"},
                          [&](FieldVisitor& v) { controller->Reflect(v); });
    controller->OnAfterDeserialize();
    return controller;
}

std::shared_ptr<AnimatorController> AnimatorController::LoadFile(const std::string& path) {
    try {
        std::ifstream in(path);
        if (!in) throw ContentError(path, "", "", "cannot open the file");
        std::stringstream text;
        text << in.rdbuf();
        nlohmann::json json;
        try {
            json = nlohmann::json::parse(text.str());
        } catch (const nlohmann::json::parse_error& e) {
            // Rethrown as a ContentError so that the outer handler, which catches only that type,
            // also logs bad syntax and returns null.
            throw ContentError(path, "", "", std::string("JSON syntax error: ") + e.what());
        }
        return Parse(json, path);
    } catch (const ContentError& e) {
        LogError(e.what());
        return nullptr;
    }
}

// Prefers the asset path and falls back to the file name given to Parse. Since it throws, a load
// stops at the first mistake.
void AnimatorController::Fail(const std::string& field, const std::string& problem) const {
    throw ContentError(assetPath().empty() ? sourceFile_ : assetPath(), "", "AnimatorController." + field, problem);
}

// Exact, case-sensitive linear search. OnAfterDeserialize refuses duplicate names, so in a checked
// controller the first match is the only one.
int AnimatorController::FindState(const std::string& name) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(const std::string& name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

// Null means either an index outside the states, such as -1, or a state without a clip. The
// pointer leads into the clips vector, so it must not be kept across a change to that vector.
const AnimationClip* AnimatorController::ClipOf(int stateIndex) const {
    if (stateIndex < 0 || stateIndex >= static_cast<int>(states.size())) return nullptr;
    int c = states[static_cast<std::size_t>(stateIndex)].clipIndex;
    return c < 0 ? nullptr : &clips[static_cast<std::size_t>(c)];
}

// Resolves the target state and each condition's parameter to indices, and throws if the
// transition could not be evaluated. The field argument is the path of this transition in the
// content, extended here to name the exact faulty part.
void AnimatorController::CheckTransition(AnimatorTransition& t, const std::string& field) {
    t.toIndex = FindState(t.to);
    if (t.toIndex < 0) Fail(field + ".to", "unknown state \"" + t.to + "\"");
    if (!t.hasExitTime && t.conditions.empty()) Fail(field, "a transition needs conditions or an exit time");
    // Written as a negated comparison so that NaN fails as well. Values above 1 pass, since
    // normalized time keeps growing after the clip's end.
    if (t.hasExitTime && !(t.exitTime >= 0)) Fail(field + ".exitTime", "must be 0 or more");
    if (!(t.duration >= 0) || !std::isfinite(t.duration)) Fail(field + ".duration", "must be 0 or more seconds");
    for (std::size_t c = 0; c < t.conditions.size(); ++c) {
        auto& cond = t.conditions[c];
        std::string cf = field + ".conditions[" + std::to_string(c) + "]";
        cond.parameterIndex = FindParameter(cond.parameter);
        if (cond.parameterIndex < 0) Fail(cf + ".parameter", "unknown parameter \"" + cond.parameter + "\"");
        auto type = parameters[static_cast<std::size_t>(cond.parameterIndex)].type;
        bool flag = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
        bool flagMode = cond.mode == ConditionMode::If || cond.mode == ConditionMode::IfNot;
        bool equality = cond.mode == ConditionMode::Equals || cond.mode == ConditionMode::NotEqual;
        // Bool and Trigger take only If and IfNot; numbers take only the other modes, with Equals
        // and NotEqual kept for Int. For a Float with Equals, flag and flagMode are both false,
        // but the equality part refuses it; a Float with Greater passes.
        if (flag != flagMode || (equality && type != AnimatorParameterType::Int))
            Fail(cf + ".mode", "mode does not suit the type of parameter \"" + cond.parameter + "\"");
    }
}

// Clips are checked before states because a state's clip name is turned into an index into them.
void AnimatorController::OnAfterDeserialize() {
    std::set<std::string> seen;
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        std::string f = "parameters[" + std::to_string(i) + "].name";
        if (parameters[i].name.empty()) Fail(f, "a parameter needs a name");
        if (!seen.insert(parameters[i].name).second) Fail(f, "parameter \"" + parameters[i].name + "\" is defined twice");
    }
    // Cleared between groups, so a clip or state may share its name with a parameter; names must
    // be unique only within their own group.
    seen.clear();
    for (std::size_t i = 0; i < clips.size(); ++i) {
        auto& clip = clips[i];
        std::string f = "clips[" + std::to_string(i) + "]";
        if (clip.name.empty()) Fail(f + ".name", "a clip needs a name");
        if (!seen.insert(clip.name).second) Fail(f + ".name", "clip \"" + clip.name + "\" is defined twice");
        // Normalized time is measured against the clip's length, so zero cannot be allowed; the
        // negated test also stops NaN.
        if (!(clip.length > 0) || !std::isfinite(clip.length)) Fail(f + ".length", "must be more than 0");
        for (std::size_t k = 0; k < clip.curves.size(); ++k) {
            auto& curve = clip.curves[k];
            std::string cf = f + ".curves[" + std::to_string(k) + "]";
            auto property = AnimatedPropertyFromName(curve.property);
            if (!property)
                Fail(cf + ".property", "unknown property \"" + curve.property + "\" (known: " + AnimatedPropertyNames() + ")");
            curve.target = *property;
            auto ease = EaseFromName(curve.ease);
            if (!ease) Fail(cf + ".ease", "unknown ease \"" + curve.ease + "\"");
            curve.easing = *ease;
            if (curve.keys.empty()) Fail(cf + ".keys", "a curve needs at least one key");
            // Every key must carry as many numbers as the property has components, so alpha takes
            // one, as in [0.4].
            const std::size_t n = static_cast<std::size_t>(ComponentCount(curve.target));
            for (std::size_t j = 0; j < curve.keys.size(); ++j) {
                std::string kf = cf + ".keys[" + std::to_string(j) + "]";
                if (curve.keys[j].value.size() != n)
                    Fail(kf + ".value", "\"" + curve.property + "\" needs " + std::to_string(n) + " numbers, got " +
                                            std::to_string(curve.keys[j].value.size()));
                // Equal times are accepted; only a step backwards fails.
                if (j > 0 && curve.keys[j].time < curve.keys[j - 1].time) Fail(kf + ".time", "keys must be in time order");
            }
        }
        for (std::size_t e = 0; e < clip.events.size(); ++e) {
            std::string ef = f + ".events[" + std::to_string(e) + "]";
            if (clip.events[e].function.empty()) Fail(ef + ".function", "an event needs a function name");
            // Both ends count as inside: an event at 0 or exactly at the clip's length is valid.
            if (clip.events[e].time < 0 || clip.events[e].time > clip.length) Fail(ef + ".time", "must lie within the clip");
        }
    }
    // Also keeps the fallback default index of 0 valid further down.
    if (states.empty()) Fail("states", "a state machine needs at least one state");
    seen.clear();
    for (std::size_t i = 0; i < states.size(); ++i) {
        auto& s = states[i];
        std::string f = "states[" + std::to_string(i) + "]";
        if (s.name.empty()) Fail(f + ".name", "a state needs a name");
        if (!seen.insert(s.name).second) Fail(f + ".name", "state \"" + s.name + "\" is defined twice");
        // Reset first so that a repeated run cannot keep an old index; a state with no clip name
        // stays at -1.
        s.clipIndex = -1;
        if (!s.clip.empty()) {
            for (std::size_t c = 0; c < clips.size(); ++c)
                if (clips[c].name == s.clip) s.clipIndex = static_cast<int>(c);
            if (s.clipIndex < 0) Fail(f + ".clip", "unknown clip \"" + s.clip + "\"");
        }
        // Zero and negative speeds pass.
        if (!std::isfinite(s.speed)) Fail(f + ".speed", "must be a finite number");
        // Behaviours must already be registered when a controller loads, or it is refused here.
        for (std::size_t b = 0; b < s.behaviours.size(); ++b)
            if (!StateMachineBehaviourRegistry::Has(s.behaviours[b]))
                Fail(f + ".behaviours[" + std::to_string(b) + "]", "unknown state behaviour \"" + s.behaviours[b] + "\"");
    }
    // Runs after state names are known to be unique, so each target name leads to one state.
    for (std::size_t i = 0; i < states.size(); ++i)
        for (std::size_t t = 0; t < states[i].transitions.size(); ++t)
            CheckTransition(states[i].transitions[t], "states[" + std::to_string(i) + "].transitions[" + std::to_string(t) + "]");
    for (std::size_t t = 0; t < anyStateTransitions.size(); ++t) {
        // Stricter than CheckTransition, which would accept an exit time alone.
        if (anyStateTransitions[t].conditions.empty())
            Fail("anyStateTransitions[" + std::to_string(t) + "]", "a transition from any state needs conditions");
        CheckTransition(anyStateTransitions[t], "anyStateTransitions[" + std::to_string(t) + "]");
    }
    // An empty name selects the first state.
    defaultIndex_ = defaultState.empty() ? 0 : FindState(defaultState);
    if (defaultIndex_ < 0) Fail("defaultState", "unknown state \"" + defaultState + "\"");
}

}  // namespace engine::anim
