#include "engine/core/BackgroundWork.h"

#include "engine/core/Log.h"
#include "engine/core/StartHooks.h"

#include <pthread.h>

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
};

/// A child made by `fork` has none of its parent's threads, and starts over with a queue of its own: the parent's lock
/// and condition may be held by a thread that is not there, or count a waiter that never leaves. The parent's queue is
/// left as it is.
Queue*& GetQueueSlot() {
    static Queue* queue = [] {
        pthread_atfork(nullptr, nullptr, [] { GetQueueSlot() = new Queue; });
        return new Queue;
    }();
    return queue;
}

Queue& GetQueue() { return *GetQueueSlot(); }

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
        if (!queue.Worker) return;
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
        queue.Jobs.push_back(std::move(job));
        if (!queue.Worker) {
            queue.Worker = std::make_unique<std::thread>(Work);
            queue.WorkerId = queue.Worker->get_id();
        }
    }
    queue.Changed.notify_all();
}

void Finish() {
    Queue& queue = GetQueue();
    std::unique_lock lock(queue.Mutex);
    if (std::this_thread::get_id() == queue.WorkerId || !queue.Worker) return;
    queue.Changed.wait(lock, [&] { return queue.Jobs.empty() && queue.Running == 0; });
}

}
