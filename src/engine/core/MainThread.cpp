/*
 * Collects callbacks from any thread under a lock and runs them in order. Take empties the box in
 * one step, so the work runs unlocked and may post more, which waits for the next RunPosted.
 */
#include "engine/core/MainThread.h"

#include "engine/core/Log.h"

#include <mutex>
#include <vector>

namespace Engine {

namespace {

struct PostBox {
    std::mutex Mutex;
    std::vector<Callback<>> Work;

    /// Never destroyed: a worker thread may still post while the program ends.
    static PostBox& Get() {
        static auto* box = new PostBox;
        return *box;
    }

    std::vector<Callback<>> Take() {
        const std::scoped_lock lock(Mutex);
        return std::exchange(Work, {});
    }
};

}

void MainThread::Post(Callback<> work) {
    PostBox& box = PostBox::Get();
    const std::scoped_lock lock(box.Mutex);
    box.Work.push_back(std::move(work));
}

void MainThread::RunPosted() {
    for (const Callback<>& work : PostBox::Get().Take())
        Guarded("Posted work", work);
}

// Dropped callbacks are destroyed after the lock is released.
void MainThread::Clear() { PostBox::Get().Take(); }

}
