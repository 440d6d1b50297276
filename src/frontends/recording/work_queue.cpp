/*
 * Runs submitted jobs on a fixed set of threads, started in the order they came. submit queues a
 * job under mutex_ and wakes one worker, which takes it in work. The destructor sets stopping_ and
 * joins, so jobs still queued are run before it returns.
 */
#include "frontends/recording/work_queue.hpp"

#include <pthread.h>

#include <algorithm>

namespace recording {

WorkQueue::WorkQueue(unsigned threads) {
    for (unsigned i = 0; i < std::max(threads, 1u); ++i) threads_.emplace_back([this, i] { work(i); });
}

WorkQueue::~WorkQueue() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    ready_.notify_all();
    for (auto& t : threads_) t.join();
}

unsigned WorkQueue::threads_for(unsigned cap) {
    return std::clamp(std::thread::hardware_concurrency(), 1u, std::max(cap, 1u));
}

void WorkQueue::submit(std::function<void(unsigned)> job) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    ready_.notify_one();
}

void WorkQueue::work(unsigned thread) {
    pthread_setname_np(pthread_self(), "encoder");  // for top and profilers
    for (;;) {
        std::function<void(unsigned)> job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            ready_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (jobs_.empty()) return;  // stopping, and every job done
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // The lock is released by now, so other threads can submit and take jobs during this one.
        job(thread);
    }
}

}  // namespace recording
