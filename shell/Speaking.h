#pragma once
// The one rule for saying a word aloud: only while the sound switch is fully
// on ("SoundVolume" exactly 1), and a new word cuts off the one before.
#include <string_view>

namespace nadi {

class Engine;

// Stops what is being said and says `word`; nothing while the sound is not
// fully on or the word is empty. True when it spoke.
bool SpeakIfSoundOn(Engine& engine, std::string_view word);

}  // namespace nadi
