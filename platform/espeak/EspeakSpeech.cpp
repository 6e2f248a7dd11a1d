/*
 * Turns queued texts into audio clips on a worker thread and plays the clips one at a time from
 * the caller's thread. Initialize queues a voice job and starts the worker if none runs; Queue
 * adds text jobs, the worker synthesises them in order into `finished`, and Poll hands one clip at
 * a time to the mixer. `generation` ties the two threads together: Stop raises it, and a result
 * made under an older number is thrown away. Initialize must come before Queue, and Poll has to be
 * called regularly or finished clips just wait.
 */
#include "platform/espeak/EspeakSpeech.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cmath>
#include <limits>
#include <mutex>
#include <set>
#include <utility>

#include "platform/core/Log.h"
#include "platform/espeak/EspeakEngine.h"

namespace nadi {

namespace {

// espeak-ng's Mandarin voice that reads Latin letters as pinyin (its plain
// "cmn" voice reads them as English).
constexpr const char* kPinyinVoice = "cmn-latn-pinyin";

// The lower-cased name is kept for Mandarin too, but ChooseVoice uses it only when `mandarin` is
// false.
struct LocaleChoice {
    bool mandarin = false;
    bool taiwan = false;
    std::string espeakName;  // lower case, '-' separated
};

LocaleChoice ChooseLocale(std::string_view locale) {
    LocaleChoice choice;
    for (char c : locale)
        choice.espeakName += c == '_' ? '-' : char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    const std::string& l = choice.espeakName;
    // "zh_TW" has become "zh-tw" here, so it is Mandarin with Taiwan readings. "zh-yue" starts
    // with "zh-" but is excluded below, and its voice is looked up by its own name.
    const bool zh = l == "zh" || l.rfind("zh-", 0) == 0;
    choice.mandarin = (zh && l.rfind("zh-yue", 0) != 0) || l == "cmn" || l.rfind("cmn-", 0) == 0;
    // Taiwan's readings for the Traditional-script regions.
    for (const char* region : {"-tw", "-hant", "-hk", "-mo"})
        if (l.find(region) != std::string::npos) choice.taiwan = true;
    return choice;
}

// The speech services whose worker runs. Made once and never destroyed:
// it is used by the exit handler, after static objects may have gone.
struct LiveSet {
    // Guards `speeches` only. A service is in the set from StartWorker until JoinWorker has joined
    // its thread.
    std::mutex mutex;
    std::set<EspeakSpeech*> speeches;
};
LiveSet& Live() {
    static LiveSet* live = new LiveSet;
    return *live;
}

}  // namespace

int EspeakSpeech::LiveWorkers() {
    LiveSet& live = Live();
    std::lock_guard lock(live.mutex);
    return int(live.speeches.size());
}

void EspeakSpeech::JoinEveryWorkerAtExit() {
    std::set<EspeakSpeech*> running;
    {
        LiveSet& live = Live();
        std::lock_guard lock(live.mutex);
        // Work on a copy: JoinWorker locks the same mutex to erase itself, which would deadlock
        // under this lock and would disturb a loop over the set itself.
        running = live.speeches;
    }
    for (EspeakSpeech* speech : running) speech->JoinWorker();
}

void EspeakSpeech::StartWorker() {
    // Registered once the first worker starts, after the statics a worker
    // uses exist, so exit() runs it before any of them is destroyed.
    (void)EspeakEngine::Shared();
    // A static initialiser runs once however many services start, so the handler is registered a
    // single time for each of exit() and quick_exit().
    static const bool registered = [] {
        std::atexit(&EspeakSpeech::JoinEveryWorkerAtExit);
        std::at_quick_exit(&EspeakSpeech::JoinEveryWorkerAtExit);
        return true;
    }();
    (void)registered;
    {
        LiveSet& live = Live();
        std::lock_guard lock(live.mutex);
        live.speeches.insert(this);
    }
    worker = std::thread(&EspeakSpeech::Run, this);
}

// Ends the thread in a fixed order: empty the queues, raise `quit`, wake the worker, join, then
// reset the flags. The mutex must be free during the join, because the worker needs it to see
// `quit`.
void EspeakSpeech::JoinWorker() {
    if (!worker.joinable()) return;
    {
        std::lock_guard lock(mutex);
        jobs.clear();
        finished.clear();
        ++generation;  // a text being synthesised stops at its next block
        quit = true;
    }
    wake.notify_all();
    progress.notify_all();
    worker.join();
    {
        std::lock_guard lock(mutex);
        // Reset so that a later StartWorker does not quit at once. `busy` can still be true when
        // Initialize set it and the worker left its wait through `quit`; SecondsUntilDue would
        // then never report idle.
        quit = false;
        busy = false;
    }
    LiveSet& live = Live();
    std::lock_guard lock(live.mutex);
    live.speeches.erase(this);
}

EspeakSpeech::EspeakSpeech(std::shared_ptr<IAudio> audio_, std::string pronunciationFile_,
                           std::string unihanPath_, VoiceSettings voiceSettings_)
    : audio(std::move(audio_)),
      pronunciationFile(std::move(pronunciationFile_)),
      unihanPath(std::move(unihanPath_)),
      voiceSettings(voiceSettings_), rate(voiceSettings_.rate) {}

void EspeakSpeech::SetRate(float factor) {
    // espeak-ng takes 80 to 450 words a minute.
    const float f = std::isfinite(factor) ? std::clamp(factor, 0.5f, 2.0f) : 1.0f;
    // With the default 140 words a minute, a factor of 1.25 gives 175, while 0.5 gives 70, which
    // is raised to 80. The factor applies to the configured rate, so repeated calls do not add up.
    rate = std::clamp(int(float(voiceSettings.rate) * f + 0.5f), 80, 450);
}

EspeakSpeech::~EspeakSpeech() {
    Shutdown();
}

void EspeakSpeech::Initialize(std::string_view newLocale) {
    // Every menu start initialises again; the same locale costs nothing.
    if (worker.joinable() && newLocale == locale) return;
    locale = std::string(newLocale);
    {
        std::lock_guard lock(mutex);
        // The voice change takes its place in the queue: texts queued earlier are still spoken
        // with the old voice. It is pushed before a new worker starts, so that worker finds its
        // voice job first.
        jobs.push_back({JobKind::Voice, locale, generation});
        busy = true;
    }
    if (worker.joinable())
        wake.notify_one();
    else
        StartWorker();
}

void EspeakSpeech::Queue(std::string_view text) {
    if (!worker.joinable()) {
        Log::Warning("[Speech] Not initialised; '" + std::string(text) + "' is not spoken.");
        return;
    }
    if (text.empty()) return;
    {
        std::lock_guard lock(mutex);
        // The job carries the generation current at queueing time; Speak compares it to learn
        // whether a Stop came since.
        jobs.push_back({JobKind::Text, std::string(text), generation});
    }
    wake.notify_one();
}

void EspeakSpeech::Stop() {
    if (speaking != 0 && audio) audio->Stop(speaking);
    speaking = 0;
    {
        std::lock_guard lock(mutex);
        // Voice jobs stay, or a Stop right after Initialize would lose the new voice while
        // `locale` already names it.
        std::erase_if(jobs, [](const Job& job) { return job.kind == JobKind::Text; });
        finished.clear();
        ++generation;
    }
    progress.notify_all();
}

// Starts at most one clip per call. A zero from Play leaves `speaking` at 0, so the next call goes
// on to the following clip.
void EspeakSpeech::Poll() {
    if (!audio) return;
    if (speaking != 0 && audio->IsPlaying(speaking)) return;
    speaking = 0;
    ClipRef next;
    {
        std::lock_guard lock(mutex);
        if (finished.empty()) return;
        // Taken out under the lock but played after it is released, so the worker is not held up
        // by the mixer.
        next = std::move(finished.front());
        finished.pop_front();
    }
    speaking = audio->Play(next, SoundKind::Voice, voiceSettings.volume, 1.0f, false);
}

double EspeakSpeech::SecondsUntilDue() const {
    // The gap between two words is at most this long.
    constexpr double kLook = 0.05;
    if (!audio) return std::numeric_limits<double>::infinity();
    // `speaking` goes back to 0 only in Poll or Stop, so the caller keeps being asked to look
    // until one of them has noticed the end.
    if (speaking != 0) return kLook;
    std::lock_guard lock(mutex);
    return jobs.empty() && finished.empty() && !busy ? std::numeric_limits<double>::infinity() : kLook;
}

void EspeakSpeech::Shutdown() {
    if (!worker.joinable()) return;
    // Stop goes first because JoinWorker does not silence the clip that is playing.
    Stop();
    JoinWorker();
    locale.clear();
}

bool EspeakSpeech::WaitIdleForTest(int maxMs) {
    std::unique_lock lock(mutex);
    // True means that synthesis is done, not playback: clips may still wait in `finished`. False
    // means the time ran out.
    return progress.wait_for(lock, std::chrono::milliseconds(maxMs), [&] { return jobs.empty() && !busy; });
}

bool EspeakSpeech::WaitSynthesizingForTest(int maxMs) {
    std::unique_lock lock(mutex);
    return progress.wait_for(lock, std::chrono::milliseconds(maxMs), [&] { return synthesizing; });
}

void EspeakSpeech::Run() {
    // Started on this thread so that Initialize returns without waiting for the engine.
    engineReady = EspeakEngine::Shared().Start();
    std::unique_lock lock(mutex);
    for (;;) {
        busy = false;
        progress.notify_all();
        wake.wait(lock, [&] { return quit || !jobs.empty(); });
        // Quitting wins over jobs that are still queued.
        if (quit) break;
        Job job = std::move(jobs.front());
        jobs.pop_front();
        busy = true;
        synthesizing = job.kind == JobKind::Text;
        if (synthesizing) progress.notify_all();
        // Released during the work so that Queue, Stop and Poll can get in, and because Speak
        // locks this mutex itself.
        lock.unlock();
        if (job.kind == JobKind::Voice)
            ChooseVoice(job.text);
        else
            Speak(job);
        lock.lock();
        synthesizing = false;
    }
    lock.unlock();
    // The next worker is silent until its own voice job has run.
    voice.clear();
}

void EspeakSpeech::ChooseVoice(const std::string& forLocale) {
    // Cleared first, so any failure below leaves the service silent instead of speaking with the
    // previous locale's voice.
    voice.clear();
    if (!engineReady) return;  // Start() has said why
    const LocaleChoice choice = ChooseLocale(forLocale);
    pinyin.SetTaiwanReadings(choice.taiwan);
    voice = EspeakEngine::Shared().FindVoice(choice.mandarin ? kPinyinVoice : choice.espeakName);
    pinyinVoice = choice.mandarin;
    if (voice.empty())
        Log::Warning("[Speech] espeak-ng has no voice for '" + forLocale + "'; speech stays silent.");
}

void EspeakSpeech::LoadTables() {
    // Read when the first word is said, not when the voice is chosen: a menu
    // that never speaks keeps the memory and the start-up time.
    if (tablesLoaded) return;
    // Set before loading, so a missing table is reported once and not looked for again at every
    // word.
    tablesLoaded = true;
    if (!pronunciationFile.empty()) pinyin.LoadWordsFile(pronunciationFile);
    const std::string unihan = unihanPath.empty() ? PinyinTable::FindUnihan() : unihanPath;
    if (unihan.empty())
        Log::Warning(std::string("[Speech] No character readings (") + PinyinTable::kReadingsFile +
                     ") among the assets; only the pronunciation table is used.");
    else
        pinyin.LoadUnihan(unihan);
}

void EspeakSpeech::Speak(const Job& job) {
    if (voice.empty()) return;  // the reason was logged when the voice was chosen
    if (pinyinVoice) LoadTables();
    const std::string text = pinyinVoice ? pinyin.ToPinyin(job.text) : job.text;
    // ToPinyin returns an empty string for text made of marks alone, such as "。。", so this catches
    // it before the engine is called.
    if (text.find_first_not_of(" \t\r\n,") == std::string::npos) {
        Log::Warning("[Speech] Nothing to say in '" + job.text + "'.");
        return;
    }
    // Stop() moves the generation on; espeak then stops in the middle of the text.
    const auto cancelled = [&] {
        std::lock_guard lock(mutex);
        return generation != job.generation;
    };
    std::vector<short> samples;
    EspeakEngine& engine = EspeakEngine::Shared();
    const bool ok =
        engine.Synthesize(voice, rate.load(), voiceSettings.pitch, text, cancelled, samples);
    // Checked before the result, so a text cut short by Stop is not logged as a failure.
    if (cancelled()) return;
    if (!ok || samples.empty()) {
        Log::Warning("[Speech] espeak-ng could not say '" + job.text + "'.");
        return;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = job.text;
    clip->sampleRate = engine.SampleRate();
    clip->samples.assign(samples.begin(), samples.end());

    std::lock_guard lock(mutex);
    // Compared again under the lock that guards the push: a Stop may have come after the check
    // above, and its cleared queue must not receive an old clip.
    if (job.generation == generation) finished.push_back(std::move(clip));
}

}  // namespace nadi
