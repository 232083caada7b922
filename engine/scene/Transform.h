#pragma once
// Position, rotation and scale, local to the parent, with the world pose cached and
// recomputed on demand. version() changes whenever the world pose may have changed, so
// systems (physics, rendering) can sync lazily.
#include <cstdint>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Transform final : public Component {
public:
    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    Vector3 localEulerAngles() const { return math::EulerAngles(localRotation_); }
    void SetLocalPosition(const Vector3& p);
    void SetLocalRotation(const Quaternion& r);
    void SetLocalScale(const Vector3& s);
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(math::Euler(degrees)); }
    void SetLocalPositionAndRotation(const Vector3& p, const Quaternion& r);

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 eulerAngles() const { return math::EulerAngles(rotation()); }
    Vector3 lossyScale() const;
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& r);
    void SetPositionAndRotation(const Vector3& p, const Quaternion& r);

    Vector3 forward() const { return rotation() * math::Forward; }
    Vector3 up() const { return rotation() * math::Up; }
    Vector3 right() const { return rotation() * math::Right; }
    void SetUp(const Vector3& up) { SetRotation(math::FromToRotation(math::Up, up)); }

    void Translate(const Vector3& worldDelta) { SetPosition(position() + worldDelta); }
    void Rotate(const Vector3& eulerDegrees) { SetLocalRotation(localRotation_ * math::Euler(eulerDegrees)); }

    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;

    Transform* parent() const;
    // Re-homes this object; worldPositionStays keeps the world pose instead of the local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    Transform* Find(const std::string& name) const;  // direct child by name, or a "a/b" path
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    Transform* root() const;
    bool IsChildOf(const Transform* other) const;  // true for itself too

    std::uint64_t version() const { return version_; }
    // The newest version any transform has been given: unchanged means nothing moved.
    static std::uint64_t LatestVersion();
    // Bumped whenever any object changes parent: unchanged means every hierarchy is as it was.
    static std::uint64_t HierarchyVersion();

private:
    void MarkDirty();
    void Recompute() const;
    const Matrix4x4& WorldToLocal() const;  // cached per version

    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};

    mutable bool dirty_ = true;
    mutable Matrix4x4 world_{1.0f};
    mutable Quaternion worldRotation_{1, 0, 0, 0};
    // worldToLocal as of inverseVersion_: children placed one after another in world
    // coordinates share one inverse of their parent.
    mutable Matrix4x4 inverse_{1.0f};
    mutable std::uint64_t inverseVersion_ = ~std::uint64_t(0);
    std::uint64_t version_ = 0;
};

}  // namespace engine
