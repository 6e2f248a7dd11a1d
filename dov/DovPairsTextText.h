#pragma once
// The word-and-word source of the pair-matching game: the scene author's
// pairs, handed to the controller on the same node when this is created.
#include <vector>

#include "dov/PairTextText.h"
#include "platform/core/Component.h"

namespace nadi {

class DovPairsTextText : public Component {
    NADI_COMPONENT(DovPairsTextText)
public:
    std::vector<PairTextText> pairsTextText;

    void Awake() override;
};

}  // namespace nadi
