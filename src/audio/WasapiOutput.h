#pragma once

#include "audio/AudioOutput.h"
#include "audio/PlaybackRun.h"

#include <cstddef>
#include <memory>
#include <mutex>

namespace sorvanto {

// Plays clips on Windows' default sound output through one WASAPI shared-mode stream: a new clip drops
// what the device still holds of the one before and is written in its place, so it is heard next. The
// stream plays 16-bit stereo at the clip's rate and the system's mixer converts it; the stream is made
// again only when a clip comes at another rate than the one before (every voice shares one rate).
//
// A worker thread of its own, started with the first start(), does everything the device does: it
// opens it, refills its buffer each time the device signals room, reads how much was played from the
// device's clock and stops the stream once the clip's last frame has been played, so the device can
// sleep until the next start. The GUI thread only hands over a clip (or a stop) under a short lock and
// wakes the worker; it never waits on the device. What becomes of a clip comes back as a queued call
// carrying its run, so news of a clip replaced since is dropped (PlaybackRun).
//
// A device that fails (unplugged, taken away) ends the clip that plays: finished where it was heard,
// or failed when none of it was; so does a clock that stands still for a few seconds. The next start
// opens the default device afresh, which also follows a change of the default device. With no sound
// device at all, every start fails, and nothing is raised.
class WasapiOutput final : public AudioOutput {
    Q_OBJECT
public:
    WasapiOutput();
    // Ends the worker, which lets go of the device.
    ~WasapiOutput() override;
    WasapiOutput(const WasapiOutput&) = delete;
    WasapiOutput& operator=(const WasapiOutput&) = delete;

    void start(std::shared_ptr<const PcmClip> clip, std::size_t fromFrame) override;
    void stop() override;
    std::size_t position() const override;

private:
    class Worker;

    // Wakes the worker, starting it with the first call.
    void wakeWorker();

    mutable std::mutex mutex_; // guards run_, shared with the worker
    PlaybackRun run_;
    std::unique_ptr<Worker> worker_;
};

} // namespace sorvanto
