#include "engine/core/BackgroundWork.h"

#include "engine/core/Log.h"
#include "engine/core/StartHooks.h"

#include <unistd.h>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace Engine::BackgroundWork {

namespace {

struct Queue {
    std::mutex Mutex;
    std::condition_variable Changed;
    std::deque<std::function<void()>> Jobs;
    /// Jobs taken but not yet done.
    int Running = 0;
    bool IsStopping = false;
    std::unique_ptr<std::thread> Worker;
    std::thread::id WorkerId;
    /// The process that started the worker: a child made by `fork` has none of its threads, and starts its own.
    pid_t Process = 0;
};

Queue& GetQueue() {
    static Queue queue;
    return queue;
}

void Work() {
    Queue& queue = GetQueue();
    std::unique_lock lock(queue.Mutex);
    for (;;) {
        queue.Changed.wait(lock, [&] { return queue.IsStopping || !queue.Jobs.empty(); });
        if (queue.Jobs.empty()) return;
        std::function<void()> job = std::move(queue.Jobs.front());
        queue.Jobs.pop_front();
        ++queue.Running;
        lock.unlock();
        Guarded("Background work", job);
        job = nullptr;
        lock.lock();
        --queue.Running;
        queue.Changed.notify_all();
    }
}

/// The thread stops with the engine, once the jobs that were posted have run: a file being written is finished.
void StopWorker() {
    Queue& queue = GetQueue();
    {
        const std::scoped_lock lock(queue.Mutex);
        if (!queue.Worker || queue.Process != getpid()) return;
        queue.IsStopping = true;
    }
    queue.Changed.notify_all();
    queue.Worker->join();
    const std::scoped_lock lock(queue.Mutex);
    queue.Worker.reset();
    queue.IsStopping = false;
    queue.WorkerId = {};
}

REGISTER_HOOK(ENGINE_STOP, StopWorker, 1000);

}

void Post(std::function<void()> job) {
    Queue& queue = GetQueue();
    {
        const std::scoped_lock lock(queue.Mutex);
        if (queue.Worker && queue.Process != getpid()) {
            // The parent's jobs are the parent's; its thread's handle is only let go of.
            static_cast<void>(queue.Worker.release());
            queue.Jobs.clear();
            queue.Running = 0;
        }
        queue.Jobs.push_back(std::move(job));
        if (!queue.Worker) {
            queue.Worker = std::make_unique<std::thread>(Work);
            queue.WorkerId = queue.Worker->get_id();
            queue.Process = getpid();
        }
    }
    queue.Changed.notify_all();
}

void Finish() {
    Queue& queue = GetQueue();
    std::unique_lock lock(queue.Mutex);
    if (std::this_thread::get_id() == queue.WorkerId || !queue.Worker || queue.Process != getpid()) return;
    queue.Changed.wait(lock, [&] { return queue.Jobs.empty() && queue.Running == 0; });
}

}
