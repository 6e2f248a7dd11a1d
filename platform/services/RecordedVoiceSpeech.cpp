/*
 * Looks up each queued text among the recordings and plays what it finds, or passes the text to
 * the synthesized voice. Recordings play one at a time: Queue starts one when nothing is playing,
 * and Poll starts the next once the current one has ended. Without regular calls to Poll, the
 * clips in `waiting` would stay there.
 */
#include "platform/services/RecordedVoiceSpeech.h"

#include <limits>
#include <string>

#include "platform/core/Log.h"

namespace nadi {

RecordedVoiceSpeech::RecordedVoiceSpeech(std::shared_ptr<ISpeech> s, std::shared_ptr<IAudio> a,
                                         std::shared_ptr<VoiceRecordings> r)
    : synthesized(std::move(s)), audio(std::move(a)), recordings(std::move(r)) {}

void RecordedVoiceSpeech::Initialize(std::string_view locale) { synthesized->Initialize(locale); }

// A recording is said at the pace it was recorded; the rate is the synthesised voice's.
void RecordedVoiceSpeech::SetRate(float factor) { synthesized->SetRate(factor); }

void RecordedVoiceSpeech::Stop() {
    waiting.clear();
    if (audio && playing) audio->Stop(playing);
    playing = 0;
    synthesized->Stop();
}

void RecordedVoiceSpeech::Queue(std::string_view text) {
    auto clip = recordings ? recordings->Load(text) : std::nullopt;
    if (!clip) {
        synthesized->Queue(text);
        return;
    }
    Log::Info("[Speech] Play " + VoiceRecordings::Label(text));
    if (!audio) return;
    waiting.push_back(std::make_shared<AudioClip>(std::move(*clip)));
    // `playing` keeps its id after the clip has ended, so the id alone does not show that the
    // audio is busy.
    if (!playing || !audio->IsPlaying(playing)) PlayNext();
}

void RecordedVoiceSpeech::PlayNext() {
    playing = 0;
    if (waiting.empty() || !audio) return;
    playing = audio->Play(waiting.front(), SoundKind::Voice, volume, 1, false);
    waiting.pop_front();
}

void RecordedVoiceSpeech::Shutdown() {
    Stop();
    synthesized->Shutdown();
}

void RecordedVoiceSpeech::Poll() {
    synthesized->Poll();
    if (playing && audio && !audio->IsPlaying(playing)) PlayNext();
}

double RecordedVoiceSpeech::SecondsUntilDue() const {
    // Waiting clips ask for a Poll within 0.05 s; the last clip's end needs none, since Queue
    // checks for it.
    const double own = waiting.empty() ? std::numeric_limits<double>::infinity() : 0.05;
    return std::min(own, synthesized->SecondsUntilDue());
}

}  // namespace nadi
