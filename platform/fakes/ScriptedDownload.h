/*
 * Answers download requests from a table keyed by exact address, without touching the network.
 * Get() copies the scripted answer into a Request, which is done at once unless marked pending;
 * Finish() then ends it. Requests are kept in order, so a test can look at them later.
 */
#pragma once
// A download service that answers what the test scripted, when the test says.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/IDownload.h"

namespace nadi {

class ScriptedDownload final : public IDownload {
public:
    struct Response {
        std::string text;
        std::string error;
        bool pending = false;  // stays under way until Finish()
        // How it ends; a scripted error with no outcome named ends as Failed.
        DownloadOutcome outcome = DownloadOutcome::Ok;
    };
    class Request final : public IDownloadRequest {
    public:
        // Counts the polls, so a test can see how often the caller asked. A cancelled request
        // counts as done, so a caller waiting on it does not wait forever.
        bool IsDone() override {
            ++polls;
            return done || cancelled;
        }
        const std::string& Text() const override { return text; }
        // Cancelling before the end reads as Failed; cancelling a finished request changes
        // nothing.
        DownloadOutcome Outcome() const override { return cancelled && !done ? DownloadOutcome::Failed : outcome; }
        const std::string& Error() const override { return error; }
        void Cancel() override { cancelled = true; }
        std::string url, text, error;
        DownloadOutcome outcome = DownloadOutcome::Ok;
        bool done = false, cancelled = false;
        int polls = 0;
    };

    std::shared_ptr<IDownloadRequest> Get(std::string_view url, const DownloadLimits& limits = {}) override {
        auto r = std::make_shared<Request>();
        r->url = std::string(url);
        lastLimits = limits;
        auto it = responses.find(r->url);
        // Tested before the table, so an address that is not http or https is refused even when an
        // answer is scripted for it.
        if (!IsWebAddress(url)) {
            r->error = "Failed: only http and https addresses can be fetched";
            r->outcome = DownloadOutcome::NotWeb;
            r->done = true;
        } else if (it == responses.end()) {
            r->error = "404 Not Found";
            r->outcome = DownloadOutcome::NotFound;
            r->done = true;
        } else {
            // Text, error and outcome are filled in even while pending; only IsDone() tells the
            // caller to wait. Being copies, they do not follow later edits to `responses`.
            r->text = it->second.text;
            r->error = it->second.error;
            r->outcome = it->second.outcome;
            if (r->outcome == DownloadOutcome::Ok && !r->error.empty()) r->outcome = DownloadOutcome::Failed;
            r->done = !it->second.pending;
        }
        requests.push_back(r);
        return r;
    }
    // Ends every pending request of this address with its scripted answer.
    void Finish(const std::string& url) {
        // Ends only requests already made. The response stays pending in the table, so a later
        // Get() of the same address waits for another Finish().
        for (auto& r : requests)
            if (r->url == url) r->done = true;
    }

    std::map<std::string, Response> responses;
    std::vector<std::shared_ptr<Request>> requests;
    DownloadLimits lastLimits;
};

}  // namespace nadi
