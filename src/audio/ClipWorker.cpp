/*
 * Passes jobs from the owner's thread to one worker thread through a single slot, and sends each
 * result back as a queued call. run() and cancel() both raise number_, which deliver() compares
 * with the number a result carries, so even a result already queued can be dropped. Jobs run, and
 * disposed clips are let go, with the mutex released, so the owner never waits for either.
 */
#include "audio/ClipWorker.h"

#include "audio/HandedOver.h"

#include <utility>

namespace sorvanto {

ClipWorker::~ClipWorker()
{
    if (!thread_.joinable())
        return;
    {
        const std::lock_guard lock(mutex_);
        // A job sees only this token, not the thread's own; without the request the join would
        // last until the job ended by itself.
        jobStop_.request_stop();
    }
    thread_.request_stop(); // wakes the thread if it waits for a job
    thread_.join();
}

void ClipWorker::run(Job job)
{
    {
        const std::lock_guard lock(mutex_);
        jobStop_.request_stop();
        // A stop source stays stopped once asked, so the new job needs a fresh one; the old job's
        // token keeps its stopped state.
        jobStop_ = std::stop_source();
        waiting_ = std::move(job);
        ++number_;
    }
    wakeThread();
}

void ClipWorker::cancel()
{
    const std::lock_guard lock(mutex_);
    jobStop_.request_stop();
    waiting_.reset();
    ++number_;
}

void ClipWorker::dispose(std::shared_ptr<const PcmClip> clip)
{
    {
        const std::lock_guard lock(mutex_);
        disposed_.push_back(std::move(clip));
    }
    wakeThread();
}

void ClipWorker::wakeThread()
{
    if (!thread_.joinable())
        thread_ = std::jthread([this](std::stop_token stop) { work(std::move(stop)); });
    wake_.notify_one();
}

void ClipWorker::work(std::stop_token stop)
{
    for (;;) {
        Job job;
        std::uint64_t number = 0;
        std::stop_token jobStop;
        std::vector<std::shared_ptr<const PcmClip>> disposed;
        {
            std::unique_lock lock(mutex_);
            // False means a stop with nothing left. A job still waiting at the stop is taken and
            // called once, with its token already stopped.
            if (!wake_.wait(lock, stop, [this] { return waiting_.has_value() || !disposed_.empty(); }))
                return; // the worker goes
            disposed.swap(disposed_);
            if (!waiting_)
                continue; // let go of the disposed, outside the lock
            job = std::move(*waiting_);
            waiting_.reset();
            number = number_;
            jobStop = jobStop_.get_token();
        }
        disposed.clear();
        std::shared_ptr<const PcmClip> clip;
        std::exception_ptr error;
        try {
            clip = std::make_shared<const PcmClip>(job(jobStop));
        } catch (...) {
            error = std::current_exception();
        }
        if (jobStop.stop_requested())
            continue; // replaced, cancelled, or the worker goes: nobody waits for it
        // Queued to this object: should it be destroyed first, the call is dropped with it.
        struct Result {
            ClipWorker* worker;
            std::uint64_t number;
            std::shared_ptr<const PcmClip> clip;
            std::exception_ptr error;
        };
        [[maybe_unused]] const auto sending = HandedOver<Result>::sending();
        QMetaObject::invokeMethod(
            this,
            [result = HandedOver(Result{this, number, std::move(clip), std::move(error)})] {
                const Result& r = result.received();
                r.worker->deliver(r.number, r.clip, r.error);
            },
            Qt::QueuedConnection);
    }
}

void ClipWorker::deliver(std::uint64_t number, std::shared_ptr<const PcmClip> clip, std::exception_ptr error)
{
    {
        const std::lock_guard lock(mutex_);
        // Catches a job replaced after work() checked its token: result 1 arriving when number_ is
        // 2 is dropped.
        if (number != number_)
            return;
    }
    // The mutex is released by now, so a directly connected slot may call run() or cancel().
    if (error)
        emit failed(error);
    else
        emit finished(std::move(clip));
}

} // namespace sorvanto
