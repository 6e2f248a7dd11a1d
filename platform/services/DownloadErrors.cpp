/*
 * Turns the outcome of a download into one line of text, empty for a good one. Most outcomes have
 * a fixed sentence, two of them filled in from the limits; Failed leaves the switch and is worded
 * from the HTTP status or else the detail.
 */
#include "platform/services/DownloadErrors.h"

namespace nadi {

namespace {
std::string Seconds(double s) {
    // to_string writes six decimals, so 15 comes as "15.000000" and ends as "15", and 2.5 ends as
    // "2.5". The point stops the loop, which keeps the zero of "10".
    std::string out = std::to_string(s);
    while (!out.empty() && out.back() == '0') out.pop_back();
    if (!out.empty() && out.back() == '.') out.pop_back();
    return out;
}
}  // namespace

std::string DownloadErrorText(DownloadOutcome outcome, long httpStatus, const DownloadLimits& limits,
                              const std::string& detail) {
    switch (outcome) {
        case DownloadOutcome::Ok:
            return {};
        case DownloadOutcome::NotFound:
            return "404 Not Found";
        case DownloadOutcome::HostNotFound:
            return "Host Not Found";
        case DownloadOutcome::Refused:
            return "Failed: could not connect to the server";
        case DownloadOutcome::TimedOut:
            return "Failed: no answer within " + Seconds(limits.timeoutSeconds) + " seconds";
        case DownloadOutcome::TooLarge:
            // Whole KiB, rounded down: 1536 bytes read as 1.
            return "Failed: the document is larger than " + std::to_string(limits.maxBytes / 1024) + " KiB";
        case DownloadOutcome::NotWeb:
            return "Failed: only http and https addresses can be fetched";
        case DownloadOutcome::SecureFailed:
            return "Failed: the secure connection could not be checked";
        case DownloadOutcome::Failed:
            break;
    }
    // Only the class of the status is shown, so 503 becomes "5xx".
    if (httpStatus >= 400)
        return "Failed: the server answered with status " + std::to_string(httpStatus / 100) + "xx";
    return "Failed: " + (detail.empty() ? std::string("the download did not work") : detail);
}

}  // namespace nadi
