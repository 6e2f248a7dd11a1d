#pragma once
// The clip an animation plays when asked for none: its default clip, or its
// first clip when no default is named.
#include <string>

#include "platform/ui/Animation.h"

namespace nadi {

inline std::string DefaultClipOf(const Animation& a) {
    if (!a.defaultClip.empty()) return a.defaultClip;
    return a.clips.empty() || !a.clips.front() ? std::string() : a.clips.front()->name;
}

}  // namespace nadi
