#pragma once
// Runs one function on a background thread and hands its result back on the
// main thread. This is the only place in the game with a second thread.
//
// The worker touches nothing but its own input and its TaskInfo: it stores
// the result in OutData and only then sets isDone under isDoneLock. The main
// thread looks at isDone under the same lock in Update, and reads OutData only
// once it has seen isDone set; then it calls the callback and destroys the
// task's node.
//
// A task whose node goes away first (a scene unloaded mid-generation) asks the
// worker to stop and waits for it, so the worker never outlives what it reads
// (the engine's clock, for the board search). Tasks that may run long should
// watch the stop flag they are given.
#include <any>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "platform/core/Component.h"
#include "tarvo/TaskInfo.h"

namespace nadi {

class Engine;

class AsyncTask : public Component {
    NADI_COMPONENT(AsyncTask)
public:
    using Task = std::function<std::any(std::any inData, const std::atomic<bool>& stopRequested)>;
    using SimpleTask = std::function<std::any(std::any inData)>;
    using OnFinished = std::function<void(std::any outData)>;

    AsyncTask() = default;
    // A copy has no task of its own.
    AsyncTask(const AsyncTask& other) : Component(other) {}
    ~AsyncTask() override;

    // Makes a scene node "AsyncTask" that carries the task, and runs it.
    static AsyncTask* Start(Engine& engine, std::any inData, Task task, OnFinished onFinishedCallback);
    static AsyncTask* Start(Engine& engine, std::any inData, SimpleTask task, OnFinished onFinishedCallback);

    void Run(std::any inData, Task task, OnFinished onFinishedCallback);

    void Update() override;
    void OnDestroy() override;

    bool IsRunning() const { return bool(worker); }

    std::shared_ptr<TaskInfo> taskInfo;
    OnFinished onFinishedCallback;

private:
    void StopWorker();

    std::unique_ptr<std::thread> worker;
};

}  // namespace nadi
