#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "host/core/object.h"
#include "host/core/ref.h"
#include "host/core/sequence.h"
#include "host/core/value.h"

namespace host {

class GameObject;
class Transform;
struct TypeInfo;
class Collider;
struct Collision;
struct ControllerColliderHit;

// Phases a behaviour takes part in; a behaviour that overrides no callback of a phase is
// never visited in it.
enum PhaseBit : unsigned {
    PhaseUpdate = 1u << 0,
    PhaseLateUpdate = 1u << 1,
    PhaseFixedUpdate = 1u << 2,
    PhaseGUI = 1u << 3,
};

class Component : public Object {
public:
    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const TypeInfo& type() const { return *type_; }
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;
    // Destroy has been asked for (with no delay) and takes effect at the end of the frame.
    bool isBeingDestroyed() const { return destroying_; }

    template <class T>
    Ref<T> GetComponent() const;

    // Called by the World when the component is being removed (its object's or its own
    // destruction); host modules override it to let go of the component at once.
    virtual void onRemoved() {}

private:
    friend class World;
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool destroying_ = false;
    bool removed_ = false;
    double destroyAt_ = -1; // scheduled destruction time, -1 when none
};

class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;

    // The callbacks the World calls; a behaviour overrides the ones it needs.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnGUI() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    // The screen's size or orientation has changed (a window resize, a full-screen switch, a
    // turn of the device); delivered once per change, before the frame's physics and Update.
    virtual void OnScreenSizeChanged() {}
    // Physics and pointer callbacks, delivered by the physics module.
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(Collision&) {}
    virtual void OnCollisionStay(Collision&) {}
    virtual void OnCollisionExit(Collision&) {}
    virtual void OnControllerColliderHit(ControllerColliderHit&) {}
    virtual void OnMouseDown() {}
    virtual void OnMouseDrag() {}
    virtual void OnMouseUp() {}

    // Deferred and repeating calls by method name, on scaled game time.
    void Invoke(std::string_view method, float delay);
    void InvokeRepeating(std::string_view method, float delay, float period);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view method) const;

    // Timed sequences.
    SequenceHandle StartCoroutine(Sequence sequence);
    SequenceHandle StartCoroutine(std::string_view method, Value arg = {});
    void StopCoroutine(SequenceHandle handle);
    void StopCoroutine(std::string_view method);
    void StopAllCoroutines();

    bool started() const { return started_; }
    unsigned phases() const { return phases_; }

private:
    friend class World;
    friend class GameObject;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false; // OnEnable delivered and OnDisable not yet
    unsigned phases_ = 0;
    long joinFrame_ = 0; // the first frame whose passes include this behaviour
};

} // namespace host
