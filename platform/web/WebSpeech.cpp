/*
 * Passes speech calls to the browser's speechSynthesis through small JavaScript functions. The
 * chosen voice is kept in Module.nadiVoice, so it belongs to the page and not to one WebSpeech
 * object. Initialize has to come before Queue, which only warns and returns while no voice is
 * chosen; after that each text goes to the browser, which keeps its own queue.
 */
#include "platform/web/WebSpeech.h"

#include <emscripten/emscripten.h>

#include <limits>

#include "platform/core/Log.h"

namespace nadi {

namespace {

// Picks the voice for `locale` (zh-TW: a zh-TW voice, else zh-*, else none)
// now and whenever the browser's list of voices changes.
EM_JS(void, nadi_speech_choose, (const char* localeText), {
    var s = (typeof speechSynthesis !== 'undefined') ? speechSynthesis : null;
    var want = UTF8ToString(localeText).replace('_', '-').toLowerCase();
    var family = want.split('-')[0];
    var choose = function() {
        if (!s) return;
        var voices = s.getVoices();
        var exact = null, near = null;
        for (var i = 0; i < voices.length; ++i) {
            // Brought to the same form as the wanted locale, so that zh_TW and zh-TW both compare
            // as zh-tw.
            var lang = String(voices[i].lang || "").replace('_', '-').toLowerCase();
            if (!exact && lang === want) exact = voices[i];
            if (!near && lang.split('-')[0] === family) near = voices[i];
        }
        // Chosen afresh on each call, so a near match gives way once an exact voice appears in the
        // list.
        Module.nadiVoice = exact || near || null;
    };
    choose();
    if (s && !Module.nadiVoiceWatch) {
        // Keeps a repeated Initialize from adding the listeners again.
        Module.nadiVoiceWatch = true;
        if (s.addEventListener) s.addEventListener('voiceschanged', choose);
        // A hidden page says nothing, as the game stands still.
        document.addEventListener('visibilitychange', function() { if (document.hidden) s.cancel(); });
    }
});

EM_JS(int, nadi_speech_has_voice, (), { return Module.nadiVoice ? 1 : 0; });

EM_JS(void, nadi_speech_say, (const char* text, float rate, float volume), {
    if (typeof speechSynthesis === 'undefined' || !Module.nadiVoice) return;
    var u = new SpeechSynthesisUtterance(UTF8ToString(text));
    u.voice = Module.nadiVoice;
    u.lang = Module.nadiVoice.lang;
    u.rate = Math.max(0.1, Math.min(10, rate));
    u.volume = Math.max(0, Math.min(1, volume));
    speechSynthesis.speak(u);
});

EM_JS(void, nadi_speech_cancel, (), {
    if (typeof speechSynthesis !== 'undefined') speechSynthesis.cancel();
});

}  // namespace

WebSpeech::WebSpeech(std::shared_ptr<IAudio> a) : audio(std::move(a)) {}

void WebSpeech::Initialize(std::string_view l) {
    locale = std::string(l.empty() ? "zh-TW" : l);
    nadi_speech_choose(locale.c_str());
}

bool WebSpeech::HasVoice() const { return nadi_speech_has_voice() != 0; }

void WebSpeech::Stop() { nadi_speech_cancel(); }

void WebSpeech::Queue(std::string_view text) {
    if (!HasVoice()) {
        // Logged once per object, however many words are skipped.
        if (!warned) Log::Warning("[Speech] This browser has no voice for " + locale + "; words are not said.");
        warned = true;
        return;
    }
    // The two volumes multiply: 0.5 and 0.5 give 0.25, and either at 0 skips the text. Without a
    // mixer the voice is at full volume.
    const float volume = audio ? audio->MasterVolume() * audio->BusVolume(AudioBus::Voice) : 1.0f;
    if (volume <= 0) return;
    // Copied into a string because a string_view need not end in the zero byte that UTF8ToString
    // looks for.
    nadi_speech_say(std::string(text).c_str(), rate, volume);
}

void WebSpeech::Shutdown() { nadi_speech_cancel(); }

// The browser speaks on its own; there is nothing to hand over each frame.
double WebSpeech::SecondsUntilDue() const { return std::numeric_limits<double>::infinity(); }

}  // namespace nadi
