#pragma once
#include <string_view>
#include <vector>

#include "host/core/component.h"
#include "host/math/matrix4x4.h"
#include "host/math/quaternion.h"
#include "host/math/vector.h"

namespace host {

enum class Space { Self, World };

// Position, rotation and scale of a scene object, relative to its parent.
// World values are cached and recomputed after a change to the object or an ancestor.
class Transform : public Component {
public:
    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalPosition(Vector3 p);
    void setLocalRotation(Quaternion q);
    void setLocalScale(Vector3 s);
    void setLocalEulerAngles(Vector3 e) { setLocalRotation(Quaternion::Euler(e)); }

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    Vector3 lossyScale() const;
    void setPosition(Vector3 p);
    void setRotation(Quaternion q);
    void setEulerAngles(Vector3 e) { setRotation(Quaternion::Euler(e)); }
    void setPositionAndRotation(Vector3 p, Quaternion q);

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    void setForward(Vector3 f) { setRotation(Quaternion::LookRotation(f)); }

    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

    Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
    Vector3 InverseTransformPoint(Vector3 p) const;
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }
    Vector3 TransformVector(Vector3 v) const { return localToWorldMatrix().MultiplyVector(v); }
    Vector3 InverseTransformVector(Vector3 v) const { return worldToLocalMatrix().MultiplyVector(v); }

    void Translate(Vector3 delta, Space space = Space::Self);
    void Translate(Vector3 delta, const Transform& relativeTo);
    // Local turn: rotation × Euler(angles); in world space the turn is applied before.
    void Rotate(Vector3 eulers, Space space = Space::Self);
    void Rotate(Vector3 axis, float angle, Space space = Space::Self);
    void RotateAround(Vector3 point, Vector3 axis, float angle);
    void LookAt(const Transform& target, Vector3 worldUp = Vector3::up()) {
        LookAt(target.position(), worldUp);
    }
    void LookAt(Vector3 point, Vector3 worldUp = Vector3::up());

    Transform* parent() const { return parent_; }
    void SetParent(Transform* parent, bool keepWorld = true);
    Transform& root();
    int childCount() const { return int(children_.size()); }
    Transform& GetChild(int index) const { return *children_.at(size_t(index)); }
    const std::vector<Transform*>& children() const { return children_; }
    // Finds a descendant by a path of child names ("a/b"), inactive ones too.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(-1); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void DetachChildren();

    // Grows on every change to this transform or an ancestor; lets caches notice moves.
    unsigned version() const { return version_; }
    // Grows on every change to any transform; lets caches skip looking when nothing moved.
    static unsigned long long changeCount() { return changes_; }

private:
    friend class World;
    void markDirty();
    void refresh() const;

    Vector3 localPosition_{};
    Quaternion localRotation_ = Quaternion::identity();
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    unsigned version_ = 0;
    static inline unsigned long long changes_ = 0;
    unsigned journalStamp_ = 0; // the World's journal round this transform was last listed in

    mutable bool dirty_ = true;
    mutable Matrix4x4 world_;
    mutable Vector3 worldPosition_{};
    mutable Quaternion worldRotation_ = Quaternion::identity();
};

} // namespace host
