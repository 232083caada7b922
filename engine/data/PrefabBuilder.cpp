/*
 * Walks the JSON of a prefab or scene depth first and makes one object per node, then its
 * components, then its children. While it walks, ids and "#id" references collect in the Scope of
 * the file being read, and Resolve connects them after that file's last node. A node with a
 * "prefab" key goes to BuildInstance, which builds the other file in a fresh Scope through the
 * same BuildNode and then lays the instance's own keys and overrides on top. Mistakes are thrown
 * as ContentError with the file and object path, so both are passed down through the calls.
 */
#include "engine/data/PrefabBuilder.h"

#include "engine/data/AssetDatabase.h"
#include "engine/data/ContentError.h"
#include "engine/data/Prefab.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// The object-level keys of a node, read through the same reader as component fields so
// mistakes are reported the same way. Starts from the object's current values.
struct ObjectHeader {
    std::string name = "GameObject";
    std::string id;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;

    // The id is left empty on purpose: an instance takes its id from its own node, not from the
    // prefab's root.
    static ObjectHeader Of(const GameObject& go) { return {go.name(), {}, go.tag(), go.layer(), go.activeSelf()}; }
    void Reflect(FieldVisitor& v) {
        v.Field("name", name);
        v.Field("id", id);
        v.Field("tag", tag);
        v.Field("layer", layer);
        v.Field("active", active);
    }
    void ApplyTo(GameObject& go) const {
        go.SetName(name);
        go.SetTag(tag);
        go.SetLayer(layer);
        go.SetActive(active);
    }
};

// Filled from the transform before reading, so a part the JSON leaves out keeps its present value.
struct LocalPose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    void Reflect(FieldVisitor& v) {
        v.Field("position", position);
        v.Field("rotation", rotation);
        v.Field("scale", scale);
    }
};

std::string Join(const std::string& parentPath, const std::string& name) {
    return parentPath.empty() ? name : parentPath + "/" + name;
}

// Names a target for the wrong-kind message in Resolve. A component with no registered type name
// falls back to its C++ type.
std::string Describe(const Object& target) {
    if (auto* go = dynamic_cast<const GameObject*>(&target)) return "GameObject \"" + go->name() + "\"";
    if (auto* c = dynamic_cast<const Component*>(&target)) return c->typeName().empty() ? ReadableTypeName(typeid(*c)) : c->typeName();
    return ReadableTypeName(typeid(target));
}

// These characters have a meaning in composed ids: '/' joins an instance id to an inner id, '.'
// ends the id in an override key such as "eyes._speed", and '#' starts a reference.
void CheckId(const std::string& id, const std::string& file, const std::string& path, const std::string& field) {
    if (id.find_first_of("/.#") != std::string::npos)
        throw ContentError(file, path, field, "an id may not contain '/', '.' or '#': \"" + id + "\"");
}

}  // namespace

// The reader gets a pointer to the scope's own reference list, so the scope passed here decides
// which file's ids a "#id" value is looked up in.
JsonFieldReader::Context PrefabBuilder::ContextFor(Scope& scope, const std::string& path) {
    return {scope.file, path, &assets_, &scope.references};
}

// buildParent_ has to be set before BuildNode runs, since that is how a top-level object is
// recognised. The stack starts with this prefab's own path, so a prefab that directly contains
// itself is caught at the first nested instance.
GameObject* PrefabBuilder::Build(const Prefab& prefab, Transform* parent) {
    buildParent_ = parent;
    Scope scope{prefab.assetPath(), {}, {}};
    prefabStack_ = {prefab.assetPath()};
    GameObject* root = BuildNode(prefab.root(), parent, scope, ParentPath(parent), nullptr);
    prefabStack_.clear();
    Resolve(scope);
    return root;
}

// Resolve waits until the last root is built, so a root may refer to an id in a later one. The
// scene file is not put on prefabStack_, which holds prefab paths only.
std::vector<GameObject*> PrefabBuilder::BuildRoots(const Json& roots, const std::string& file) {
    if (!roots.is_array()) throw ContentError(file, "", "", "expected an array of root objects");
    buildParent_ = nullptr;
    Scope scope{file, {}, {}};
    std::vector<GameObject*> out;
    for (const auto& node : roots) out.push_back(BuildNode(node, nullptr, scope, "", nullptr));
    Resolve(scope);
    return out;
}

// built_ holds just the objects made directly under buildParent_. One that has already been
// destroyed is skipped.
void PrefabBuilder::DestroyBuilt() {
    for (GameObject* go : built_)
        if (IsAlive(go)) Object::DestroyImmediate(go);
    built_.clear();
}

