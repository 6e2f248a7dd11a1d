#pragma once
// Downloads of small text documents by web address. A request makes progress
// only when it is asked whether it is done, once per frame, and that question
// never waits on the network, so no frame stalls however slow the server is.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace nadi {

struct DownloadLimits {
    std::size_t maxBytes = 1 << 20;  // a question list is a few kilobytes
    double timeoutSeconds = 15;      // the whole transfer, connecting included
    double connectSeconds = 8;
};

class IDownloadRequest {
public:
    virtual ~IDownloadRequest() = default;
    // Moves the transfer on without waiting; true once it has ended either way.
    virtual bool IsDone() = 0;
    // The document, once done; empty after a failure.
    virtual const std::string& Text() const = 0;
    // Empty on success. Otherwise one line that says what went wrong; it
    // contains "404" for a missing document, "Host Not Found" for a name that
    // does not resolve and "Failed" for every other failure.
    virtual const std::string& Error() const = 0;
    virtual void Cancel() = 0;
};

class IDownload {
public:
    virtual ~IDownload() = default;
    // Only http and https addresses are fetched; anything else ends at once
    // with an error.
    virtual std::shared_ptr<IDownloadRequest> Get(std::string_view url, const DownloadLimits& limits = {}) = 0;

    // Whether the address is one the game may fetch: http:// or https:// and a host.
    static bool IsWebAddress(std::string_view url) {
        auto starts = [&](std::string_view scheme) {
            if (url.size() <= scheme.size()) return false;
            for (size_t i = 0; i < scheme.size(); ++i) {
                char c = url[i];
                if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
                if (c != scheme[i]) return false;
            }
            return true;
        };
        return starts("http://") || starts("https://");
    }
};

}  // namespace nadi
