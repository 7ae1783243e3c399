#pragma once

#include "audio/PcmClip.h"

#include <QObject>

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>
#include <vector>

namespace sorvanto {

// Makes a clip on a thread of its own, for work too long to do on the GUI thread: decoding a long
// recording, stretching one. One job at a time, and only the newest counts: handing over a job, or
// cancelling, asks the job that runs to give up (through its stop token) and drops its result, so
// finished() or failed() only ever tells of the job handed over last. Both are emitted on the thread
// that owns this object.
//
// The thread starts with the first job. The destructor asks the job that runs to give up and waits for
// it to do so; a job checks its token often, so that is soon.
class ClipWorker : public QObject {
    Q_OBJECT
public:
    using Job = std::function<PcmClip(std::stop_token)>;

    using QObject::QObject;
    ~ClipWorker() override;
    ClipWorker(const ClipWorker&) = delete;
    ClipWorker& operator=(const ClipWorker&) = delete;

    void run(Job job);
    void cancel();
    // Lets go of `clip` on the worker thread: freeing a long recording takes a while.
    void dispose(std::shared_ptr<const PcmClip> clip);

signals:
    void finished(std::shared_ptr<const PcmClip> clip);
    // What the job threw.
    void failed(std::exception_ptr error);

private:
    // Starts the thread the first time.
    void wakeThread();
    void work(std::stop_token stop);
    // Owner's thread: a job's outcome, delivered unless a newer job was handed over since.
    void deliver(std::uint64_t number, std::shared_ptr<const PcmClip> clip, std::exception_ptr error);

    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::optional<Job> waiting_;                           // guarded by mutex_
    std::vector<std::shared_ptr<const PcmClip>> disposed_; // guarded by mutex_
    std::stop_source jobStop_; // guarded by mutex_: the stop of the job handed over last
    std::uint64_t number_ = 0; // guarded by mutex_: the number of the job handed over last
    std::jthread thread_;      // last, so it is stopped and joined before the rest goes
};

} // namespace sorvanto
