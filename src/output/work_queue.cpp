/*
 * Runs jobs on a fixed set of threads that share one locked list. Submitting adds a job and wakes
 * one thread; the destructor lets the threads empty the list before it joins them, so jobs already
 * submitted still run.
 */
#include "output/work_queue.hpp"

#include <algorithm>

#include "output/worker_threads.hpp"

namespace output {

WorkQueue::WorkQueue(unsigned threads) {
    start_without_signals([&] {
        // `i` is copied, as the loop moves on while the thread starts.
        for (unsigned i = 0; i < std::max(threads, 1u); ++i) threads_.emplace_back([this, i] { work(i); });
    });
}

WorkQueue::~WorkQueue() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Changed under the lock, so that no thread can miss it between its check and its sleep.
        stopping_ = true;
    }
    ready_.notify_all();
    for (auto& t : threads_) t.join();
}

unsigned WorkQueue::cores() { return std::max(std::thread::hardware_concurrency(), 1u); }

void WorkQueue::submit(std::function<void(unsigned)> job) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    ready_.notify_one();
}

void WorkQueue::submit_first(std::function<void(unsigned)> job) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_front(std::move(job));
    }
    ready_.notify_one();
}

void WorkQueue::work(unsigned thread) {
    name_this_thread("encoder");
    for (;;) {
        std::function<void(unsigned)> job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            ready_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (jobs_.empty()) return;  // stopping, and every job done
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Run without the lock, so that other threads can take jobs meanwhile.
        job(thread);
    }
}

}  // namespace output
