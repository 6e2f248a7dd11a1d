/*
 * Runs one browser GET per request object and turns its ending into an outcome, an error line and,
 * on success, the body text. Get starts the transfer and returns the object; the fetch callbacks
 * find it again through userData, while the caller polls IsDone, which also applies the time
 * limit. Only Finish sets done, and the callbacks, IsDone and Cancel check it first, so the first
 * ending stands.
 */
#include "platform/web/FetchDownload.h"

#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <cstring>
#include <string>

#include "platform/core/Log.h"
#include "platform/services/DownloadErrors.h"

namespace nadi {

namespace {

class FetchRequest final : public IDownloadRequest {
public:
    FetchRequest(std::string_view address, const DownloadLimits& l) : url(address), limits(l) {}
    ~FetchRequest() override { Close(); }

    // An address that is refused, or a fetch that cannot be set up, is finished before this
    // returns, so the first IsDone already gives true.
    void Begin() {
        if (!IDownload::IsWebAddress(url)) {
            Finish(DownloadOutcome::NotWeb, 0);
            return;
        }
        emscripten_fetch_attr_t attr;
        emscripten_fetch_attr_init(&attr);
        std::strcpy(attr.requestMethod, "GET");
        attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
        attr.timeoutMSecs = static_cast<unsigned long>(limits.timeoutSeconds * 1000);
        // A bare pointer: the request must stay at this address while the transfer runs, which is
        // why its destructor closes the fetch.
        attr.userData = this;
        attr.onsuccess = &FetchRequest::Succeeded;
        attr.onerror = &FetchRequest::Failed;
        attr.onprogress = &FetchRequest::Progress;
        startedAt = emscripten_get_now();
        fetch = emscripten_fetch(&attr, url.c_str());
        if (!fetch) Finish(DownloadOutcome::Failed, 0, "the download could not be set up");
    }

    bool IsDone() override {
        // The browser's own time-out ends the transfer too, but one that is
        // cut off here is known for what it was.
        if (!done && emscripten_get_now() - startedAt > limits.timeoutSeconds * 1000)
            Finish(DownloadOutcome::TimedOut, 0);
        return done;
    }
    const std::string& Text() const override { return text; }
    DownloadOutcome Outcome() const override { return outcome; }
    const std::string& Error() const override { return error; }
    void Cancel() override {
        if (!done) Finish(DownloadOutcome::Failed, 0, "the download was cancelled");
    }

private:
    static FetchRequest* Of(emscripten_fetch_t* f) { return static_cast<FetchRequest*>(f->userData); }

    static void Succeeded(emscripten_fetch_t* f) {
        FetchRequest* self = Of(f);
        if (self->done) return;
        // Measured again on the complete body before it is copied; a body of exactly maxBytes is
        // still accepted.
        if (f->numBytes > self->limits.maxBytes) {
            self->Finish(DownloadOutcome::TooLarge, 0);
            return;
        }
        // Copied because Finish closes the fetch, and the data goes with it.
        self->text.assign(f->data, std::size_t(f->numBytes));
        self->Finish(DownloadOutcome::Ok, 0);
    }
    static void Failed(emscripten_fetch_t* f) {
        FetchRequest* self = Of(f);
        if (self->done) return;
        // Below 400 there is no HTTP error to report, so the elapsed time decides: with a limit of
        // 10 seconds, a failure after 9900 ms or more is TimedOut and an earlier one Refused. The
        // one percent of slack covers a browser time-out that fires slightly early.
        const long status = f->status;
        if (status == 404 || status == 410)
            self->Finish(DownloadOutcome::NotFound, status);
        else if (status >= 400)
            self->Finish(DownloadOutcome::Failed, status);
        else if (emscripten_get_now() - self->startedAt >= self->limits.timeoutSeconds * 1000 * 0.99)
            self->Finish(DownloadOutcome::TimedOut, 0);
        else
            self->Finish(DownloadOutcome::Refused, 0);
    }
    static void Progress(emscripten_fetch_t* f) {
        FetchRequest* self = Of(f);
        if (self->done) return;
        // The size the server announces, or what has come so far.
        if (f->totalBytes > self->limits.maxBytes || f->dataOffset + f->numBytes > self->limits.maxBytes)
            self->Finish(DownloadOutcome::TooLarge, 0);
    }

    void Finish(DownloadOutcome how, long status, const std::string& detail = {}) {
        outcome = how;
        error = DownloadErrorText(how, status, limits, detail);
        // An empty error text marks success; otherwise the body is dropped, so a failed request
        // has no text.
        if (!error.empty()) {
            text.clear();
            Log::Info("[Download] " + url + ": " + error);
        }
        // Set before Close, so that a callback run during the close would return at its own check.
        done = true;
        Close();
    }
    void Close() {
        // Closing a transfer still under way aborts it; its callbacks do not come.
        if (fetch) emscripten_fetch_close(fetch);
        // Cleared so that the destructor's Close does nothing after Finish has closed the fetch.
        fetch = nullptr;
    }

    std::string url;
    DownloadLimits limits;
    emscripten_fetch_t* fetch = nullptr;
    double startedAt = 0;
    std::string text, error;
    DownloadOutcome outcome = DownloadOutcome::Failed;
    bool done = false;
};

}  // namespace

std::shared_ptr<IDownloadRequest> FetchDownload::Get(std::string_view url, const DownloadLimits& limits) {
    auto r = std::make_shared<FetchRequest>(url, limits);
    r->Begin();
    return r;
}

}  // namespace nadi
