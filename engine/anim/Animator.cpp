/*
 * Runs a state machine over a controller's clips and writes the sampled pose to the objects below
 * the animator. Each Step advances the state's time, fires the clip events it passed, follows
 * transitions that hold, and applies the pose last. Switching goes through Leave, StartBlend and
 * Enter, so a fade starts from the pose the objects have at that moment. Handlers and behaviours
 * called on the way may play another state or change the controller, so the code compares current_
 * and controller_ after calling them and stops if they moved on.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimatedPropertyRegistry.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/base/Log.h"
#include "engine/base/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine::anim {

TUBULA_REGISTER_COMPONENT(Animator)

namespace {
// Several transitions may follow one another in one step; the limit ends the step when states lead
// round to each other with conditions that stay true.
constexpr int kMaxTransitionsPerStep = 8;

const char* TypeName(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Float: return "float";
        case AnimatorParameterType::Int: return "int";
        case AnimatorParameterType::Bool: return "bool";
        case AnimatorParameterType::Trigger: return "trigger";
    }
    return "?";
}
}  // namespace

int Animator::StringToHash(std::string_view name) {
    std::uint32_t h = 2166136261u;  // FNV-1a
    for (char c : name) {
        // The cast keeps bytes above 127 from being sign-extended, so the hash does not depend on
        // whether char is signed.
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

void Animator::SetController(std::shared_ptr<AnimatorController> c) {
    // The machine restarts even if the same controller is set again: parameters return to their
    // defaults and the current state is dropped.
    controller_ = std::move(c);
    ResetMachine();
}

// Catches a controller that arrived without SetController, as through the field in Reflect. It is
// called before parameters or states are used, so values_ and behaviours_ fit the controller in
// place.
void Animator::EnsureBound() {
    if (bound_ != controller_.get()) ResetMachine();
}

void Animator::ResetMachine() {
    bound_ = controller_.get();
    values_.clear();
    bindings_.clear();
    // -1 means no state yet; the next Step enters the default one.
    current_ = -1;
    time_ = 0;
    blend_ = Blend{};
    behaviours_.clear();
    if (!controller_) return;
    for (const auto& state : controller_->states) {
        // Each state gets a list, even an empty one, because behaviours_ is indexed by state
        // number.
        auto& list = behaviours_.emplace_back();
        for (const auto& name : state.behaviours)
            if (auto b = StateMachineBehaviourRegistry::Create(name)) list.push_back(std::move(b));
    }
    // values_ keeps the controller's parameter order, since conditions refer to parameters by
    // index; the hash serves calls from outside.
    for (const auto& p : controller_->parameters) {
        Value v{p.type, StringToHash(p.name)};
        v.f = p.defaultFloat;
        v.i = p.defaultInt;
        // A trigger starts unset whatever its default says; only a Bool takes defaultBool.
        v.b = p.type == AnimatorParameterType::Bool && p.defaultBool;
        values_.push_back(v);
    }
}

// Shared by all setters and getters. An unknown parameter or a wrong type logs a warning and
// returns null, so a setter then does nothing and a getter gives false or 0. With no controller at
// all it stays quiet.
Animator::Value* Animator::Find(int id, AnimatorParameterType type, const char* what) {
    EnsureBound();
    for (auto& v : values_) {
        if (v.hash != id) continue;
        if (v.type == type) return &v;
        LogWarning("Animator on '", gameObject()->name(), "': ", what, " on a ", TypeName(v.type), " parameter");
        return nullptr;
    }
    if (controller_) LogWarning("Animator on '", gameObject()->name(), "': ", what, ": parameter does not exist");
    return nullptr;
}

const Animator::Value* Animator::Find(int id, AnimatorParameterType type, const char* what) const {
    // Even a read may bind the controller and reset the machine, which is why the const version
    // casts and shares the code.
    return const_cast<Animator*>(this)->Find(id, type, what);
}

void Animator::SetTrigger(int id) {
    // Stays set across steps until a transition that tests it is taken, ResetTrigger clears it or
    // the machine resets.
    if (auto* v = Find(id, AnimatorParameterType::Trigger, "SetTrigger")) v->b = true;
}
void Animator::ResetTrigger(int id) {
    if (auto* v = Find(id, AnimatorParameterType::Trigger, "ResetTrigger")) v->b = false;
}
void Animator::SetBool(int id, bool b) {
    if (auto* v = Find(id, AnimatorParameterType::Bool, "SetBool")) v->b = b;
}
bool Animator::GetBool(int id) const {
    auto* v = Find(id, AnimatorParameterType::Bool, "GetBool");
    return v && v->b;
}
void Animator::SetInteger(int id, int i) {
    if (auto* v = Find(id, AnimatorParameterType::Int, "SetInteger")) v->i = i;
}
int Animator::GetInteger(int id) const {
    auto* v = Find(id, AnimatorParameterType::Int, "GetInteger");
    return v ? v->i : 0;
}
void Animator::SetFloat(int id, float f) {
    if (auto* v = Find(id, AnimatorParameterType::Float, "SetFloat")) v->f = f;
}
float Animator::GetFloat(int id) const {
    auto* v = Find(id, AnimatorParameterType::Float, "GetFloat");
    return v ? v->f : 0;
}
bool Animator::IsTriggerSet(std::string_view name) const {
    auto* v = Find(StringToHash(name), AnimatorParameterType::Trigger, "IsTriggerSet");
    return v && v->b;
}

std::string Animator::currentStateName() const {
    // current_ is an index into the bound controller's states, so it means nothing once another
    // controller is in place and not yet bound.
    if (!controller_ || bound_ != controller_.get() || current_ < 0) return "";
    return controller_->states[static_cast<std::size_t>(current_)].name;
}

float Animator::StateLength() const {
    const AnimationClip* clip = controller_ ? controller_->ClipOf(current_) : nullptr;
    // A state without a clip counts as one second long, so its normalised time equals its time in
    // seconds.
    return clip ? clip->length : 1.0f;
}

// Not wrapped: 5 seconds into a looping clip of length 2 gives 2.5.
float Animator::normalizedTime() const { return current_ < 0 ? 0 : time_ / StateLength(); }

void Animator::Play(const std::string& stateName, float normalizedTime) {
    EnsureBound();
    if (!controller_) return;
    int s = controller_->FindState(stateName);
    if (s < 0) {
        LogWarning("Animator on '", gameObject()->name(), "': Play: no state \"", stateName, "\"");
        return;
    }
    // Naming the state already playing leaves it and enters it again, so Play also serves as a
    // restart.
    if (current_ >= 0) Leave();
    // Play cuts straight to the state, so a fade still under way is dropped.
    blend_.state = -1;
    Enter(s, normalizedTime);
}

void Animator::Enter(int state, float normalizedTime) {
    current_ = state;
    // current_ has to be set first, as StateLength looks up its clip. A normalised time of 0.5 in
    // a clip of length 2 starts at 1 second; negative values start at 0.
    time_ = std::max(0.0f, normalizedTime) * StateLength();
    const std::string name = currentStateName();
    entered_[name].Raise();
    // A handler may have played another state or removed the controller; going on would run this
    // state's behaviours for a machine that has left it.
    if (current_ != state || !controller_) return;
    for (auto& b : behaviours_[static_cast<std::size_t>(state)]) {
        b->OnStateEnter(*this);
        if (current_ != state || !controller_) return;  // the behaviour moved the machine on
    }
    // Includes the starting moment itself, so an event at time 0 fires on entry. Step later passes
    // false, which keeps it from firing twice.
    FireEvents(time_, time_, true);
}

void Animator::Leave() {
    const int state = current_;
    exited_[currentStateName()].Raise();
    if (current_ != state || !controller_) return;
    // current_ still names the state being left while these run; Enter changes it afterwards.
    for (auto& b : behaviours_[static_cast<std::size_t>(state)]) b->OnStateExit(*this);
}

void Animator::StartBlend(int state, float duration) {
    blend_ = Blend{};
    const AnimationClip* clip = controller_->ClipOf(state);
    // Without a clip there is nothing to fade to, and a zero, negative or NaN duration means a
    // cut. blend_ was cleared above, so an older fade ends either way.
    if (!clip || !(duration > 0)) return;
    blend_.state = state;
    blend_.duration = duration;
    const int clipIndex = controller_->states[static_cast<std::size_t>(state)].clipIndex;
    const std::size_t n = clip->curves.size();
    // These three lists run parallel to the new clip's curves. Properties that only the old clip
    // moved are not recorded and keep the value they had.
    blend_.has.assign(n, false);
    blend_.from.assign(n, Vector4(0));
    blend_.fromRotation.assign(n, Quaternion(1, 0, 0, 0));
    for (std::size_t k = 0; k < n; ++k) {
        GameObject* go = Resolve(clipIndex, static_cast<int>(k));
        if (!go) continue;
        Transform* tr = go->transform();
        Vector4& from = blend_.from[k];
        bool has = true;
        switch (clip->curves[k].target) {
            case AnimatedProperty::Position: from = Vector4(tr->localPosition(), 0); break;
            case AnimatedProperty::Scale: from = Vector4(tr->localScale(), 0); break;
            // Kept as a quaternion so ApplyPose can turn along the shortest arc instead of mixing
            // Euler angles.
            case AnimatedProperty::Rotation: blend_.fromRotation[k] = tr->localRotation(); break;
            case AnimatedProperty::AnchoredPosition:
            case AnimatedProperty::SizeDelta:
            case AnimatedProperty::Alpha:
            case AnimatedProperty::Color:
            case AnimatedProperty::FillAmount: {
                PropertyReader read = AnimatedPropertyRegistry::FindReader(clip->curves[k].target);
                // Without a reader, or when the object has nothing to read, the property takes the
                // new clip's value at once.
                has = read && read(*go, from);
                break;
            }
            case AnimatedProperty::Active: has = false; break;  // an on/off switch does not blend
        }
        blend_.has[k] = has;
    }
}

bool Animator::Holds(const AnimatorTransition& t, bool) const {
    // The time is not wrapped, so once an exit time of 0.75 is reached it stays reached, in later
    // loops as well.
    if (t.hasExitTime && normalizedTime() < t.exitTime) return false;
    // All conditions must hold. With none, the exit time alone decides, and with neither the
    // transition is taken at once.
    for (const auto& c : t.conditions) {
        if (c.parameterIndex < 0 || c.parameterIndex >= static_cast<int>(values_.size())) return false;
        const Value& v = values_[static_cast<std::size_t>(c.parameterIndex)];
        float n = v.type == AnimatorParameterType::Int ? static_cast<float>(v.i) : v.f;
        bool ok = false;
        switch (c.mode) {
            case ConditionMode::If: ok = v.b; break;
            case ConditionMode::IfNot: ok = !v.b; break;
            case ConditionMode::Greater: ok = n > c.threshold; break;
            case ConditionMode::Less: ok = n < c.threshold; break;
            // Compared as whole numbers after rounding the threshold, so 2.9999 matches 3.
            case ConditionMode::Equals: ok = v.i == static_cast<int>(std::lround(c.threshold)); break;
            case ConditionMode::NotEqual: ok = v.i != static_cast<int>(std::lround(c.threshold)); break;
        }
        if (!ok) return false;
    }
    return true;
}

const AnimatorTransition* Animator::NextTransition() const {
    // Transitions from any state come before the state's own, and within each list the first that
    // holds wins. The self check keeps one whose condition stays true from restarting its target
    // every step.
    for (const auto& t : controller_->anyStateTransitions)
        if ((t.toIndex != current_ || t.canTransitionToSelf) && Holds(t, true)) return &t;
    for (const auto& t : controller_->states[static_cast<std::size_t>(current_)].transitions)
        if (Holds(t, false)) return &t;
    return nullptr;
}

void Animator::Switch(const AnimatorTransition& t) {
    // The triggers that made the transition are used up by it.
    for (const auto& c : t.conditions) {
        // The index needs no check here, because Holds refuses a transition with a bad one.
        // Triggers are cleared before Leave, so they are spent even if a callback then takes the
        // machine elsewhere.
        Value& v = values_[static_cast<std::size_t>(c.parameterIndex)];
        if (v.type == AnimatorParameterType::Trigger) v.b = false;
    }
    // Copied before Leave, because t belongs to the controller and a callback may replace that.
    const int to = t.toIndex;
    const float offset = t.offset;
    const float duration = t.duration;
    const int from = current_;
    Leave();
    if (current_ != from || !controller_) return;  // a callback moved the machine on
    StartBlend(to, duration);  // reads the pose the objects have now
    Enter(to, offset);
}

// Fires events after from and up to and including to, so consecutive steps neither miss nor repeat
// one. When time runs backwards nothing fires.
void Animator::FireEvents(float from, float to, bool includeFrom) {
    const AnimationClip* clip = controller_->ClipOf(current_);
    if (!clip || clip->events.empty() || to < from) return;
    const int state = current_;
    const float len = clip->length;
    // Unwrapped time can cross several loops in one step. With length 2, going from 1.5 to 4.5
    // visits loops 0 to 2, and an event at 0.5 fires at 2.5 and 4.5 but not at 0.5.
    const long firstLoop = clip->loop ? static_cast<long>(std::floor(from / len)) : 0;
    const long lastLoop = clip->loop ? static_cast<long>(std::floor(to / len)) : 0;
    for (long k = firstLoop; k <= lastLoop; ++k) {
        for (const auto& e : clip->events) {
            float at = static_cast<float>(k) * len + e.time;
            if (!(at > from || (includeFrom && at == from)) || at > to) continue;
            auto it = clipEvents_.find(e.function);
            if (it == clipEvents_.end() || it->second.Empty()) {
                // Warns once per function name for this animator; otherwise a looping clip would
                // log it on each pass.
                if (std::find(warnedEvents_.begin(), warnedEvents_.end(), e.function) == warnedEvents_.end()) {
                    warnedEvents_.push_back(e.function);
                    LogWarning("Animator on '", gameObject()->name(), "': clip \"", clip->name, "\" calls \"", e.function,
                               "\", which nothing has registered");
                }
                continue;
            }
            it->second.Raise();
            if (current_ != state || !controller_) return;  // a handler moved the machine on
        }
    }
}

GameObject* Animator::Resolve(int clip, int curve) {
    Binding& b = bindings_[{clip, curve}];
    // The found object is remembered, so the path is searched again only while there is no target.
    // An object that appears later is therefore picked up.
    if (GameObject* go = b.target.Get()) return go;
    const auto& path = controller_->clips[static_cast<std::size_t>(clip)].curves[static_cast<std::size_t>(curve)].path;
    GameObject* go = gameObject();
    // An empty path means the animator's own object.
    if (!path.empty()) {
        Transform* t = transform()->Find(path);
        go = t ? t->gameObject() : nullptr;
    }
    // One flag per clip and curve, shared with ApplyPose, so each curve complains at most once
    // until the machine resets.
    if (!go && !b.warned) {
        b.warned = true;
        LogWarning("Animator on '", gameObject()->name(), "': no object at \"", path, "\"");
    }
    b.target.Reset(go);
    return go;
}

void Animator::ApplyPose() {
    const AnimationClip* clip = controller_->ClipOf(current_);
    if (!clip) return;
    const int clipIndex = controller_->states[static_cast<std::size_t>(current_)].clipIndex;
    const float t = clip->ClipTime(time_);
    float weight = 1;
    if (IsInTransition()) {
        // The share of the new clip grows linearly: 0.1 seconds into a fade of 0.25 gives 0.4.
        // StartBlend accepts only positive durations, so the division is defined.
        weight = std::clamp(blend_.elapsed / blend_.duration, 0.0f, 1.0f);
        // The fade ends in the step that reaches full weight, and that step already applies the
        // clip's plain values.
        if (weight >= 1) blend_.state = -1;
    }
    const bool blending = weight < 1;
    for (std::size_t k = 0; k < clip->curves.size(); ++k) {
        const AnimationCurve& curve = clip->curves[k];
        GameObject* go = Resolve(clipIndex, static_cast<int>(k));
        if (!go) continue;
        Vector4 v = curve.Evaluate(t);
        const bool blend = blending && k < blend_.has.size() && blend_.has[k];
        // Rotation is left out because v holds Euler degrees there; it is blended as a quaternion
        // below.
        if (blend && curve.target != AnimatedProperty::Rotation) v = blend_.from[k] + (v - blend_.from[k]) * weight;
        bool applied = true;
        Transform* tr = go->transform();
        switch (curve.target) {
            case AnimatedProperty::Position:
                // An equal value is not written, so a held pose makes no needless position change;
                // scale is treated the same way.
                if (tr->localPosition() != Vector3(v)) tr->SetLocalPosition(Vector3(v));
                break;
            case AnimatedProperty::Scale:
                if (tr->localScale() != Vector3(v)) tr->SetLocalScale(Vector3(v));
                break;
            case AnimatedProperty::Rotation:
                if (blend)
                    tr->SetLocalRotation(math::Slerp(blend_.fromRotation[k], math::Euler(Vector3(v)), weight));
                else
                    tr->SetLocalEulerAngles(Vector3(v));
                break;
            case AnimatedProperty::AnchoredPosition:
            case AnimatedProperty::SizeDelta:
            case AnimatedProperty::Alpha:
            case AnimatedProperty::Color:
            case AnimatedProperty::FillAmount: {
                PropertyApplier apply = AnimatedPropertyRegistry::Find(curve.target);
                applied = apply && apply(*go, v);
                break;
            }
            case AnimatedProperty::Active:
                // Blended values do not reach this case, since StartBlend records none for Active.
                // Anything from 0.5 up counts as on.
                if (go->activeSelf() != (v.x >= 0.5f)) go->SetActive(v.x >= 0.5f);
                break;
        }
        Binding& b = bindings_[{clipIndex, static_cast<int>(k)}];
        if (!applied && !b.warned) {
            b.warned = true;
            LogWarning("Animator on '", gameObject()->name(), "': \"", curve.path, "\" has nothing that takes \"",
                       curve.property, "\"");
        }
        // SetActive or an applier may run code that resets the machine or clears the controller,
        // after which the remaining curves no longer belong to a current state.
        if (!controller_ || current_ < 0) return;
    }
}

void Animator::Step(float dt) {
    EnsureBound();
    if (!controller_) return;
    if (current_ < 0) {
        // The step that enters the default state does not add dt, so the state is first shown at
        // its start.
        Enter(controller_->defaultStateIndex(), 0);
    } else {
        const float previous = time_;
        time_ += dt * speed_ * controller_->states[static_cast<std::size_t>(current_)].speed;
        // The fade follows the animator's speed but not the state's, so a slow state does not
        // stretch its own fade.
        if (IsInTransition()) blend_.elapsed += dt * speed_;
        FireEvents(previous, time_, false);
    }
    // A behaviour that switches the animator off ends the step where the machine stands.
    for (int hop = 0; hop < kMaxTransitionsPerStep && controller_ && current_ >= 0 && enabled(); ++hop) {
        const AnimatorTransition* t = NextTransition();
        if (!t) break;
        Switch(*t);
    }
    // Posing comes last, so a transition taken in this step shows in the same step.
    if (controller_ && current_ >= 0) ApplyPose();
}

void Animator::OnEnable() {
    // The first enable does not reset, so parameters set before it survive. Later ones restart the
    // machine unless keepState_ is on.
    if (wasDisabled_ && !keepState_) ResetMachine();
    AnimatorSystem::Current().Register(this);
}

void Animator::OnDisable() {
    wasDisabled_ = true;
    // During shutdown the engine or the system may already be gone, and then there is nothing to
    // unregister from.
    if (auto* engine = Engine::TryCurrent())
        if (auto* system = engine->FindSystem<AnimatorSystem>()) system->Unregister(this);
}

// Only the settings are visited; the current state, parameters and fade are run-time data and
// start afresh.
void Animator::Reflect(FieldVisitor& v) {
    v.Field("controller", controller_);
    v.Field("speed", speed_);
    v.Field("keepStateOnDisable", keepState_);
}

}  // namespace engine::anim
