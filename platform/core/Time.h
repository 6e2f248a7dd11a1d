#pragma once
namespace nadi {

// The engine's clocks for the current frame.
struct Time {
    float timeScale = 1;
    float deltaTime = 0;          // scaled frame time
    float unscaledDeltaTime = 0;  // frame time before the time scale
    float realDeltaTime = 0;      // wall-clock time since the last frame, through the engine clock
    double time = 0;              // scaled seconds since the scene... since the engine started
    double unscaledTime = 0;
    double realtimeSinceStartup = 0;
    long frameCount = 0;
    float fixedDeltaTime = 1.0f / 50.0f;  // one physics step of scaled time
};

}  // namespace nadi
