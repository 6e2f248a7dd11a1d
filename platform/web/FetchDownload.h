#pragma once
// Downloads in the browser, through emscripten's fetch (an XMLHttpRequest
// under it). The browser moves the transfer on between frames; IsDone only
// looks at what its callbacks left, so no frame waits. Same limits, time-outs
// and log lines as the desktop's: the body is capped as it arrives, and a
// transfer that outlives its time limit is cut off by the game itself, so
// that a server that never answers cannot hold the quiz.
//
// The browser hides why a transfer failed: no connection, a name that does
// not resolve and a document on another site that does not allow being read
// (no CORS headers) all look alike, and all end as Refused.
#include <memory>
#include <string_view>

#include "platform/services/IDownload.h"

namespace nadi {

class FetchDownload final : public IDownload {
public:
    std::shared_ptr<IDownloadRequest> Get(std::string_view url, const DownloadLimits& limits = {}) override;
};

}  // namespace nadi
