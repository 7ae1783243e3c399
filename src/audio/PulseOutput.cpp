#include "audio/PulseOutput.h"

#include "audio/PulseLibrary.h"
#include "core/Identity.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>

namespace sorvanto {
namespace {

// What the server's queue holds ahead of the speaker; a new clip after silence is heard at once
// whatever this is, as the server rewinds the sink for it, and a flush takes back all but what the sink
// itself has taken.
constexpr long kLatencyMilliseconds = 60;
// A server that has not greeted us and opened the stream by then is taken for one that does not
// answer: the clip waiting for it fails, and the next start tries again.
constexpr long kServerPatienceMilliseconds = 2000;
// A stream that takes nothing for this long while a clip plays belongs to a server that stopped
// answering. A null sink left idle can hold a new stream back for up to two seconds.
constexpr long kStallPatienceMilliseconds = 3000;

constexpr int kChannels = 2; // the stream's; a mono clip is copied to both
constexpr std::size_t kFrameBytes = kChannels * sizeof(std::int16_t);
constexpr std::size_t kChunkFrames = 1024;
// The stream's first rate when no clip asks for one.
constexpr int kDefaultRate = 48000;
// After a connection is lost, how long to wait before each new try, the last again and again until the
// server answers: a server restarted by the desktop is back within a second, and a missing one costs a
// refused connection every few seconds.
constexpr std::array<long, 6> kReconnectMilliseconds{100, 250, 500, 1000, 2000, 5000};

PulseOutput* self(void* userdata)
{
    return static_cast<PulseOutput*>(userdata);
}

// Lets an operation run on without waiting for its answer.
void dismiss(pa_operation* operation)
{
    if (operation != nullptr)
        pulse().pa_operation_unref(operation);
}

pa_buffer_attr bufferFor(int rate)
{
    pa_buffer_attr attributes;
    attributes.maxlength = static_cast<std::uint32_t>(-1);
    attributes.tlength = static_cast<std::uint32_t>(static_cast<std::size_t>(rate) * kLatencyMilliseconds /
                                                    1000 * kFrameBytes);
    attributes.prebuf = static_cast<std::uint32_t>(-1);
    attributes.minreq = static_cast<std::uint32_t>(-1);
    attributes.fragsize = static_cast<std::uint32_t>(-1);
    return attributes;
}

class Locked {
public:
    explicit Locked(pa_threaded_mainloop* loop)
        : loop_(loop)
    {
        pulse().pa_threaded_mainloop_lock(loop_);
    }
    ~Locked() { pulse().pa_threaded_mainloop_unlock(loop_); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

private:
    pa_threaded_mainloop* loop_;
};

} // namespace

PulseOutput::PulseOutput() = default;

PulseOutput::~PulseOutput()
{
    if (loop_ == nullptr)
        return;
    // The thread only ever waits in poll(), which the stop wakes; it is gone once this returns, and
    // with it every callback, so nothing below needs the lock.
    pulse().pa_threaded_mainloop_stop(loop_);
    cancelDrain();
    pulse().pa_threaded_mainloop_get_api(loop_)->time_free(patience_);
    pulse().pa_threaded_mainloop_get_api(loop_)->time_free(reconnect_);
    dropConnection();
    pulse().pa_threaded_mainloop_free(loop_);
}

bool PulseOutput::startLibpulse()
{
    if (loop_ != nullptr)
        return true;
    if (loadPulseLibrary() == nullptr)
        return false;
    loop_ = pulse().pa_threaded_mainloop_new();
    if (loop_ == nullptr)
        return false;
    pa_mainloop_api* api = pulse().pa_threaded_mainloop_get_api(loop_);
    patience_ = api->time_new(
        api, nullptr,
        [](pa_mainloop_api*, pa_time_event*, const struct timeval*, void* userdata) {
            PulseOutput* output = self(userdata);
            if (output->connection_ == Connection::Lost) {
                output->dropConnection();
                output->reconnectLater();
            } else if (output->connection_ == Connection::Connecting ||
                       (output->connection_ == Connection::Ready && !output->run_.over()))
                output->lose();
        },
        this);
    reconnect_ = api->time_new(
        api, nullptr,
        [](pa_mainloop_api*, pa_time_event*, const struct timeval*, void* userdata) {
            if (self(userdata)->connection_ == Connection::None)
                self(userdata)->connectToServer();
        },
        this);
    if (pulse().pa_threaded_mainloop_start(loop_) < 0) {
        api->time_free(reconnect_);
        api->time_free(patience_);
        pulse().pa_threaded_mainloop_free(loop_);
        loop_ = nullptr;
        return false;
    }
    return true;
}

void PulseOutput::prepare()
{
    if (!startLibpulse())
        return;
    const Locked lock(loop_);
    if (connection_ == Connection::None)
        connectToServer();
}

void PulseOutput::start(std::shared_ptr<const PcmClip> clip, std::size_t fromFrame)
{
    const bool playable = clip && clip->sampleRate > 0 && clip->sampleRate <= static_cast<int>(PA_RATE_MAX) &&
                          (clip->channels == 1 || clip->channels == 2) && startLibpulse();
    std::optional<Locked> lock; // no lock to take before libpulse runs
    if (loop_ != nullptr)
        lock.emplace(loop_);
    cancelDrain();
    run_.begin(std::move(clip), fromFrame);
    if (!playable || run_.length() == 0) {
        // Nothing to hear: a clip that cannot be played fails, one started at its end is done at once,
        // and what played before stops either way.
        if (connection_ == Connection::Ready)
            flush();
        endRun(playable ? PlaybackRun::Outcome::Finished : PlaybackRun::Outcome::Failed);
        return;
    }
    switch (connection_) {
    case Connection::None:
    case Connection::Lost:
        connectToServer();
        return;
    case Connection::Connecting:
        return; // begins once the stream is ready
    case Connection::Ready:
        begin();
        return;
    }
}

void PulseOutput::stop()
{
    std::optional<Locked> lock;
    if (loop_ != nullptr)
        lock.emplace(loop_);
    if (run_.over())
        return;
    if (run_.state() == PlaybackRun::State::Playing && connection_ == Connection::Ready) {
        updateHeard();
        flush(); // silent at once
        cork(true);
    }
    run_.cancel();
    cancelDrain();
}

std::size_t PulseOutput::position() const
{
    std::optional<Locked> lock;
    if (loop_ != nullptr)
        lock.emplace(loop_);
    if (run_.state() == PlaybackRun::State::Playing && connection_ == Connection::Ready)
        updateHeard();
    return run_.position();
}

void PulseOutput::connectToServer()
{
    dropConnection();
    const std::string name(kProductTitle);
    pa_proplist* properties = pulse().pa_proplist_new();
    pulse().pa_proplist_sets(properties, PA_PROP_APPLICATION_NAME, name.c_str());
    pulse().pa_proplist_sets(properties, PA_PROP_APPLICATION_ICON_NAME, "sorvanto");
    context_ = pulse().pa_context_new_with_proplist(pulse().pa_threaded_mainloop_get_api(loop_), name.c_str(),
                                                    properties);
    pulse().pa_proplist_free(properties);
    connection_ = Connection::Connecting;
    if (context_ == nullptr) {
        lose();
        return;
    }
    pulse().pa_context_set_state_callback(
        context_,
        [](pa_context* context, void* userdata) {
            switch (pulse().pa_context_get_state(context)) {
            case PA_CONTEXT_READY:
                self(userdata)->openStream();
                return;
            case PA_CONTEXT_FAILED:
            case PA_CONTEXT_TERMINATED:
                self(userdata)->lose();
                return;
            default:
                return;
            }
        },
        this);
    armPatience(kServerPatienceMilliseconds);
    // No autospawn: starting a server would wait on it. A server that is not running yet is found by a
    // later start once it is.
    if (pulse().pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        lose();
}

void PulseOutput::openStream()
{
    // A stream opened with no clip waiting takes the rate of the clips before, which the next is likely
    // to share.
    const int rate = run_.clip() ? run_.clip()->sampleRate : streamRate_ > 0 ? streamRate_ : kDefaultRate;
    pa_proplist* properties = pulse().pa_proplist_new();
    // Speech the learner asked for, heard like any other playback: not an event sound, which desktops
    // let the user silence with the system sounds, nor a screen reader's voice (a11y).
    pulse().pa_proplist_sets(properties, PA_PROP_MEDIA_ROLE, "music");
    const pa_sample_spec format{PA_SAMPLE_S16NE, static_cast<std::uint32_t>(rate), kChannels};
    pa_channel_map map;
    pulse().pa_channel_map_init_stereo(&map);
    stream_ = pulse().pa_stream_new_with_proplist(context_, "Pronunciation", &format, &map, properties);
    pulse().pa_proplist_free(properties);
    if (stream_ == nullptr) {
        lose();
        return;
    }
    streamRate_ = rate;
    rateSettled_ = true;
    held_ = false;
    pulse().pa_stream_set_state_callback(
        stream_,
        [](pa_stream* stream, void* userdata) {
            PulseOutput* output = self(userdata);
            switch (pulse().pa_stream_get_state(stream)) {
            case PA_STREAM_READY:
                output->connection_ = Connection::Ready;
                output->reconnectTries_ = 0;
                output->armPatience(-1);
                if (output->run_.state() == PlaybackRun::State::Waiting)
                    output->begin();
                return;
            case PA_STREAM_FAILED:
            case PA_STREAM_TERMINATED:
                output->lose();
                return;
            default:
                return;
            }
        },
        this);
    pulse().pa_stream_set_write_callback(
        stream_, [](pa_stream*, size_t, void* userdata) { self(userdata)->writeWhatFits(); }, this);
    const pa_buffer_attr attributes = bufferFor(rate);
    // Corked until a clip begins: a clip stopped before the stream was ready leaves it asking for nothing.
    const auto flags = static_cast<pa_stream_flags_t>(
        PA_STREAM_ADJUST_LATENCY | PA_STREAM_AUTO_TIMING_UPDATE | PA_STREAM_INTERPOLATE_TIMING |
        PA_STREAM_VARIABLE_RATE | PA_STREAM_START_CORKED);
    if (pulse().pa_stream_connect_playback(stream_, nullptr, &attributes, flags, nullptr, nullptr) < 0)
        lose();
}

void PulseOutput::begin()
{
    run_.setPlaying();
    // Whatever the server still holds of the clip before goes; this one is written in its place.
    flush();
    cork(false);
    const int rate = run_.clip()->sampleRate;
    if (rate != streamRate_) {
        streamRate_ = rate;
        rateSettled_ = false;
        dismiss(pulse().pa_stream_update_sample_rate(
            stream_, static_cast<std::uint32_t>(rate),
            [](pa_stream*, int success, void* userdata) {
                self(userdata)->rateSettled_ = true;
                if (success == 0)
                    self(userdata)->lose(); // the next connection's stream starts at the clip's rate
            },
            this));
        const pa_buffer_attr attributes = bufferFor(rate);
        dismiss(pulse().pa_stream_set_buffer_attr(stream_, &attributes, nullptr, nullptr));
    }
    armPatience(kStallPatienceMilliseconds);
    writeWhatFits();
}

void PulseOutput::writeWhatFits()
{
    if (run_.state() != PlaybackRun::State::Playing || connection_ != Connection::Ready)
        return;
    const std::size_t writable = pulse().pa_stream_writable_size(stream_);
    std::size_t room = writable == static_cast<std::size_t>(-1) ? 0 : writable / kFrameBytes;
    while (room > 0 && !run_.allWritten()) {
        const std::size_t count = std::min({room, kChunkFrames, run_.length() - run_.written()});
        chunk_.resize(count * kChannels);
        copyAsStereo(*run_.clip(), run_.from() + run_.written(), count, chunk_.data());
        if (pulse().pa_stream_write(stream_, chunk_.data(), count * kFrameBytes, nullptr, 0,
                                    PA_SEEK_RELATIVE) < 0) {
            lose();
            return;
        }
        run_.wrote(count);
        held_ = true;
        room -= count;
        armPatience(kStallPatienceMilliseconds); // the server takes what it is given
    }
    updateHeard();
    // Once all of it is written, the server says when it has played it; a clip shorter than what the
    // server waits for before it starts a stream starts all the same.
    if (run_.allWritten() && drain_ == nullptr)
        drain_ = pulse().pa_stream_drain(
            stream_,
            [](pa_stream*, int success, void* userdata) {
                PulseOutput* output = self(userdata);
                pulse().pa_operation_unref(output->drain_);
                output->drain_ = nullptr;
                if (success == 0 || output->run_.state() != PlaybackRun::State::Playing)
                    return;
                output->run_.hearAll();
                output->endRun(PlaybackRun::Outcome::Finished);
            },
            this);
}

void PulseOutput::updateHeard() const
{
    // Nothing is known of this run yet just after a flush or a change of rate: what was heard stays.
    pa_usec_t latency = 0;
    int negative = 0;
    if (!rateSettled_ || pulse().pa_stream_get_latency(stream_, &latency, &negative) != 0)
        return;
    const std::size_t queued =
        negative != 0 ? 0
                      : static_cast<std::size_t>(latency * static_cast<pa_usec_t>(streamRate_) / 1000000u);
    run_.hear(run_.written() > queued ? run_.written() - queued : 0);
}

void PulseOutput::lose()
{
    if (connection_ == Connection::Lost)
        return;
    connection_ = Connection::Lost;
    cancelDrain();
    // A server that only stalled still holds the stream, uncorked by the last start, and once it answers
    // again would play silence on it and keep the device awake until the next start. Let go of the
    // connection, so the server drops the stream; not here, as libpulse may be calling us from the
    // stream or the context, but at once from the loop.
    armPatience(0);
    if (!run_.over())
        endRun(run_.heard() > 0 ? PlaybackRun::Outcome::Finished : PlaybackRun::Outcome::Failed);
}

void PulseOutput::reconnectLater()
{
    // A new stream on a sink that has gone to sleep is heard only once the sink has woken at its
    // longest latency (two seconds on a null sink), while one connected before plays at once. So the
    // connection is made again now, not with the next clip, and its corked stream waits for that clip.
    const long milliseconds =
        kReconnectMilliseconds[std::min(reconnectTries_, kReconnectMilliseconds.size() - 1)];
    ++reconnectTries_;
    timeval due{};
    pulse().pa_gettimeofday(&due);
    pulse().pa_timeval_add(&due, static_cast<pa_usec_t>(milliseconds) * PA_USEC_PER_MSEC);
    pulse().pa_threaded_mainloop_get_api(loop_)->time_restart(reconnect_, &due);
}

void PulseOutput::endRun(PlaybackRun::Outcome outcome)
{
    run_.end(outcome);
    cancelDrain();
    if (connection_ == Connection::Ready)
        cork(true); // played out (or nothing to play): the device may sleep until the next start
}

void PulseOutput::armPatience(long milliseconds)
{
    pa_mainloop_api* api = pulse().pa_threaded_mainloop_get_api(loop_);
    if (milliseconds < 0) {
        api->time_restart(patience_, nullptr);
        return;
    }
    timeval due{};
    pulse().pa_gettimeofday(&due);
    pulse().pa_timeval_add(&due, static_cast<pa_usec_t>(milliseconds) * PA_USEC_PER_MSEC);
    api->time_restart(patience_, &due);
}

void PulseOutput::flush()
{
    // A stop followed by a start (every new selection) would flush twice; the server has nothing to
    // drop the second time.
    if (held_)
        dismiss(pulse().pa_stream_flush(stream_, nullptr, nullptr));
    held_ = false;
}

void PulseOutput::cork(bool corked)
{
    if ((pulse().pa_stream_is_corked(stream_) != 0) != corked)
        dismiss(pulse().pa_stream_cork(stream_, corked ? 1 : 0, nullptr, nullptr));
}

void PulseOutput::cancelDrain()
{
    if (drain_ == nullptr)
        return;
    pulse().pa_operation_cancel(drain_);
    pulse().pa_operation_unref(drain_);
    drain_ = nullptr;
}

void PulseOutput::dropConnection()
{
    cancelDrain();
    if (stream_ != nullptr) {
        pulse().pa_stream_set_state_callback(stream_, nullptr, nullptr);
        pulse().pa_stream_set_write_callback(stream_, nullptr, nullptr);
        if (PA_STREAM_IS_GOOD(pulse().pa_stream_get_state(stream_)))
            pulse().pa_stream_disconnect(stream_);
        pulse().pa_stream_unref(stream_);
        stream_ = nullptr;
    }
    if (context_ != nullptr) {
        pulse().pa_context_set_state_callback(context_, nullptr, nullptr);
        pulse().pa_context_disconnect(context_);
        pulse().pa_context_unref(context_);
        context_ = nullptr;
    }
    connection_ = Connection::None;
}

} // namespace sorvanto
