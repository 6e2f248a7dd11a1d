#pragma once
// Downloads through libcurl's multi interface. Each request is moved on by
// IsDone(), which lets curl do what it can without waiting, so a frame that
// asks never blocks on the network. Only http and https are spoken (also
// after a redirect), the body is capped, and every transfer has a time limit.
#include <memory>
#include <string>
#include <string_view>

#include "platform/services/IDownload.h"

namespace nadi {

class CurlDownload final : public IDownload {
public:
    // `waitMilliseconds` is how long asking a request whether it is done may
    // wait for the network: 0 for the window, where no frame may stall; a
    // little for runs on simulated time (control mode), where frames come
    // faster than any server could answer.
    explicit CurlDownload(int waitMilliseconds = 0);
    ~CurlDownload() override;
    std::shared_ptr<IDownloadRequest> Get(std::string_view url, const DownloadLimits& limits = {}) override;

    // The error line for a finished transfer (empty for a good one). Public
    // so the wording can be checked for every outcome; `httpStatus` is the
    // server's answer to a Failed transfer (0: none) and `detail` a fixed
    // description of any other Failed one.
    static std::string ErrorText(DownloadOutcome outcome, long httpStatus, const DownloadLimits& limits,
                                 const std::string& detail = {});
    // Waits up to `milliseconds` for network activity on any of `request`'s
    // sockets (for tools and tests that drive a request without frames).
    static void WaitForActivity(IDownloadRequest& request, int milliseconds);

private:
    int waitMilliseconds = 0;
};

}  // namespace nadi
