#pragma once

#include "platform/PcmClip.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace sorvanto {

// What passes between the sound output on the GUI thread and its stream on the audio thread; the one
// place both threads touch, under one lock.
//
// Requests go one way, through a single slot: a request the audio thread has not taken yet is replaced
// by a newer one, so a thread held up by the sound server plays only the latest selection when it is
// free again. Each request carries a run number; what the audio thread tells back names the run, so
// news of a clip that was replaced in the meantime can be recognised and dropped.
class SinkMailbox {
public:
    struct Request {
        enum class Kind { None, Play, Stop };
        Kind kind = Kind::None;
        std::shared_ptr<const PcmClip> clip; // Play
        std::size_t fromFrame = 0;           // Play: clip frames
        std::uint64_t run = 0;
    };
    struct Report {
        enum class Kind { Finished, Failed };
        Kind kind = Kind::Finished;
        std::uint64_t run = 0;
        std::size_t clipFrame = 0; // Finished: where the clip stopped
    };

    // GUI thread: leaves `request` for the audio thread. True when the audio thread has to be woken,
    // false when a wake-up is on its way already.
    bool post(Request request);
    // Audio thread: the request left last (Kind::None if none), clearing the slot.
    Request take();

    // Audio thread: how much of `run` has been heard, in clip frames.
    void publishPosition(std::uint64_t run, std::size_t clipFrame);
    // GUI thread: the position published for `run`, if any was.
    std::optional<std::size_t> position(std::uint64_t run) const;

    // GUI thread: who hears reports; an empty function stops them, and once it returns no report is
    // delivered any more, even by an audio thread that was held up.
    void setReceiver(std::function<void(const Report&)> receiver);
    // Audio thread: hands `report` to the receiver.
    void report(const Report& report);

    // Audio thread: the stream is closed for good.
    void markClosed();
    // GUI thread: waits up to `patience` for markClosed(); whether it came.
    bool waitClosed(std::chrono::milliseconds patience);

private:
    mutable std::mutex mutex_;
    Request pending_;
    bool wakePending_ = false;
    std::uint64_t positionRun_ = 0;
    std::size_t positionFrame_ = 0;
    bool havePosition_ = false;
    std::function<void(const Report&)> receiver_;
    bool closed_ = false;
    std::condition_variable closedChanged_;
};

} // namespace sorvanto
