#pragma once
// The picture source of the find-the-picture game: the scene author's list of
// pictures, handed to the controller on the same node when this is created.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/services/Assets.h"

namespace nadi {

using PictureList = std::shared_ptr<std::vector<Picture>>;

class KipImages : public Component {
    NADI_COMPONENT(KipImages)
public:
    // Shared with the controller, not copied: its shuffles reorder this list.
    PictureList images = std::make_shared<std::vector<Picture>>();

    void Awake() override;
};

}  // namespace nadi
