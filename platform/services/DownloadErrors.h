#pragma once
// The log line a finished download gets, worded the same whichever backend
// fetched it.
#include <string>

#include "platform/services/IDownload.h"

namespace nadi {

// Empty for a good download. `httpStatus` is the server's answer to a Failed
// transfer (0: none) and `detail` a fixed description of any other Failed one.
// Built from fixed words only: a backend's own detail lines carry port
// numbers and addresses, and a "404" in a port would read as a missing list.
std::string DownloadErrorText(DownloadOutcome outcome, long httpStatus, const DownloadLimits& limits,
                              const std::string& detail = {});

}  // namespace nadi
