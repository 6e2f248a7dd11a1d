#pragma once
// Loads a test interstitial on request. Nothing in the game calls it and
// nothing shows it; the interstitials players see belong to the game
// controllers.
#include <memory>

#include "platform/core/Component.h"

namespace nadi {

class IInterstitialAd;

class AdmobInterstitial : public Component {
    NADI_COMPONENT(AdmobInterstitial)
public:
    AdmobInterstitial();

    std::shared_ptr<IInterstitialAd> interstitial;

    void RequestInterstitial();
};

}  // namespace nadi
