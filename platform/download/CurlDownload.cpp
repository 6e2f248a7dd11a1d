/*
 * Fetches web documents over libcurl, one multi handle and one easy handle per request. Get sets
 * the transfer up, but bytes move only while the caller keeps asking IsDone, which also notices
 * the end and turns curl's result into an outcome and an error line. Write gathers the body during
 * those calls. Success, failure, refusal and cancelling all end in Finish, which fixes the result
 * and gives the handles back.
 */
#include "platform/download/CurlDownload.h"

#include <curl/curl.h>

#include <mutex>

#include "platform/core/Log.h"
#include "platform/services/DownloadErrors.h"

namespace nadi {

namespace {

// call_once makes concurrent first callers wait until curl is initialised, so no handle is created
// before that.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// tooLarge is tested before the code because a transfer stopped by Write ends as a write error,
// which would otherwise come out as a plain Failed.
DownloadOutcome OutcomeOf(CURLcode code, bool tooLarge, long httpStatus) {
    using O = DownloadOutcome;
    if (tooLarge || code == CURLE_FILESIZE_EXCEEDED) return O::TooLarge;
    switch (code) {
        case CURLE_OK:
            // curl counts a completed exchange as OK whatever the HTTP status, so error pages are
            // sorted out here: 404 gives NotFound, 503 gives Failed, 200 gives Ok.
            if (httpStatus == 404 || httpStatus == 410) return O::NotFound;
            return httpStatus >= 400 ? O::Failed : O::Ok;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY: return O::HostNotFound;
        case CURLE_COULDNT_CONNECT: return O::Refused;
        case CURLE_OPERATION_TIMEDOUT: return O::TimedOut;
        // The address was checked before the transfer began: a protocol
        // refused now is the server's answer (no HTTP at all) or a redirect.
        case CURLE_URL_MALFORMAT: return O::NotWeb;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CONNECT_ERROR: return O::SecureFailed;
        default: return O::Failed;
    }
}

// What went wrong with a transfer that curl gave up on, in fixed words (its
// own lines carry addresses and ports). Empty for what curl says well enough.
std::string TransferProblem(CURLcode code, const char* detail) {
    const std::string_view said = detail ? detail : "";
    switch (code) {
        case CURLE_UNSUPPORTED_PROTOCOL:
            if (said.find("HTTP/0.9") != said.npos || said.find("Unsupported HTTP") != said.npos)
                return "the server's answer is not an HTTP answer";
            return "the server sent the download on to an address that is not http or https";
        case CURLE_WEIRD_SERVER_REPLY: return "the server's answer is not an HTTP answer";
        case CURLE_OUT_OF_MEMORY:
            // curl refuses a head past its own bound (100 KiB) with this
            // code, and says nothing more; a real lack of memory for a
            // download of at most a megabyte is far less likely.
            return "the server's answer could not be read: its header is too large (over 100 KiB), or memory ran out";
        case CURLE_GOT_NOTHING: return "the server closed the connection without an answer";
        default: return {};
    }
}

class CurlRequest final : public IDownloadRequest {
public:
    CurlRequest(std::string_view address, const DownloadLimits& l, int waitMs)
        : url(address), limits(l), waitMilliseconds(waitMs) {}
    ~CurlRequest() override { Release(); }

