#pragma once
// Time as the behaviours see it, read from the current World.
namespace host {

struct TimeState {
    double time = 0;          // scaled game clock since start; runs on across scene loads
    double unscaledTime = 0;
    double fixedTime = 0;     // scaled time at the current or last physics step
    double levelLoadTime = 0; // game time when the current scene was loaded
    double realtime = 0;      // unscaled time since start
    float timeScale = 1;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float smoothDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    int maxPhysicsStepsPerFrame = 20;
    bool inFixedStep = false;
    long frameCount = 0;
    long physicsStepCount = 0;
    double fixedAccumulator = 0;
};

struct Time {
    // Inside FixedUpdate and physics callbacks this is fixedDeltaTime.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float smoothDeltaTime();
    static float fixedDeltaTime();
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static float fixedTime();
    static float timeSinceLevelLoad();
    static float realtimeSinceStartup();
    static float timeScale();
    static void setTimeScale(float scale);
    static void setFixedDeltaTime(float step);
    static long frameCount();
};

} // namespace host
