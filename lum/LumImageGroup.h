#pragma once
// The levels of the pick-the-intruder game: one image group per level, in the
// order of play. The scene author puts this next to the controller, which
// copies the groups when its scene starts.
#include <vector>

#include "platform/core/Component.h"
#include "platform/services/Assets.h"

namespace nadi {

class LumImageGroup : public Component {
    NADI_COMPONENT(LumImageGroup)
public:
    // A few pictures that look alike when small; one fills the grid and
    // another hides in it.
    struct ImageGroup {
        std::vector<Picture> images;
    };

    std::vector<ImageGroup> imageGroups;
};

}  // namespace nadi
