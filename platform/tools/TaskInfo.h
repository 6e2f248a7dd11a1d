#pragma once
// What a worker task hands back: the result, and the done flag that says it
// is there. The worker writes OutData and only then sets isDone under
// isDoneLock; the main thread reads OutData only after it has seen isDone set
// under the same lock.
#include <atomic>
#include <mutex>
#include <optional>

namespace nadi {

template <class Out>
struct TaskInfo {
    std::mutex isDoneLock;
    bool isDone = false;         // guarded by isDoneLock
    std::optional<Out> OutData;  // written by the worker before isDone is set; empty when the task failed
    // Set by the main thread when nobody wants the result any more; a long
    // task watches it and ends early.
    std::atomic<bool> stopRequested{false};
};

}  // namespace nadi
