/*
 * Fills a new request on each call, so callers share no state.
 */
#include "shell/ChildDirectedAds.h"

namespace nadi {

AdRequest ChildDirectedAds::Request() {
    AdRequest request;
    request.extras[kContentRatingKey] = kContentRating;
    request.extras[kChildDirectedKey] = kChildDirected;
    return request;
}

}  // namespace nadi
