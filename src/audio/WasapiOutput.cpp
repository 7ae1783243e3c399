#include "audio/WasapiOutput.h"

#include "audio/ComApartment.h"
#include "audio/WasapiDevice.h"
#include "audio/WindowsEvent.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <thread>
#include <utility>

namespace sorvanto {
namespace {

// While a clip plays the worker looks at the device's clock at least this often, even when the device
// signals nothing (it signals every few milliseconds while it plays).
constexpr DWORD kPollMilliseconds = 50;
// A clock that stands still this long while a clip plays belongs to a device that stopped playing.
constexpr ULONGLONG kStallPatienceMilliseconds = 3000;

} // namespace

class WasapiOutput::Worker {
public:
    explicit Worker(WasapiOutput& output)
        : output_(output)
        , thread_([this] { run(); })
    {
    }
    ~Worker()
    {
        {
            const std::lock_guard lock(output_.mutex_);
            quitting_ = true;
        }
        wake_.set();
        thread_.join();
    }
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    void wake() const { wake_.set(); }

private:
    void run();
    // Takes up the run the GUI thread handed over last: plays its clip, or silences the device.
    void take(std::shared_ptr<const PcmClip> clip, std::size_t from);
    // Tops up the device's buffer, reads its clock and ends the clip once its last frame was played.
    void service();
    // The device failed or stopped playing: it is let go of, and the clip ends where it was heard.
    void lose();
    // Ends the run this worker plays, unless the GUI thread has replaced it meanwhile.
    void end(PlaybackRun::Outcome outcome, bool heardAll);
    void publishHeard();

    WasapiOutput& output_;
    WindowsEvent wake_;
    bool quitting_ = false; // under output_.mutex_

    // The worker's own: the run it plays, or played last.
    bool comJoined_ = false;
    std::optional<WasapiDevice> device_; // made and let go of inside COM's apartment, on the worker
    std::uint64_t number_ = 0;
    std::shared_ptr<const PcmClip> clip_; // null while nothing plays
    std::size_t from_ = 0;
    std::size_t length_ = 0;  // frames from `from_` to the clip's end
    std::size_t written_ = 0; // frames handed to the device
    std::size_t played_ = 0;  // frames the device's clock has played
    ULONGLONG lastProgress_ = 0;

    std::thread thread_; // last: it starts once everything above is made
};

void WasapiOutput::Worker::run()
{
    const ComApartment com;
    comJoined_ = com.joined();
    device_.emplace();
    for (;;) {
        const HANDLE events[2] = {wake_.get(), device_->refillEvent()};
        WaitForMultipleObjects(events[1] != nullptr ? 2 : 1, events, FALSE,
                               clip_ ? kPollMilliseconds : INFINITE);
        std::optional<std::pair<std::shared_ptr<const PcmClip>, std::size_t>> handedOver;
        {
            const std::lock_guard lock(output_.mutex_);
            if (quitting_)
                break;
            const PlaybackRun& run = output_.run_;
            if (run.number() != number_) {
                number_ = run.number();
                handedOver.emplace(run.over() ? nullptr : run.clip(), run.from());
            }
        }
        if (handedOver)
            take(std::move(handedOver->first), handedOver->second);
        if (clip_)
            service();
    }
    clip_.reset();
    device_.reset(); // every COM object goes before the apartment does
}

void WasapiOutput::Worker::take(std::shared_ptr<const PcmClip> clip, std::size_t from)
{
    clip_ = std::move(clip);
    if (!clip_) {
        // Stopped, or the new run ended at once: silent now, and the device may sleep.
        if (device_->cut())
            device_->pause();
        return;
    }
    from_ = from;
    length_ = clip_->frames() - from;
    written_ = 0;
    played_ = 0;
    lastProgress_ = GetTickCount64();
    // Whatever the device still holds of the clip before goes; this one is written in its place.
    if (!comJoined_ || !device_->prepare(clip_->sampleRate)) {
        lose();
        return;
    }
    const std::optional<std::size_t> first = device_->write(*clip_, from_, length_);
    if (!first || !device_->play()) {
        lose();
        return;
    }
    written_ = *first;
    const std::lock_guard lock(output_.mutex_);
    if (output_.run_.number() == number_)
        output_.run_.setPlaying();
}

void WasapiOutput::Worker::service()
{
    const std::optional<std::size_t> played = device_->played();
    if (!played) {
        lose();
        return;
    }
    const ULONGLONG now = GetTickCount64();
    if (*played > played_) {
        played_ = std::min(*played, written_);
        lastProgress_ = now;
    }
    if (written_ < length_) {
        const std::optional<std::size_t> more = device_->write(*clip_, from_ + written_, length_ - written_);
        if (!more) {
            lose();
            return;
        }
        written_ += *more;
    }
    // The end is told by what the device has played, not by what it was handed: its buffer still holds
    // the tail when the last frame is written.
    if (written_ == length_ && played_ >= length_) {
        device_->pause();
        end(PlaybackRun::Outcome::Finished, true);
        return;
    }
    if (now - lastProgress_ > kStallPatienceMilliseconds) {
        lose();
        return;
    }
    publishHeard();
}

void WasapiOutput::Worker::lose()
{
    device_->close();
    end(played_ > 0 ? PlaybackRun::Outcome::Finished : PlaybackRun::Outcome::Failed, false);
}

void WasapiOutput::Worker::end(PlaybackRun::Outcome outcome, bool heardAll)
{
    clip_.reset();
    const std::lock_guard lock(output_.mutex_);
    PlaybackRun& run = output_.run_;
    if (run.number() != number_ || run.over())
        return; // replaced meanwhile: the worker takes the new run next
    run.hear(heardAll ? length_ : played_);
    run.end(outcome);
}

void WasapiOutput::Worker::publishHeard()
{
    const std::lock_guard lock(output_.mutex_);
    if (output_.run_.number() == number_)
        output_.run_.hear(played_);
}

WasapiOutput::WasapiOutput()
    : run_(*this)
{
}

WasapiOutput::~WasapiOutput() = default;

void WasapiOutput::start(std::shared_ptr<const PcmClip> clip, std::size_t fromFrame)
{
    const bool playable = clip && clip->sampleRate > 0 && (clip->channels == 1 || clip->channels == 2);
    {
        const std::lock_guard lock(mutex_);
        run_.begin(std::move(clip), fromFrame);
        // Nothing to hear: a clip that cannot be played fails, one started at its end is done at once,
        // and what played before stops either way.
        if (!playable)
            run_.end(PlaybackRun::Outcome::Failed);
        else if (run_.length() == 0)
            run_.end(PlaybackRun::Outcome::Finished);
    }
    wakeWorker();
}

void WasapiOutput::stop()
{
    {
        const std::lock_guard lock(mutex_);
        if (run_.over())
            return;
        run_.cancel();
    }
    wakeWorker();
}

std::size_t WasapiOutput::position() const
{
    const std::lock_guard lock(mutex_);
    return run_.position();
}

void WasapiOutput::wakeWorker()
{
    if (!worker_)
        worker_ = std::make_unique<Worker>(*this);
    worker_->wake();
}

} // namespace sorvanto
