/*
 * Keeps a tree of transforms whose local values are the truth and whose world values are a lazily
 * rebuilt cache. Setters write a local value and call markDirty, which flags the subtree; getters
 * call refresh, which rebuilds from the parent downwards. World-space setters convert into the
 * parent's space first, so they also end in a local value. The tree is linked both ways, and
 * SetParent keeps parent_ and children_ in step.
 */
#include "host/core/transform.h"

#include <algorithm>

#include "host/core/game_object.h"
#include "host/core/world.h"

namespace host {

void Transform::markDirty() {
    ++version_;
    ++changes_;
    // Reported before the early return below, so the World hears of repeated changes to a
    // transform that is already dirty.
    if (attached())
        if (World* w = gameObject().world_) w->noteTransformChanged(*this);
    if (dirty_) return; // every descendant of a dirty transform is dirty already
    dirty_ = true;
    for (Transform* c : children_)
        c->markDirty();
}

void Transform::refresh() const {
    if (!dirty_) return;
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    // Asking the parent for its matrix refreshes it first, so a clean transform has clean
    // ancestors. markDirty's early return relies on this.
    if (parent_) {
        world_ = parent_->localToWorldMatrix() * local;
        // Composed from the quaternions and not extracted from the matrix, so scale does not
        // distort it.
        worldRotation_ = parent_->rotation() * localRotation_;
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
    }
    // Elements 12 to 14 hold the translation of the matrix.
    worldPosition_ = Vector3(world_.m[12], world_.m[13], world_.m[14]);
    dirty_ = false;
}

void Transform::setLocalPosition(Vector3 p) {
    localPosition_ = p;
    markDirty();
}

void Transform::setLocalRotation(Quaternion q) {
    localRotation_ = q.normalized();
    markDirty();
}

void Transform::setLocalScale(Vector3 s) {
    localScale_ = s;
    markDirty();
}

Vector3 Transform::position() const {
    refresh();
    return worldPosition_;
}

Quaternion Transform::rotation() const {
    refresh();
    return worldRotation_;
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    refresh();
    return world_;
}

// Multiplies scales axis by axis up the chain and ignores rotation: a child scaled 3 under a
// parent scaled 2 gives 6. Under a rotated, unevenly scaled parent this is an approximation of the
// real stretch.
Vector3 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    Vector3 p = parent_->lossyScale();
    return Vector3(p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z);
}

void Transform::setPosition(Vector3 p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    markDirty();
}

void Transform::setRotation(Quaternion q) {
    // World rotation is parent * local, so the local one is inverse(parent) * world. Normalizing
    // keeps rounding errors from building up over repeated turns.
    localRotation_ = (parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q).normalized();
    markDirty();
}

void Transform::setPositionAndRotation(Vector3 p, Quaternion q) {
    setPosition(p);
    setRotation(q);
}

Vector3 Transform::InverseTransformPoint(Vector3 p) const {
    return localToWorldMatrix().inverse().MultiplyPoint3x4(p);
}

void Transform::Translate(Vector3 delta, Space space) {
    if (space == Space::World)
        setPosition(position() + delta);
    else
        setPosition(position() + TransformDirection(delta));
}

void Transform::Translate(Vector3 delta, const Transform& relativeTo) {
    setPosition(position() + relativeTo.TransformDirection(delta));
}

void Transform::Rotate(Vector3 eulers, Space space) {
    Quaternion turn = Quaternion::Euler(eulers);
    if (space == Space::Self)
        setLocalRotation(localRotation_ * turn);
    else
        setRotation(turn * rotation());
}

void Transform::Rotate(Vector3 axis, float angle, Space space) {
    if (space == Space::Self)
        setLocalRotation(localRotation_ * Quaternion::AngleAxis(angle, axis));
    else
        setRotation(Quaternion::AngleAxis(angle, axis) * rotation());
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float angle) {
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    // Swings the offset from the pivot, then turns the object by the same amount. With the pivot
    // at the origin, an object at (2, 0, 0) turned 180 degrees about the y axis lands at (-2, 0,
    // 0).
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

void Transform::LookAt(Vector3 point, Vector3 worldUp) {
    Vector3 dir = point - position();
    // A target closer than about 1e-6 units gives no usable direction, so the rotation stays as it
    // was.
    if (dir.sqrMagnitude() < 1e-12f) return;
    setRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    if (parent == parent_) return;
    // Walking up from the new parent also catches an attempt to parent a transform to itself.
    for (Transform* p = parent; p; p = p->parent_)
        if (p == this) return; // would make a cycle
    // World values must be read before the link changes, since afterwards they would be derived
    // from the new parent.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorld) {
        localPosition_ = parent_ ? parent_->InverseTransformPoint(wp) : wp;
        localRotation_ = (parent_ ? Quaternion::Inverse(parent_->rotation()) * wr : wr).normalized();
        if (parent_) {
            Vector3 ps = parent_->lossyScale();
            // Undoes lossyScale per axis: world scale 6 under a parent scaled 2 becomes local 3.
            // An axis on which the parent has scale 0 cannot be divided and keeps the world value.
            auto div = [](float a, float b) { return b != 0 ? a / b : a; };
            localScale_ = Vector3(div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z));
        } else {
            localScale_ = ws;
        }
    }
    dirty_ = false; // force the walk below to reach every descendant
    markDirty();
    GameObject& go = gameObject();
    // Told last, when links and local values are already settled.
    if (go.world_) go.world_->parentChanged(go);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return *t;
}

// Descends one name per round: "a/b" looks for "a" among the children, then for "b" among those of
// "a". The first child with a matching name is taken, with no return to a later namesake if the
// rest of the path fails. An empty path yields this transform itself.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->children_)
            if (c->gameObject().name == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
        if (slash == std::string_view::npos) break;
        path = path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return int(it - parent_->children_.begin());
}

// The index counts positions after this transform has been taken out: moving a to 1 in [a, b, c]
// gives [b, a, c]. A negative or too large index means the end, which SetAsLastSibling uses. A
// root is left alone.
void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& list = parent_->children_;
    std::erase(list, this);
    if (index < 0 || size_t(index) > list.size()) index = int(list.size());
    list.insert(list.begin() + index, this);
}

void Transform::DetachChildren() {
    // SetParent erases from children_, so the loop has to run over a copy.
    std::vector<Transform*> copy = children_;
    for (Transform* c : copy)
        c->SetParent(nullptr, true);
}

} // namespace host
