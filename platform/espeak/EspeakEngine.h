#pragma once
// The process's one espeak-ng. The library is a single global instance, so
// every use goes through here, one caller at a time.
//
// It is started on first use and kept until the process ends: espeak-ng 1.51
// (Debian 12) hangs for ever in espeak_Terminate when it has been initialised
// a second time after an earlier espeak_Terminate, which is exactly what
// "shut speech down, start it again" would do.
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace nadi {

class EspeakEngine {
public:
    static EspeakEngine& Shared();

    // Starts the library if it is not running yet; false (with a warning)
    // when it cannot start, for example without its data files.
    bool Start();

    // The espeak voice name for a language ("cmn-latn-pinyin", "en-us", "fr"),
    // or empty when espeak-ng has no voice of that language.
    std::string FindVoice(const std::string& language);

    // Synthesises text with a voice FindVoice gave. `cancelled` is asked after
    // each block of samples; when it says yes the rest is not synthesised.
    // Returns false when espeak-ng failed.
    bool Synthesize(const std::string& voice, int rate, int pitch, const std::string& text,
                    const std::function<bool()>& cancelled, std::vector<short>& samples);

    int SampleRate();

private:
    EspeakEngine() = default;
    bool SelectVoice(const std::string& voice, int rate, int pitch);

    std::mutex mutex;
    bool started = false;
    int sampleRate = 22050;
    std::string currentVoice;
    int currentRate = -1;
    int currentPitch = -1;
};

}  // namespace nadi
