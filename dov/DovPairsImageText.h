#pragma once
// The picture-and-word source of the pair-matching game: the scene author's
// pictures, each of which makes one pair with its own name. Handed to the
// controller on the same node when this is created.
#include <vector>

#include "platform/core/Component.h"
#include "platform/services/Assets.h"

namespace nadi {

class DovPairsImageText : public Component {
    NADI_COMPONENT(DovPairsImageText)
public:
    std::vector<Picture> pairs;

    void Awake() override;
};

}  // namespace nadi
