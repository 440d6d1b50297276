#include "output/work_queue.hpp"

#include <pthread.h>

#include <algorithm>
#include <csignal>

namespace output {

WorkQueue::WorkQueue(unsigned threads) {
    // The threads take no signals: a handler then always interrupts the thread that
    // opens and renames the files, never one beside it.
    sigset_t all, old;
    sigfillset(&all);
    for (const int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP}) sigdelset(&all, fault);
    pthread_sigmask(SIG_BLOCK, &all, &old);
    for (unsigned i = 0; i < std::max(threads, 1u); ++i) threads_.emplace_back([this, i] { work(i); });
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
}

WorkQueue::~WorkQueue() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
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
        job(thread);
    }
}

}  // namespace output
