/*
 * Each speech call becomes one information line tagged [Speech], written at once; no state is
 * kept, so calls are logged in whatever order they come.
 */
#include "app/program/LoggingSpeech.h"

#include <string>

#include "platform/core/Log.h"

namespace nadi {

void LoggingSpeech::Initialize(std::string_view locale) { Log::Info("[Speech] Initialize " + std::string(locale)); }
void LoggingSpeech::Stop() { Log::Info("[Speech] Stop"); }
void LoggingSpeech::Queue(std::string_view text) { Log::Info("[Speech] Queue " + std::string(text)); }
void LoggingSpeech::Shutdown() { Log::Info("[Speech] Shutdown"); }

}  // namespace nadi