std::string PrefabBuilder::ParentPath(Transform* parent) {
    // Messages name objects from the parent's own root, as they appear in the scene.
    std::string path;
    // Climbs from the parent and puts each name in front: for "Head" under "Body" under "Player"
    // the result grows from "Head" to "Body/Head" to "Player/Body/Head". A null parent gives an
    // empty path.
    for (GameObject* go = parent ? parent->gameObject() : nullptr; go; go = go->parentObject())
        path = path.empty() ? go->name() : go->name() + "/" + path;
    return path;
}

// Passing the object's own transform as the parent makes its own name the last part of the path.
std::string PrefabBuilder::PathOf(const GameObject& go) { return ParentPath(go.transform()); }

// Builds one node and its subtree. The name in nameOverride, given by a prefab instance, wins over
// the one in the file and may be null.
GameObject* PrefabBuilder::BuildNode(const Json& node, Transform* parent, Scope& scope, const std::string& parentPath,
                                     const std::string* nameOverride) {
    if (!node.is_object())
        throw ContentError(scope.file, parentPath, "", "expected an object for a child, got " + node.dump().substr(0, 40));
    if (node.contains("prefab")) return BuildInstance(node, parent, scope, parentPath);

    ObjectHeader header;
    // The name is needed before the full read because error messages from that read contain the
    // path. A name of the wrong kind is passed over here and left to the reader.
    if (auto it = node.find("name"); it != node.end() && it->is_string()) header.name = it->get<std::string>();
    if (nameOverride) header.name = *nameOverride;
    const std::string path = Join(parentPath, header.name);
    JsonFieldReader::Read(node, ContextFor(scope, path), "", {"transform", "components", "children"},
                          [&](FieldVisitor& v) { header.Reflect(v); });
    // The read has just put the file's own name back into the header, so the override is applied a
    // second time.
    if (nameOverride) header.name = *nameOverride;
    // Checked before Create, so a bad layer here leaves no object behind.
    if (header.layer < 0 || header.layer > 31) throw ContentError(scope.file, path, "layer", "must be 0 to 31, got " + std::to_string(header.layer));

    GameObject* go = GameObject::Create(header.name, parent);
    // Recorded as soon as it exists, so a mistake further down in this node can still be undone by
    // DestroyBuilt. The root of an instance placed at the top level is recorded here too, because
    // BuildInstance passes its parent on unchanged.
    if (parent == buildParent_) built_.push_back(go);
    go->SetTag(header.tag);
    go->SetLayer(header.layer);
    if (!header.id.empty()) AddId(scope, header.id, go, path, "id");
    ReadTransform(node, *go, scope, path);
    if (auto it = node.find("components"); it != node.end()) BuildComponents(*it, *go, scope, path);
    if (auto it = node.find("children"); it != node.end()) {
        if (!it->is_array()) throw ContentError(scope.file, path, "children", "expected an array");
        for (const auto& child : *it) BuildNode(child, go->transform(), scope, path, nullptr);
    }
    go->SetActive(header.active);
    return go;
}

// The type is checked by hand first, because the component has to exist before its fields can be
// read into it.
void PrefabBuilder::BuildComponents(const Json& list, GameObject& go, Scope& scope, const std::string& path) {
    if (!list.is_array()) throw ContentError(scope.file, path, "components", "expected an array");
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& entry = list[i];
        const std::string slot = "components[" + std::to_string(i) + "]";
        if (!entry.is_object()) throw ContentError(scope.file, path, slot, "expected an object with a \"type\"");
        auto type = entry.find("type");
        if (type == entry.end() || !type->is_string()) throw ContentError(scope.file, path, slot + ".type", "expected a component type name");
        const std::string typeName = type->get<std::string>();
        Component* component = ComponentRegistry::Create(typeName, go);
        if (!component) throw ContentError(scope.file, path, slot, "unknown component type \"" + typeName + "\"");

        std::string id;
        bool enabled = true;
        JsonFieldReader::Read(entry, ContextFor(scope, path), typeName, {},
                              [&](FieldVisitor& v) {
                                  // Already used above to create the component. It is visited
                                  // again so the entry's own keys go through one visitor together
                                  // with the component's fields, and the value is dropped.
                                  std::string ignoredType;
                                  v.Field("type", ignoredType);
                                  v.Field("id", id);
                                  v.Field("enabled", enabled);
                                  component->Reflect(v);
                              });
        // Components and objects share one id map, so a component may not reuse an object's id
        // within a file.
        if (!id.empty()) AddId(scope, id, component, path, typeName + ".id");
        // Only false is acted on; true or a missing key leaves the component as the registry made
        // it.
        if (!enabled) component->SetEnabled(false);
    }
}

