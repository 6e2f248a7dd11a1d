/*
 * Handles the main-thread side of a background task: Update polls for the result, joins the
 * worker, runs the callback and then destroys the node, while teardown stops the worker instead
 * and skips the callback.
 */
#include "platform/tools/AsyncTask.h"

#include "platform/core/Engine.h"
#include "platform/core/Node.h"

namespace nadi {

AsyncTask::~AsyncTask() {
    StopWorker();
}

AsyncTask* AsyncTask::MakeNode(Engine& engine) {
    Node* node = engine.SceneRoot().AddChild("AsyncTask");
    return node->AddComponent<AsyncTask>();
}

void AsyncTask::NoThread(const std::system_error& e) {
    // No thread to be had: report an empty result on the next frame.
    Log::Error(std::string("[AsyncTask] Could not start a worker thread: ") + e.what());
    job->MarkDone();
}

void AsyncTask::Update() {
    if (!job || !job->Done()) return;
    if (worker) {
        worker->join();
        worker.reset();
    }
    std::unique_ptr<Job> finished = std::move(job);
    finished->Finish();
    GetNode().Destroy();
}

void AsyncTask::OnDestroy() {
    StopWorker();
}

void AsyncTask::StopWorker() {
    if (!worker) return;
    if (job) job->RequestStop();
    // The stop request comes first because this join blocks until the task returns.
    if (worker->joinable()) worker->join();
    worker.reset();
}

}  // namespace nadi
