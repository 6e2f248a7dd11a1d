#pragma once
// The word source of the find-the-picture game's word mode: the scene
// author's list of words, handed to the controller on the same node when this
// is created.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace nadi {

using TextList = std::shared_ptr<std::vector<std::string>>;

class KipTexts : public Component {
    NADI_COMPONENT(KipTexts)
public:
    // Shared with the controller, not copied: its shuffles reorder this list.
    TextList texts = std::make_shared<std::vector<std::string>>();

    void Awake() override;
};

}  // namespace nadi
