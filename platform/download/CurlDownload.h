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
    CurlDownload();
    ~CurlDownload() override;
    std::shared_ptr<IDownloadRequest> Get(std::string_view url, const DownloadLimits& limits = {}) override;

    // The error line for a finished transfer: curl's result code, the HTTP
    // status, and whether the body went over the cap. Public so the wording
    // can be checked for every kind of failure.
    static std::string ErrorText(int curlCode, long httpStatus, bool tooLarge, const DownloadLimits& limits);
    // Waits up to `milliseconds` for network activity on any of `request`'s
    // sockets (for tools and tests that drive a request without frames).
    static void WaitForActivity(IDownloadRequest& request, int milliseconds);
};

}  // namespace nadi
