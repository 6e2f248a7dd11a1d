#pragma once
// Reads each question aloud as it opens, and the follow-up when it shows, for
// children who cannot read yet. A tap on the question says it again.
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace nadi {

class Engine;
class ZarGameController;

class SpeakQuestion : public Component {
    NADI_COMPONENT(SpeakQuestion)
public:
    Handle<ZarGameController> quiz;
    void Update() override;
    bool WantsFrames() const override { return false; }  // it follows changes made elsewhere
    void SayChild(std::string_view name);

    // Says a text with the zh-TW voice while the sound switch is on, as the
    // other games speak, cutting off whatever was being said.
    static void Say(Engine& engine, const std::string& text);

private:
    bool wasOpen = false;
    bool wasExplained = false;
};

}  // namespace nadi
