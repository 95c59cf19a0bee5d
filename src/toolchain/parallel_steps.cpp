/*
 * Hands out the steps in order to a fixed pool of worker threads, which share one mutex, one
 * condition variable and a few counters, while the calling thread reports to `watch` and then
 * joins them. A worker takes the index `next`, runs that step without the lock and files the
 * result under the same index, so results line up with the steps whatever order they end in. A
 * failed step sets `noMore` and a true from `watch` sets `cancelAll`; both stop further starts,
 * and `cancelAll` also reaches running tools through their cancel hook.
 */
#include "toolchain/parallel_steps.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "term/thread_signals.h"

namespace toolchain {

std::vector<std::optional<StepResult>> runStepsInParallel(const std::vector<ParallelStep>& steps, int jobs,
                                                          const StepEnvironment& base,
                                                          const std::function<bool(const ParallelProgress&)>& watch) {
    const std::size_t total = steps.size();
    std::vector<std::optional<StepResult>> results(total);
    if (total == 0) return results;
    // With 3 steps and 8 jobs 3 workers start; 0 or fewer jobs count as 1.
    const std::size_t workers = std::min<std::size_t>(total, static_cast<std::size_t>(std::max(1, jobs)));

    std::mutex lock;
    std::condition_variable changed;
    std::size_t next = 0, finished = 0, active = workers;
    bool noMore = false;  // a step failed: start nothing new
    // Neighbouring bits of a vector<bool> share storage, so access to different entries must hold
    // `lock` too.
    std::vector<bool> running(total, false);
    std::atomic<bool> cancelAll{false};

    const auto work = [&](std::size_t slot) {
        term::blockEndingSignalsInThisThread();
        StepEnvironment env = base;
        env.tempDir = base.tempDir / ("job" + std::to_string(slot));
        std::error_code ec;
        std::filesystem::create_directories(env.tempDir, ec);
        env.cancel = [&cancelAll] { return cancelAll.load(); };
        // Whether a running step writes what step i writes.
        const auto outputBusy = [&](std::size_t i) {
            const std::string& out = steps[i].output;
            if (out.empty()) return false;
            for (std::size_t j = 0; j < total; ++j)
                if (running[j] && steps[j].output == out) return true;
            return false;
        };
        for (;;) {
            std::size_t i = 0;
            {
                std::unique_lock<std::mutex> g(lock);
                // A step whose output is busy also holds back those after it, which keeps the
                // order. The timeout lets a waiting worker notice `cancelAll`, which is set
                // without the lock and without a notify.
                while (!(noMore || cancelAll.load() || next >= total) && outputBusy(next))
                    changed.wait_for(g, std::chrono::milliseconds(50));
                if (noMore || cancelAll.load() || next >= total) break;
                i = next++;
                running[i] = true;
            }
            changed.notify_all();
            env.toolPath = steps[i].toolPath;
            StepResult r = runAssembleStep(*steps[i].def, steps[i].input, env);
            {
                std::lock_guard<std::mutex> g(lock);
                if (r.outcome.failed) noMore = true;
                results[i] = std::move(r);
                running[i] = false;
                ++finished;
            }
            changed.notify_all();
        }
        {
            std::lock_guard<std::mutex> g(lock);
            --active;
        }
        changed.notify_all();
    };

    std::vector<std::thread> threads;
    threads.reserve(workers);
    for (std::size_t k = 0; k < workers; ++k) threads.emplace_back(work, k);

    for (;;) {
        ParallelProgress p;
        bool done = false;
        {
            std::unique_lock<std::mutex> g(lock);
            p.total = total;
            p.started = next;
            p.finished = finished;
            for (std::size_t i = 0; i < total; ++i)
                if (running[i]) p.inWork.push_back(i);
            // Taken under the same lock as the counts, so `watch` sees the final figures once
            // before the loop ends.
            done = active == 0;
        }
        if (watch && watch(p)) cancelAll = true;
        if (done) break;
        std::unique_lock<std::mutex> g(lock);
        changed.wait_for(g, std::chrono::milliseconds(50));
    }
    for (std::thread& t : threads) t.join();
    return results;
}

}  // namespace toolchain
