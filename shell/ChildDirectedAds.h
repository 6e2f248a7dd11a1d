#pragma once
// What every ad request of the game carries. The players are four to seven:
// any ad that ever comes asks for general-audience content, in a request
// marked as meant for children. Banners and interstitials of every game and
// of the puzzle take their requests from here, so none can leave it out.
#include "platform/services/IAds.h"

namespace nadi {

class ChildDirectedAds {
public:
    static constexpr const char* kContentRatingKey = "max_ad_content_rating";
    static constexpr const char* kContentRating = "G";
    static constexpr const char* kChildDirectedKey = "tag_for_child_directed_treatment";
    static constexpr const char* kChildDirected = "1";

    static AdRequest Request();
};

}  // namespace nadi
