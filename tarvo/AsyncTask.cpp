/*
 * Start hangs a component on a new node under the scene root, and Run gives it a worker thread
 * that shares a TaskInfo with it. Update polls that TaskInfo, then joins the worker, passes the
 * result to the callback and destroys the node. StopWorker ends a run early and blocks until the
 * task returns.
 */
#include "tarvo/AsyncTask.h"

#include <exception>
#include <string>
#include <system_error>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"

namespace nadi {

AsyncTask::~AsyncTask() {
    // Destroying a std::thread that is still joinable would terminate the program.
    StopWorker();
}

AsyncTask* AsyncTask::Start(Engine& engine, std::any inData, Task task, OnFinished onFinishedCallback) {
    Node* node = engine.SceneRoot().AddChild("AsyncTask");
    AsyncTask* asyncTask = node->AddComponent<AsyncTask>();
    asyncTask->Run(std::move(inData), std::move(task), std::move(onFinishedCallback));
    return asyncTask;
}

AsyncTask* AsyncTask::Start(Engine& engine, std::any inData, SimpleTask task, OnFinished onFinishedCallback) {
    // The wrapper drops the stop flag, so StopWorker has to wait for a SimpleTask to finish.
    Task wrapped = [task = std::move(task)](std::any in, const std::atomic<bool>&) {
        return task(std::move(in));
    };
    return Start(engine, std::move(inData), std::move(wrapped), std::move(onFinishedCallback));
}

void AsyncTask::Run(std::any inData, Task task, OnFinished callback) {
    // A second Run waits for the first worker; its result and callback are then replaced, not
    // delivered.
    StopWorker();
    onFinishedCallback = std::move(callback);
    taskInfo = std::make_shared<TaskInfo>();
    // The thread owns its input, its function and a share of its TaskInfo;
    // nothing of the engine goes across.
    auto body = [info = taskInfo, task = std::move(task), in = std::move(inData)]() mutable {
        std::any out;
        try {
            // An empty or throwing task leaves `out` empty, and the callback still runs with that.
            if (task) out = task(std::move(in), info->stopRequested);
        } catch (const std::exception& e) {
            Log::Error(std::string("[AsyncTask] The task stopped with an exception: ") + e.what());
        } catch (...) {
            Log::Error("[AsyncTask] The task stopped with an unknown exception.");
        }
        // The input and the function die here, on this thread, before the
        // result is handed over.
        in.reset();
        task = nullptr;
        // Written before the lock is taken: releasing the lock with isDone set makes OutData
        // visible to Update.
        info->OutData = std::move(out);
        std::lock_guard lock(info->isDoneLock);
        info->isDone = true;
    };
    try {
        worker = std::make_unique<std::thread>(std::move(body));
    } catch (const std::system_error& e) {
        // No thread to be had: report an empty result on the next frame.
        Log::Error(std::string("[AsyncTask] Could not start a worker thread: ") + e.what());
        std::lock_guard lock(taskInfo->isDoneLock);
        taskInfo->isDone = true;
    }
}

void AsyncTask::Update() {
    if (!taskInfo) return;
    {
        std::lock_guard lock(taskInfo->isDoneLock);
        if (!taskInfo->isDone) return;
    }
    // Null when the thread could not start.
    if (worker) {
        worker->join();
        worker.reset();
    }
    std::any out = std::move(taskInfo->OutData);
    // Without a TaskInfo a further Update returns at once, so the result is delivered once.
    taskInfo.reset();
    OnFinished callback = std::move(onFinishedCallback);
    onFinishedCallback = nullptr;
    if (callback) callback(std::move(out));
    GetNode().Destroy();
}

void AsyncTask::OnDestroy() {
    StopWorker();
}

void AsyncTask::StopWorker() {
    if (!worker) return;
    if (taskInfo) taskInfo->stopRequested = true;
    if (worker->joinable()) worker->join();
    worker.reset();
}

}  // namespace nadi
