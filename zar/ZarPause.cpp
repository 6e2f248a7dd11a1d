/*
 * Sets the engine's time scale to zero and keeps the former value for Resume, with both operations
 * registered in the constructor.
 */
#include "zar/ZarPause.h"

#include "platform/core/Engine.h"

namespace nadi {

ZarPause::ZarPause() {
    RegisterOperation("Pause", &ZarPause::Pause);
    RegisterOperation("Resume", &ZarPause::Resume);
}

void ZarPause::Start() {
    if (pauseOnStart) Pause();
}

void ZarPause::Pause() {
    prevTimeScale = GetEngine().TimeScale();
    GetEngine().SetTimeScale(0);
}

void ZarPause::Resume() { GetEngine().SetTimeScale(prevTimeScale); }

}  // namespace nadi