    // On failure the request is already finished through Finish, so the caller learns of it from
    // IsDone and Error even when it ignores the return value.
    bool Begin() {
        if (!IDownload::IsWebAddress(url)) {
            Finish(DownloadOutcome::NotWeb, "Failed: only http and https addresses can be fetched");
            return false;
        }
        multi = curl_multi_init();
        easy = curl_easy_init();
        if (!multi || !easy) {
            Finish(DownloadOutcome::Failed, "Failed: the download could not be set up");
            return false;
        }
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
        // Keeps curl from using signals for its timeouts, which would be unsafe in a program with
        // several threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        // curl wants whole milliseconds: a limit of 10 seconds becomes 10000.
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, long(limits.timeoutSeconds * 1000));
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, long(limits.connectSeconds * 1000));
        // Stops early when the server announces too large a size; Write enforces the same limit on
        // the bytes that really arrive.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limits.maxBytes));
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(easy, CURLOPT_USERAGENT, "nadi");
        // curl keeps pointers to this buffer and to the object itself, so the request must stay at
        // one address until Release.
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, detail);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &CurlRequest::Write);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        detail[0] = '\0';
        curl_multi_add_handle(multi, easy);
        return true;
    }

    // The early return is needed, not just quick: after Finish the multi handle is null and must
    // not be driven again.
    bool IsDone() override {
        if (done) return true;
        int running = 0;
        curl_multi_perform(multi, &running);
        // With a wait of 0 this is skipped and the call returns at once. Otherwise it sleeps until
        // a socket stirs or the time is up, then performs again so that whatever arrived is
        // handled in this same call.
        if (running > 0 && waitMilliseconds > 0) {
            int events = 0;
            curl_multi_poll(multi, nullptr, 0, waitMilliseconds, &events);
            curl_multi_perform(multi, &running);
        }
        int queued = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
            if (msg->msg != CURLMSG_DONE) continue;
            long status = 0;
            // Status and result are read before Finish, which frees the handle and the message
            // they come from.
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
            const CURLcode code = msg->data.result;
            const DownloadOutcome how = OutcomeOf(code, tooLarge, status);
            std::string problem = code == CURLE_OK ? std::string() : TransferProblem(code, detail);
            if (problem.empty() && code != CURLE_OK) problem = curl_easy_strerror(code);
            // The HTTP status is passed on only for a completed exchange: a 503 arrives as 503, a
            // timeout as 0 with its description in `problem`.
            std::string errorText = CurlDownload::ErrorText(how, code == CURLE_OK ? status : 0, limits, problem);
            if (!errorText.empty() && detail[0] != '\0')
                Log::Info(std::string("[Download] ") + url + ": " + detail);
            Finish(how, std::move(errorText));
            return true;
        }
        return false;
    }

    const std::string& Text() const override { return text; }
    DownloadOutcome Outcome() const override { return outcome; }
    const std::string& Error() const override { return error; }
    // Cancelling a finished request changes nothing, so a result already delivered stays.
    void Cancel() override {
        if (!done) Finish(DownloadOutcome::Failed, "Failed: the download was cancelled");
    }

    CURLM* Multi() const { return multi; }

private:
    // Returning fewer bytes than were offered makes curl abort. With a limit of 1000 and 900 bytes
    // held, a block of 200 is refused whole, while one of 100 still fits.
    static size_t Write(char* data, size_t size, size_t count, void* self) {
        auto* r = static_cast<CurlRequest*>(self);
        const size_t n = size * count;
        if (r->text.size() + n > r->limits.maxBytes) {
            r->tooLarge = true;
            return 0;  // curl ends the transfer with a write error
        }
        r->text.append(data, n);
        return n;
    }
    // A failed request drops its partial body, so text never appears beside an error. It frees the
    // easy handle, so it must not be called from Write, which runs inside curl.
    void Finish(DownloadOutcome how, std::string errorText) {
        outcome = how;
        error = std::move(errorText);
        if (!error.empty()) text.clear();
        done = true;
        Release();
    }
    // The easy handle leaves the multi handle before either is cleaned up, the order curl asks
    // for. Nulling both lets the destructor call this again after Finish, and the checks cover a
    // setup that got only one of them.
    void Release() {
        if (multi && easy) curl_multi_remove_handle(multi, easy);
        if (easy) curl_easy_cleanup(easy);
        if (multi) curl_multi_cleanup(multi);
        easy = nullptr;
        multi = nullptr;
    }

    std::string url;
    DownloadLimits limits;
    int waitMilliseconds = 0;
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    std::string text, error;
    // Reads as Failed until the request is done, so it means something only after IsDone has
    // returned true.
    DownloadOutcome outcome = DownloadOutcome::Failed;
    char detail[CURL_ERROR_SIZE] = {};
    bool done = false;
    bool tooLarge = false;
};

}  // namespace

CurlDownload::CurlDownload(int waitMs) : waitMilliseconds(waitMs) { GlobalInit(); }
CurlDownload::~CurlDownload() = default;

// The result is never null: a refused address gives a request that is already done, with its error
// set.
std::shared_ptr<IDownloadRequest> CurlDownload::Get(std::string_view url, const DownloadLimits& limits) {
    auto r = std::make_shared<CurlRequest>(url, limits, waitMilliseconds);
    r->Begin();
    return r;
}

std::string CurlDownload::ErrorText(DownloadOutcome outcome, long httpStatus, const DownloadLimits& limits,
                                    const std::string& detail) {
    return DownloadErrorText(outcome, httpStatus, limits, detail);
}

// Only waits; the transfer itself advances at the next IsDone. Returns at once for a finished
// request or one of another class.
void CurlDownload::WaitForActivity(IDownloadRequest& request, int milliseconds) {
    auto* r = dynamic_cast<CurlRequest*>(&request);
    if (!r || !r->Multi()) return;
    int events = 0;
    curl_multi_poll(r->Multi(), nullptr, 0, milliseconds, &events);
}

}  // namespace nadi
