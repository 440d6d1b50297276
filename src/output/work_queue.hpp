#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace output {

// A few threads that run jobs side by side; each job is told which thread runs it,
// so that a thread can keep an encoder of its own. One queue may serve several
// writers; each waits for its own jobs before it goes.
class WorkQueue {
public:
    explicit WorkQueue(unsigned threads);
    ~WorkQueue();
    WorkQueue(const WorkQueue&) = delete;
    WorkQueue& operator=(const WorkQueue&) = delete;

    unsigned threads() const { return static_cast<unsigned>(threads_.size()); }
    void submit(std::function<void(unsigned thread)> job);
    // Before every job waiting: for short ones others wait on.
    void submit_first(std::function<void(unsigned thread)> job);

    // The host's cores, at least one: the most threads worth running.
    static unsigned cores();

private:
    void work(unsigned thread);

    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::function<void(unsigned)>> jobs_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace output
