#pragma once
// Downloads of small text documents by web address. A request makes progress
// only when it is asked whether it is done, once per frame, and that question
// never waits on the network, so no frame stalls however slow the server is.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace nadi {

// How a download ended. A caller decides what to tell the player from this,
// never from the wording of the error line, which is for the log.
enum class DownloadOutcome {
    Ok,
    NotFound,      // the server has no such document (404 or 410)
    HostNotFound,  // the name does not resolve
    Refused,       // no connection to the server
    SecureFailed,  // the secure connection could not be checked
    TimedOut,      // no whole answer within the time limit
    TooLarge,      // the document is over the size cap
    NotWeb,        // not an http or https address
    Failed,        // anything else: a server error, a cancelled transfer …
};

struct DownloadLimits {
    std::size_t maxBytes = 1 << 20;  // a question list is a few kilobytes
    // The whole transfer, connecting included. Callers name their own; this
    // only keeps one that names none from waiting for ever.
    double timeoutSeconds = 15;
    double connectSeconds = 8;
};

class IDownloadRequest {
public:
    virtual ~IDownloadRequest() = default;
    // Moves the transfer on without waiting; true once it has ended either way.
    virtual bool IsDone() = 0;
    // The document, once done; empty after a failure.
    virtual const std::string& Text() const = 0;
    // How it ended, once done.
    virtual DownloadOutcome Outcome() const = 0;
    // Empty on success. Otherwise one line for the log that says what went
    // wrong: "404 Not Found", "Host Not Found", or "Failed: …" for the rest.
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
