#include "platform/espeak/EspeakEngine.h"

#include <espeak-ng/speak_lib.h>

#include <string_view>

#include "platform/core/Log.h"

namespace nadi {

namespace {

struct Collector {
    std::vector<short>* samples;
    const std::function<bool()>* cancelled;
};

int OnSamples(short* wav, int count, espeak_EVENT* events) {
    auto* collector = events ? static_cast<Collector*>(events->user_data) : nullptr;
    if (!collector) return 0;
    if (wav && count > 0) collector->samples->insert(collector->samples->end(), wav, wav + count);
    return (*collector->cancelled)() ? 1 : 0;
}

}  // namespace

EspeakEngine& EspeakEngine::Shared() {
    // Never destroyed, like the library it stands for: no static destructor
    // can pull it from under a speech worker while the program exits.
    static EspeakEngine* engine = new EspeakEngine;
    return *engine;
}

bool EspeakEngine::Start() {
    std::lock_guard lock(mutex);
    if (started) return true;
    // Synchronous: espeak_Synth returns once the whole text has gone through
    // the callback, which suits a worker that does nothing else meanwhile.
    // DONT_EXIT: without it espeak-ng ends the process when its data is missing.
    const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (rate <= 0) {
        Log::Warning(
            "[Speech] espeak-ng could not start (are espeak-ng-data's files installed?); speech stays "
            "silent.");
        return false;
    }
    sampleRate = rate;
    espeak_SetSynthCallback(OnSamples);
    started = true;
    return true;
}

std::string EspeakEngine::FindVoice(const std::string& language) {
    std::lock_guard lock(mutex);
    if (!started || language.empty()) return {};
    espeak_VOICE wanted{};
    wanted.languages = language.c_str();
    currentVoice.clear();  // whatever happens, espeak's voice changes
    if (espeak_SetVoiceByProperties(&wanted) != EE_OK) return {};
    // espeak may settle for a voice of another language; a child should not
    // hear their word read in the wrong one.
    const espeak_VOICE* got = espeak_GetCurrentVoice();
    if (!got || !got->name || !got->languages || !got->languages[0]) return {};
    const std::string_view gotLanguage = got->languages + 1;  // after the priority byte
    const std::string_view primary = std::string_view(language).substr(0, language.find('-'));
    if (gotLanguage.substr(0, primary.size()) != primary) return {};
    if (espeak_SetVoiceByName(got->name) != EE_OK) return {};
    currentVoice = got->name;
    currentRate = currentPitch = -1;
    return currentVoice;
}

bool EspeakEngine::SelectVoice(const std::string& voice, int rate, int pitch) {
    if (voice != currentVoice) {
        currentVoice.clear();
        if (espeak_SetVoiceByName(voice.c_str()) != EE_OK) return false;
        currentVoice = voice;
        currentRate = currentPitch = -1;
    }
    if (rate != currentRate) espeak_SetParameter(espeakRATE, rate, 0);
    if (pitch != currentPitch) espeak_SetParameter(espeakPITCH, pitch, 0);
    currentRate = rate;
    currentPitch = pitch;
    return true;
}

bool EspeakEngine::Synthesize(const std::string& voice, int rate, int pitch, const std::string& text,
                              const std::function<bool()>& cancelled, std::vector<short>& samples) {
    std::lock_guard lock(mutex);
    if (!started || !SelectVoice(voice, rate, pitch)) return false;
    Collector collector{&samples, &cancelled};
    const espeak_ERROR rc = espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8,
                                         nullptr, &collector);
    return rc == EE_OK;
}

int EspeakEngine::SampleRate() {
    std::lock_guard lock(mutex);
    return sampleRate;
}

}  // namespace nadi