// Starts from the current local pose, so an instance that gives only a position keeps the rotation
// and scale of its prefab. A pose has no reference fields, hence the null reference list.
void PrefabBuilder::ReadTransform(const Json& node, GameObject& go, const Scope& scope, const std::string& path) {
    auto it = node.find("transform");
    if (it == node.end()) return;
    Transform* t = go.transform();
    LocalPose pose{t->localPosition(), t->localRotation(), t->localScale()};
    JsonFieldReader::Read(*it, {scope.file, path, &assets_, nullptr}, "transform", {}, [&](FieldVisitor& v) { pose.Reflect(v); });
    t->SetLocalPositionAndRotation(pose.position, pose.rotation);
    t->SetLocalScale(pose.scale);
}

// Builds the prefab as its file describes it, then changes the result: first the transform, then
// the ids, then the overrides, and the header values last.
GameObject* PrefabBuilder::BuildInstance(const Json& node, Transform* parent, Scope& outer, const std::string& parentPath) {
    const Json& ref = node["prefab"];
    if (!ref.is_string()) throw ContentError(outer.file, parentPath, "prefab", "expected a prefab path, got " + ref.dump());
    std::shared_ptr<Prefab> prefab;
    try {
        prefab = assets_.LoadOrThrow<Prefab>(ref.get<std::string>());
    } catch (const ContentError& e) {
        // Wrapped again so the message points at the file and object that asked for the prefab,
        // with the cause in brackets.
        throw ContentError(outer.file, parentPath, "prefab", std::string("cannot load it (") + e.what() + ")");
    }
    // Compares with the files still being built, not all files used. If A holds B and B holds A,
    // the stack is A, B when A comes up again and the build stops; two instances of A side by side
    // are fine because each is popped when done.
    for (const auto& open : prefabStack_)
        if (open == prefab->assetPath())
            throw ContentError(outer.file, parentPath, "prefab", "\"" + open + "\" would contain itself");
    if (prefabStack_.size() >= kMaxPrefabNesting)
        throw ContentError(outer.file, parentPath, "prefab",
                           "prefabs are nested more than " + std::to_string(kMaxPrefabNesting) + " deep");

    std::string name;
    // Points at the local string above, which outlives the BuildNode call. Passing the name in
    // makes errors inside the prefab show the instance's name.
    const std::string* nameOverride = nullptr;
    if (auto it = node.find("name"); it != node.end() && it->is_string()) {
        name = it->get<std::string>();
        nameOverride = &name;
    }
    Scope inner{prefab->assetPath(), {}, {}};
    prefabStack_.push_back(prefab->assetPath());
    GameObject* go = BuildNode(prefab->root(), parent, inner, parentPath, nameOverride);
    prefabStack_.pop_back();
    // The prefab's own references are settled before the outer file touches it, so they can only
    // find ids of their own file. A reference set by an override goes into the outer scope and is
    // assigned later, replacing this one.
    Resolve(inner);

    const std::string path = Join(parentPath, go->name());
    // Read from the finished object, so keys the instance leaves out keep the prefab's values.
    ObjectHeader header = ObjectHeader::Of(*go);
    JsonFieldReader::Read(node, ContextFor(outer, path), "", {"prefab", "transform", "overrides"},
                          [&](FieldVisitor& v) { header.Reflect(v); });
    ReadTransform(node, *go, outer, path);
    if (!header.id.empty()) {
        AddId(outer, header.id, go, path, "id");
        // Makes inner ids reachable from outside: "eyes" in an instance called "head" becomes
        // "head/eyes", and one file further out "player/head/eyes". An instance without an id
        // exposes none of them.
        for (const auto& [innerId, target] : inner.ids) AddId(outer, header.id + "/" + innerId, target, path, "id");
    }
    if (auto it = node.find("overrides"); it != node.end()) ApplyOverrides(*it, inner, outer, path);
    header.ApplyTo(*go);
    return go;
}

