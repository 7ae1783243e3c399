#include "platform/PulseSinkStream.h"

#include "core/Identity.h"
#include "platform/PulseLibrary.h"
#include "platform/PulseMainloop.h"

#include <algorithm>
#include <string>
#include <utility>

namespace sorvanto {
namespace {

// The whole way from a written frame to the speaker: about a quarter of it is the sink's own buffer
// (and what a new clip can wait behind, as a flush leaves what the sink has taken), the rest the
// server's queue, which the audio thread tops up as it drains. A new clip after silence is heard at
// once whatever this is: the server rewinds the sink for it.
constexpr std::chrono::milliseconds kLatency{60};
// Positions are read and the stream topped up this often while a clip plays.
constexpr std::chrono::milliseconds kTick{10};
// A server that has not greeted us and opened the stream by then is taken for one that does not
// answer: the clip waiting for it fails, and the next request tries again.
constexpr std::chrono::milliseconds kServerPatience{2000};
// A stream that neither takes nor plays anything for this long belongs to a server that stopped
// answering. A null sink left idle can hold a new stream back for up to two seconds.
constexpr std::chrono::milliseconds kStallPatience{3000};

constexpr std::size_t kChunkFrames = 1024;
// The rate the stream asks for; the server gives it its sink's own (PA_STREAM_FIX_RATE).
constexpr int kRequestedRate = 48000;
constexpr int kChannels = 2;

void release(pa_operation*& operation)
{
    if (operation == nullptr)
        return;
    pulse().pa_operation_cancel(operation);
    pulse().pa_operation_unref(operation);
    operation = nullptr;
}

// Lets an operation run on without waiting for its answer.
void dismiss(pa_operation* operation)
{
    if (operation != nullptr)
        pulse().pa_operation_unref(operation);
}

PulseSinkStream* self(void* userdata)
{
    return static_cast<PulseSinkStream*>(userdata);
}

} // namespace

PulseSinkStream::PulseSinkStream(std::shared_ptr<SinkMailbox> mailbox)
    : SinkStream(std::move(mailbox))
    , tick_(this)
    , patience_(this)
{
    tick_.setTimerType(Qt::PreciseTimer);
    tick_.setInterval(kTick);
    connect(&tick_, &QTimer::timeout, this, [this] { tick(); });
    patience_.setSingleShot(true);
    patience_.setInterval(kServerPatience);
    connect(&patience_, &QTimer::timeout, this, [this] { dropLink(); });
}

PulseSinkStream::~PulseSinkStream()
{
    run_.reset();
    closeLink();
    loop_.reset();
}

void PulseSinkStream::takeRequest()
{
    SinkMailbox::Request request = mailbox_->take();
    switch (request.kind) {
    case SinkMailbox::Request::Kind::None:
        return;
    case SinkMailbox::Request::Kind::Stop:
        // Silent at once: what the server holds of the clip goes.
        if (run_ && run_->reader && link_ == Link::Ready)
            dismiss(pulse().pa_stream_flush(stream_, nullptr, nullptr));
        tick_.stop();
        release(timingRequest_);
        run_.reset();
        return;
    case SinkMailbox::Request::Kind::Play:
        tick_.stop();
        release(timingRequest_);
        run_.emplace();
        run_->number = request.run;
        run_->clip = std::move(request.clip);
        run_->fromFrame = request.fromFrame;
        switch (link_) {
        case Link::None:
            connectToServer();
            return;
        case Link::Connecting:
            return; // begins once the stream is ready
        case Link::Ready:
            beginRun();
            return;
        }
    }
}

void PulseSinkStream::connectToServer()
{
    if (loadPulseLibrary() == nullptr) {
        dropLink();
        return;
    }
    if (!loop_)
        loop_ = std::make_unique<PulseMainloop>();
    const std::string name(kProductTitle);
    pa_proplist* properties = pulse().pa_proplist_new();
    pulse().pa_proplist_sets(properties, PA_PROP_APPLICATION_NAME, name.c_str());
    pulse().pa_proplist_sets(properties, PA_PROP_APPLICATION_ICON_NAME, "sorvanto");
    context_ = pulse().pa_context_new_with_proplist(loop_->api(), name.c_str(), properties);
    pulse().pa_proplist_free(properties);
    if (context_ == nullptr) {
        dropLink();
        return;
    }
    link_ = Link::Connecting;
    const std::uint64_t link = ++linkNumber_;
    pulse().pa_context_set_state_callback(
        context_,
        [](pa_context* context, void* userdata) {
            switch (pulse().pa_context_get_state(context)) {
            case PA_CONTEXT_READY:
                self(userdata)->openStream();
                return;
            case PA_CONTEXT_FAILED:
            case PA_CONTEXT_TERMINATED:
                self(userdata)->linkFailed();
                return;
            default:
                return;
            }
        },
        this);
    patience_.start();
    // No autospawn: starting a server would wait on it here. A server that is not running yet is
    // found by the next request once it is.
    if (pulse().pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0 &&
        link == linkNumber_)
        linkFailed();
}

void PulseSinkStream::openStream()
{
    pa_proplist* properties = pulse().pa_proplist_new();
    // Speech the learner asked for, heard like any other playback: not an event sound, which desktops
    // let the user silence with the system sounds, nor a screen reader's voice (a11y).
    pulse().pa_proplist_sets(properties, PA_PROP_MEDIA_ROLE, "music");
    const pa_sample_spec sampleFormat{PA_SAMPLE_S16NE, kRequestedRate, kChannels};
    pa_channel_map map;
    pulse().pa_channel_map_init_stereo(&map);
    stream_ = pulse().pa_stream_new_with_proplist(context_, "Pronunciation", &sampleFormat, &map, properties);
    pulse().pa_proplist_free(properties);
    if (stream_ == nullptr) {
        linkFailed();
        return;
    }
    pulse().pa_stream_set_state_callback(
        stream_,
        [](pa_stream* stream, void* userdata) {
            switch (pulse().pa_stream_get_state(stream)) {
            case PA_STREAM_READY:
                self(userdata)->streamReady();
                return;
            case PA_STREAM_FAILED:
            case PA_STREAM_TERMINATED:
                self(userdata)->linkFailed();
                return;
            default:
                return;
            }
        },
        this);
    pulse().pa_stream_set_write_callback(
        stream_, [](pa_stream*, size_t bytes, void* userdata) { self(userdata)->feed(bytes); }, this);
    pulse().pa_stream_set_underflow_callback(
        stream_,
        [](pa_stream*, void* userdata) {
            if (self(userdata)->allWritten())
                self(userdata)->requestTiming();
        },
        this);
    pulse().pa_stream_set_latency_update_callback(
        stream_, [](pa_stream*, void* userdata) { self(userdata)->timingUpdated(); }, this);

    const StreamFormat requested{kRequestedRate, kChannels};
    pa_buffer_attr attributes;
    attributes.maxlength = static_cast<std::uint32_t>(-1);
    attributes.tlength = static_cast<std::uint32_t>(requested.bytesOf(requested.framesIn(kLatency)));
    attributes.prebuf = static_cast<std::uint32_t>(-1);
    attributes.minreq = static_cast<std::uint32_t>(-1);
    attributes.fragsize = static_cast<std::uint32_t>(-1);
    const auto flags =
        static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY | PA_STREAM_AUTO_TIMING_UPDATE |
                                       PA_STREAM_INTERPOLATE_TIMING | PA_STREAM_FIX_RATE);
    if (pulse().pa_stream_connect_playback(stream_, nullptr, &attributes, flags, nullptr, nullptr) < 0)
        linkFailed();
}

