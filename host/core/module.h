#pragma once
// A host module (physics, animation, audio, rendering, GUI ...) plugs into the frame loop.
namespace host {

class World;
class Component;
class GameObject;

class WorldModule {
public:
    virtual ~WorldModule() = default;
    // Frame step 2: this frame's input.
    virtual void input() {}
    // Frame step 3, once per physics step after the FixedUpdate pass: simulate and deliver contacts.
    virtual void physicsStep(float) {}
    // Frame step 4, after Update, deferred calls and sequences: animation sampling.
    virtual void animate() {}
    // Frame step 4, after LateUpdate (audio mixing, listener placement ...).
    virtual void afterLateUpdate() {}
    // Frame step 5: draw the cameras.
    virtual void render() {}
    // Frame step 5: run the GUI passes; returns true when it ran them (else the World runs one).
    virtual bool gui() { return false; }
    // Frame step 6, after destructions.
    virtual void endFrame() {}
    // Before a scene's objects are destroyed by a scene load.
    virtual void sceneUnloading() {}
    // After a new scene's objects have been made and woken.
    virtual void sceneLoaded() {}
    // A component is leaving (destroyed, or its object is).
    virtual void componentRemoved(Component&) {}
};

} // namespace host
