#pragma once
// Runs one function on a background thread and hands its result back on the
// main thread.
//
// The worker touches nothing but its own input and its TaskInfo: it stores
// the result in OutData and only then sets isDone under isDoneLock. The main
// thread looks at isDone under the same lock in Update, and reads OutData only
// once it has seen isDone set; then it calls the callback and destroys the
// task's node.
//
// A task whose node goes away first (a scene unloaded mid-task) asks the
// worker to stop and waits for it, so the worker never outlives what it reads.
// Tasks that may run long watch the stop flag they are given.
//
// Input and result are typed: Start<In, Out> moves the input to the worker
// and gives the callback the result, or nothing when the task threw or no
// thread could be started.
#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/tools/TaskInfo.h"

namespace nadi {

class Engine;

class AsyncTask : public Component {
    NADI_COMPONENT(AsyncTask)
public:
    template <class In, class Out>
    using Task = std::function<Out(In inData, const std::atomic<bool>& stopRequested)>;
    template <class Out>
    using OnFinished = std::function<void(std::optional<Out> outData)>;

    AsyncTask() = default;
    // A copy has no task of its own.
    AsyncTask(const AsyncTask& other) : Component(other) {}
    ~AsyncTask() override;

    // Makes a scene node "AsyncTask" that carries the task, and runs it.
    template <class In, class Out>
    static AsyncTask* Start(Engine& engine, In inData, Task<In, Out> task,
                            OnFinished<Out> onFinishedCallback) {
        AsyncTask* asyncTask = MakeNode(engine);
        asyncTask->Run<In, Out>(std::move(inData), std::move(task), std::move(onFinishedCallback));
        return asyncTask;
    }

    template <class In, class Out>
    void Run(In inData, Task<In, Out> task, OnFinished<Out> onFinishedCallback) {
        StopWorker();
        auto typed = std::make_unique<Typed<Out>>();
        typed->info = std::make_shared<TaskInfo<Out>>();
        typed->callback = std::move(onFinishedCallback);
        // The thread owns its input, its function and a share of its TaskInfo;
        // nothing of the engine goes across.
        auto body = [info = typed->info, task = std::move(task), in = std::move(inData)]() mutable {
            std::optional<Out> out;
            try {
                if (task) out.emplace(task(std::move(in), info->stopRequested));
            } catch (const std::exception& e) {
                Log::Error(std::string("[AsyncTask] The task stopped with an exception: ") + e.what());
            } catch (...) {
                Log::Error("[AsyncTask] The task stopped with an unknown exception.");
            }
            // The function dies here, on this thread, before the result is handed over.
            task = nullptr;
            info->OutData = std::move(out);
            std::lock_guard lock(info->isDoneLock);
            info->isDone = true;
        };
        job = std::move(typed);
        try {
            worker = std::make_unique<std::thread>(std::move(body));
        } catch (const std::system_error& e) {
            NoThread(e);
        }
    }

    void Update() override;
    void OnDestroy() override;

    bool IsRunning() const { return bool(worker); }

private:
    // The typed half, behind one small interface so the component itself is not a template.
    struct Job {
        virtual ~Job() = default;
        virtual bool Done() = 0;
        virtual void MarkDone() = 0;
        virtual void RequestStop() = 0;
        virtual void Finish() = 0;  // hands the result to the callback
    };
    template <class Out>
    struct Typed final : Job {
        std::shared_ptr<TaskInfo<Out>> info;
        OnFinished<Out> callback;
        bool Done() override {
            std::lock_guard lock(info->isDoneLock);
            return info->isDone;
        }
        void MarkDone() override {
            std::lock_guard lock(info->isDoneLock);
            info->isDone = true;
        }
        void RequestStop() override { info->stopRequested = true; }
        void Finish() override {
            std::optional<Out> out = std::move(info->OutData);
            OnFinished<Out> call = std::move(callback);
            callback = nullptr;
            if (call) call(std::move(out));
        }
    };

    static AsyncTask* MakeNode(Engine& engine);
    void NoThread(const std::system_error& e);
    void StopWorker();

    std::unique_ptr<Job> job;
    std::unique_ptr<std::thread> worker;
};

}  // namespace nadi
