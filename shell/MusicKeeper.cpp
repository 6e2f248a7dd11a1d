#include "shell/MusicKeeper.h"

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/ui/AudioSource.h"

namespace nadi {

void MusicKeeper::Awake() {
    // Whatever recipe built the node, what its keeper keeps is music, and it
    // plays on the music bus from its first sample.
    for (auto& c : GetNode().Components())
        if (auto* source = dynamic_cast<AudioSource*>(c.get())) source->kind = SoundKind::Music;
    std::vector<Node*> nodes = GetEngine().FindAllWithTag(musicTag);
    if (nodes.size() < 2) return;
    for (Node* node : nodes) {
        auto* keeper = node->Get<MusicKeeper>();  // whichever game's keeper it is
        if (!keeper || keeper->instanceTime > 0) continue;
        if (GetNode().IsDestroying()) break;
        GetNode().Destroy();
        // The copy goes at the end of the frame; it must not be heard until then.
        for (auto& c : GetNode().Components())
            if (auto* source = dynamic_cast<AudioSource*>(c.get())) {
                source->playOnAwake = false;
                source->Stop();
            }
    }
}

void MusicKeeper::Start() {
    if (GetNode().IsDestroying()) return;
    GetNode().DontDestroyOnLoad();
}

}  // namespace nadi