void PulseSinkStream::streamReady()
{
    const pa_sample_spec* sampleFormat = pulse().pa_stream_get_sample_spec(stream_);
    const pa_buffer_attr* attributes = pulse().pa_stream_get_buffer_attr(stream_);
    if (sampleFormat == nullptr || attributes == nullptr) {
        linkFailed();
        return;
    }
    format_ = {static_cast<int>(sampleFormat->rate), static_cast<int>(sampleFormat->channels)};
    prebufFrames_ = format_.framesOf(attributes->prebuf);
    link_ = Link::Ready;
    patience_.stop();
    if (run_ && !run_->reader)
        beginRun();
}

void PulseSinkStream::linkFailed()
{
    // Called from inside libpulse: the link is let go of from the event loop, once libpulse is done.
    QMetaObject::invokeMethod(
        this,
        [this, link = linkNumber_] {
            if (link == linkNumber_ && link_ != Link::None)
                dropLink();
        },
        Qt::QueuedConnection);
}

void PulseSinkStream::dropLink()
{
    closeLink();
    if (run_)
        endRunCutShort();
}

void PulseSinkStream::closeLink()
{
    tick_.stop();
    patience_.stop();
    release(timingRequest_);
    if (stream_ != nullptr) {
        pulse().pa_stream_set_state_callback(stream_, nullptr, nullptr);
        pulse().pa_stream_set_write_callback(stream_, nullptr, nullptr);
        pulse().pa_stream_set_underflow_callback(stream_, nullptr, nullptr);
        pulse().pa_stream_set_latency_update_callback(stream_, nullptr, nullptr);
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
    link_ = Link::None;
    ++linkNumber_;
}

void PulseSinkStream::beginRun()
{
    run_->reader.emplace(run_->clip, format_.rate, format_.channels, run_->fromFrame);
    run_->lastProgress = Clock::now();
    // Whatever the server still holds of the clip before goes; the new one is written in its place.
    dismiss(pulse().pa_stream_flush(stream_, nullptr, nullptr));
    const std::size_t writable = pulse().pa_stream_writable_size(stream_);
    feed(writable == static_cast<std::size_t>(-1) ? 0 : writable);
    if (run_)
        tick_.start();
}

void PulseSinkStream::feed(std::size_t bytes)
{
    if (!run_ || !run_->reader || link_ != Link::Ready || run_->reader->atEnd())
        return;
    std::size_t room = format_.framesOf(bytes);
    const auto channels = static_cast<std::size_t>(format_.channels);
    bool wrote = false;
    while (room > 0) {
        const std::size_t want = std::min(room, kChunkFrames);
        chunk_.resize(want * channels);
        const std::size_t frames = run_->reader->read(chunk_.data(), want);
        if (frames == 0)
            break;
        const std::size_t bytesOut = format_.bytesOf(frames);
        if (pulse().pa_stream_write(stream_, chunk_.data(), bytesOut, nullptr, 0, PA_SEEK_RELATIVE) < 0) {
            linkFailed();
            return;
        }
        run_->written += frames;
        room -= frames;
        wrote = true;
    }
    if (!wrote)
        return;
    run_->lastProgress = Clock::now();
    // A clip shorter than what the server waits for before it starts would never start.
    if (run_->reader->atEnd() && run_->written < prebufFrames_)
        dismiss(pulse().pa_stream_trigger(stream_, nullptr, nullptr));
}

void PulseSinkStream::tick()
{
    if (!run_ || !run_->reader || link_ != Link::Ready)
        return;
    const std::size_t writable = pulse().pa_stream_writable_size(stream_);
    if (writable != static_cast<std::size_t>(-1))
        feed(writable);
    updateHeard();
    if (allWritten())
        requestTiming();
    if (run_ && Clock::now() - run_->lastProgress > kStallPatience) {
        // The server no longer answers: the next request connects afresh.
        closeLink();
        endRunCutShort();
    }
}

void PulseSinkStream::timingUpdated()
{
    if (!run_ || !run_->reader)
        return;
    updateHeard();
    if (!allWritten())
        return;
    // Played out: the server has taken every frame written, the clip's last one included.
    const pa_timing_info* timing = pulse().pa_stream_get_timing_info(stream_);
    if (timing != nullptr && timing->write_index_corrupt == 0 && timing->read_index_corrupt == 0 &&
        timing->read_index >= timing->write_index)
        endRun(SinkMailbox::Report::Kind::Finished, run_->clip->frames());
}

void PulseSinkStream::requestTiming()
{
    if (timingRequest_ != nullptr && pulse().pa_operation_get_state(timingRequest_) == PA_OPERATION_RUNNING)
        return; // asked already; its answer comes through timingUpdated()
    release(timingRequest_);
    timingRequest_ = pulse().pa_stream_update_timing_info(stream_, nullptr, nullptr);
}

void PulseSinkStream::updateHeard()
{
    pa_usec_t latency = 0;
    int negative = 0;
    // No answer yet since the last flush: what was heard of this run stays as it was.
    if (pulse().pa_stream_get_latency(stream_, &latency, &negative) == 0) {
        const std::size_t queued = negative != 0 ? 0 : format_.framesIn(std::chrono::microseconds(latency));
        const std::size_t heard =
            std::min(run_->written > queued ? run_->written - queued : 0, run_->reader->length());
        if (heard > run_->heard) {
            run_->heard = heard;
            run_->lastProgress = Clock::now();
        }
    }
    mailbox_->publishPosition(run_->number, run_->reader->clipFrameAfter(run_->heard));
}

bool PulseSinkStream::allWritten() const
{
    return run_ && run_->reader && run_->reader->atEnd();
}

void PulseSinkStream::endRun(SinkMailbox::Report::Kind kind, std::size_t clipFrame)
{
    tick_.stop();
    release(timingRequest_);
    if (!run_)
        return;
    mailbox_->report({kind, run_->number, clipFrame});
    run_.reset();
}

void PulseSinkStream::endRunCutShort()
{
    if (!run_->reader || run_->heard == 0)
        endRun(SinkMailbox::Report::Kind::Failed, run_->fromFrame);
    else
        endRun(SinkMailbox::Report::Kind::Finished, run_->reader->clipFrameAfter(run_->heard));
}

} // namespace sorvanto