// Each key is split at its first dot into an id of the inner scope and a field path. Inner ids of
// deeper instances are in that scope too, so "head/eyes._speed" reaches through two files.
void PrefabBuilder::ApplyOverrides(const Json& overrides, Scope& inner, Scope& outer, const std::string& instancePath) {
    if (!overrides.is_object()) throw ContentError(outer.file, instancePath, "overrides", "expected an object of \"<id>.<field>\": value");
    for (const auto& [key, value] : overrides.items()) {
        const std::string slot = "overrides[\"" + key + "\"]";
        auto dot = key.find('.');
        // Refuses a key with no dot, with nothing before it (".speed") or with nothing after it
        // ("eyes.").
        if (dot == std::string::npos || dot == 0 || dot + 1 == key.size())
            throw ContentError(outer.file, instancePath, slot, "expected \"<id>.<field>\"");
        const std::string id = key.substr(0, dot);
        auto target = inner.ids.find(id);
        if (target == inner.ids.end())
            throw ContentError(outer.file, instancePath, slot, "no object or component with id \"" + id + "\" in " + inner.file);

        // "a.b.c": value becomes {"b": {"c": value}} under the field "a", so nested struct
        // fields can be set one by one and everything else keeps the prefab's value.
        Json patch = value;
        std::string fields = key.substr(dot + 1);
        // Wraps from the last dot inwards. For "pose.offset.x" with 5, patch becomes {"x": 5} and
        // fields "pose.offset", then {"offset": {"x": 5}} and "pose"; the line after the loop adds
        // the outermost name.
        for (auto at = fields.rfind('.'); at != std::string::npos; at = fields.rfind('.')) {
            patch = Json{{fields.substr(at + 1), std::move(patch)}};
            fields.resize(at);
        }
        patch = Json{{fields, std::move(patch)}};

        if (auto* component = dynamic_cast<Component*>(target->second)) {
            // Errors name the object inside the instance rather than the instance itself.
            const std::string path = PathOf(*component->gameObject());
            // Starts from the current state, so overriding another field does not switch the
            // component on or off.
            bool enabled = component->enabled();
            JsonFieldReader::Read(patch, ContextFor(outer, path), component->typeName(), {}, [&](FieldVisitor& v) {
                v.Field("enabled", enabled);
                component->Reflect(v);
            });
            component->SetEnabled(enabled);
        } else if (auto* go = dynamic_cast<GameObject*>(target->second)) {
            ObjectHeader header = ObjectHeader::Of(*go);
            JsonFieldReader::Read(patch, ContextFor(outer, PathOf(*go)), "GameObject", {"id"}, [&](FieldVisitor& v) { header.Reflect(v); });
            header.ApplyTo(*go);
        }
    }
}

// Only the part before the first '/' is checked, since composed ids contain slashes and their
// inner parts were checked when their own file added them. emplace does not replace an existing
// entry, so a duplicate is detected with the first target still in place.
void PrefabBuilder::AddId(Scope& scope, const std::string& id, Object* target, const std::string& path, const std::string& field) {
    CheckId(id.substr(0, id.find('/')), scope.file, path, field);
    if (!scope.ids.emplace(id, target).second)
        throw ContentError(scope.file, path, field, "the id \"" + id + "\" is used twice in this file");
}

namespace {
// "#id" of an object given to a component field means that object's first component of the
// field's kind; "#id" of a component given to an object field means the component's object.
bool AssignReference(const FieldVisitor::RefAccess& access, Object* target) {
    // The exact target is tried first; the conversions below apply only when the field refuses it.
    if (access.assign(access.ref, target)) return true;
    if (auto* go = dynamic_cast<GameObject*>(target)) {
        for (const auto& c : go->components())
            if (c->IsAlive() && access.assign(access.ref, c.get())) return true;
    } else if (auto* c = dynamic_cast<Component*>(target)) {
        return c->gameObject() && access.assign(access.ref, c->gameObject());
    }
    return false;
}
}  // namespace

// Each reference carries the file, path and field it was read from, because the node is no longer
// at hand when a lookup fails. The list is emptied at the end, so a second call would assign
// nothing again.
void PrefabBuilder::Resolve(Scope& scope) {
    for (auto& ref : scope.references) {
        auto it = scope.ids.find(ref.id);
        if (it == scope.ids.end())
            throw ContentError(ref.file, ref.objectPath, ref.field, "no object or component with id \"" + ref.id + "\" in this file");
        if (!AssignReference(ref.access, it->second))
            throw ContentError(ref.file, ref.objectPath, ref.field,
                               "\"#" + ref.id + "\" is a " + Describe(*it->second) + ", not a " + std::string(ref.access.typeName));
    }
    scope.references.clear();
}

}  // namespace engine
