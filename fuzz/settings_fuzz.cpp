// The settings file is plain text a parent may edit by hand: any content
// loads into defaults or values, never a crash, and a save afterwards reads
// back as the same values.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/fakes/Fakes.h"
#include "platform/services/FileSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    nadi::Log::SetPrinting(false);
    auto storage = std::make_shared<nadi::MemoryStorage>();
    storage->files["settings.txt"] = std::string(reinterpret_cast<const char*>(data), size);
    nadi::LogCapture log;
    nadi::FileSettings settings(storage);
    settings.GetFloat("SoundVolume", 1);
    settings.SetFloat("Nadi_Game1HighScore", 1400);
    // A hand-made file that fills every place leaves no room, and says so.
    const bool full = log.Contains(nadi::LogLevel::Warning, "is not stored");
    nadi::FileSettings again(storage);
    if (!full && again.GetFloat("Nadi_Game1HighScore", 0) != 1400) __builtin_trap();
    return 0;
}
