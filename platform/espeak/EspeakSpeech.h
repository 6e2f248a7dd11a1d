#pragma once
// The real voice: espeak-ng synthesises each queued text to PCM on a worker
// thread of its own, and the finished clips are played one after another
// through the game's mixer. The frame loop only hands texts over and picks
// finished clips up, so a long word never holds a frame back.
//
// zh-TW (and the other Mandarin locales) is spoken by espeak-ng's pinyin
// voice after PinyinTable has turned the characters into pinyin.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <atomic>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/espeak/PinyinTable.h"
#include "platform/services/IAudio.h"
#include "platform/services/ISpeech.h"

namespace nadi {

// Young listeners: a little slower and a little higher than espeak's 175/50.
struct EspeakVoiceSettings {
    int rate = 140;       // words per minute
    int pitch = 55;       // 0-100
    float volume = 1.0f;  // of the voice on the mixer
};

class EspeakSpeech final : public ISpeech {
public:
    using VoiceSettings = EspeakVoiceSettings;

    // pronunciationFile: the content's word<TAB>pinyin table (<assets>/pronunciation.tsv).
    // unihanPath: Unihan_Readings.txt(.bz2); empty finds the unicode-data package's.
    EspeakSpeech(std::shared_ptr<IAudio> audio, std::string pronunciationFile, std::string unihanPath = "",
                 VoiceSettings voiceSettings = {});
    ~EspeakSpeech() override;
    EspeakSpeech(const EspeakSpeech&) = delete;
    EspeakSpeech& operator=(const EspeakSpeech&) = delete;

    // Starts the worker (which loads the tables and espeak-ng) or switches the
    // voice; never waits for either. Without espeak or a voice for the locale
    // the service logs a warning and stays silent.
    void Initialize(std::string_view locale) override;
    // Cuts the word playing now and drops everything queued or synthesised.
    void Stop() override;
    void Queue(std::string_view text) override;
    // Stops and joins the worker. espeak-ng itself stays loaded for the
    // process (see EspeakEngine); Initialize starts a new worker.
    void Shutdown() override;
    void SetRate(float factor) override;
    int Rate() const { return rate.load(); }
    // Each frame: starts the next finished clip once the previous one is over.
    void Poll() override;
    // While a word plays or more are on their way, a look every few frames.
    double SecondsUntilDue() const override;

    // Workers still running. The program may end through exit() at any
    // moment (a lost display, a library giving up); every live worker is then
    // stopped and joined before any static object is destroyed, so none
    // outlives what it uses.
    static int LiveWorkers();

    // Blocks until the worker has nothing left to synthesise, at most maxMs.
    // Tests use it to wait for completion instead of sleeping.
    bool WaitIdleForTest(int maxMs);
    // Blocks until the worker is synthesising a text, at most maxMs, so a test
    // can land a Stop in the middle of it.
    bool WaitSynthesizingForTest(int maxMs);

private:
    enum class JobKind { Voice, Text };
    struct Job {
        JobKind kind;
        std::string text;  // the locale for a Voice job
        std::uint64_t generation;
    };

    void Run();
    void StartWorker();
    // Ends the worker without touching the mixer (at exit it may be gone).
    void JoinWorker();
    static void JoinEveryWorkerAtExit();
    void ChooseVoice(const std::string& locale);
    void Speak(const Job& job);
    void LoadTables();

    const std::shared_ptr<IAudio> audio;
    const std::string pronunciationFile;
    const std::string unihanPath;
    const VoiceSettings voiceSettings;
    // Read by the worker for each word, set from the main thread.
    std::atomic<int> rate;

    // Main thread only.
    std::thread worker;
    std::string locale;
    VoiceId speaking = 0;

    // Shared with the worker, under `mutex`.
    mutable std::mutex mutex;
    std::condition_variable wake;      // new job or quit
    std::condition_variable progress;  // worker went idle or took a text
    std::deque<Job> jobs;
    std::deque<ClipRef> finished;
    std::uint64_t generation = 0;  // Stop() moves it on; older results are dropped
    bool busy = false;
    bool synthesizing = false;
    bool quit = false;

    // Worker thread only (and whoever joins it).
    PinyinTable pinyin;
    bool tablesLoaded = false;
    bool engineReady = false;
    std::string voice;  // espeak's name for it; empty: silent
    bool pinyinVoice = false;
};

}  // namespace nadi
