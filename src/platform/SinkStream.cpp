#include "platform/SinkStream.h"

#include "platform/SoundServer.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>

#include <algorithm>
#include <utility>

namespace sorvanto {
namespace {

// What the server holds ahead of the speaker: all a new selection may have to wait behind, and all a
// late top-up has to cover. The server grants somewhat less than asked.
constexpr int kBufferMilliseconds = 60;
constexpr int kFeedMilliseconds = 10;
// Waiting for a server to greet us; the audio thread waits, nobody else.
constexpr std::chrono::milliseconds kServerPatience{1000};
// Qt 6.4's backend tries once to reconnect, three seconds after a server it knew went away (and never
// again if that try finds no server). While a server answers but Qt has not reconnected yet, the newest
// request waits this long for it instead of failing.
constexpr std::chrono::milliseconds kReconnectPatience{4000};
constexpr int kRetryMilliseconds = 200;
// A stream that neither takes nor plays anything for this long belongs to a server that stopped
// answering. A null sink left idle can hold a new stream back for up to two seconds.
constexpr std::chrono::milliseconds kStallPatience{3000};

constexpr std::size_t kChunkFrames = 1024;

// The stream's format: the clip formats vary, the stream's does not. Whatever rate the device runs at,
// in 16-bit samples, mono or stereo.
QAudioFormat streamFormat(const QAudioDevice& device)
{
    const QAudioFormat preferred = device.preferredFormat();
    QAudioFormat format;
    format.setSampleFormat(QAudioFormat::Int16);
    format.setSampleRate(preferred.sampleRate() > 0 ? preferred.sampleRate() : 48000);
    format.setChannelCount(preferred.channelCount() == 1 ? 1 : 2);
    if (device.isFormatSupported(format))
        return format;
    format.setSampleRate(48000);
    format.setChannelCount(2);
    return device.isFormatSupported(format) ? format : QAudioFormat();
}

bool broken(const QAudioSink& sink)
{
    const QAudio::Error error = sink.error();
    return sink.state() == QAudio::StoppedState || error == QAudio::FatalError ||
           error == QAudio::OpenError || error == QAudio::IOError;
}

} // namespace

SinkStream::SinkStream(std::shared_ptr<SinkMailbox> mailbox)
    : mailbox_(std::move(mailbox))
    , feedTimer_(this)
    , retryTimer_(this)
{
    feedTimer_.setTimerType(Qt::PreciseTimer);
    feedTimer_.setInterval(kFeedMilliseconds);
    connect(&feedTimer_, &QTimer::timeout, this, [this] { feed(); });
    retryTimer_.setSingleShot(true);
    retryTimer_.setInterval(kRetryMilliseconds);
    connect(&retryTimer_, &QTimer::timeout, this, [this] { beginRun(); });
}

SinkStream::~SinkStream()
{
    shuttingDown_ = true;
    run_.reset();
    closeStream();
    deleteClosedSinks();
    mailbox_->markClosed();
}

long long SinkStream::bytesOf(std::size_t streamFrames) const
{
    return static_cast<long long>(streamFrames) * channels_ * static_cast<long long>(sizeof(std::int16_t));
}

std::size_t SinkStream::framesOf(long long bytes) const
{
    const long long frameBytes = bytesOf(1);
    return bytes > 0 && frameBytes > 0 ? static_cast<std::size_t>(bytes / frameBytes) : 0;
}

std::uint64_t SinkStream::framesPlayed() const
{
    // The backend's estimate of what left the speaker, never more than was written.
    const qint64 usecs = sink_ != nullptr ? sink_->processedUSecs() : 0;
    return usecs > 0 ? static_cast<std::uint64_t>(usecs) * static_cast<std::uint64_t>(rate_) / 1000000u : 0;
}

void SinkStream::takeRequest()
{
    deleteClosedSinks();
    if (shuttingDown_)
        return;
    SinkMailbox::Request request = mailbox_->take();
    switch (request.kind) {
    case SinkMailbox::Request::Kind::None:
        return;
    case SinkMailbox::Request::Kind::Stop:
        // What the server already holds plays out; nothing more of the clip is written.
        run_.reset();
        feedTimer_.stop();
        retryTimer_.stop();
        return;
    case SinkMailbox::Request::Kind::Play:
        run_.emplace();
        run_->number = request.run;
        run_->clip = std::move(request.clip);
        run_->fromFrame = request.fromFrame;
        run_->requested = Clock::now();
        beginRun();
        return;
    }
}

bool SinkStream::openStream()
{
    if (sink_ != nullptr && !broken(*sink_))
        return true;
    closeStream();
    serverAnswered_ = soundServerAnswers(kServerPatience);
    if (!serverAnswered_)
        return false;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return false;
    const QAudioFormat format = streamFormat(device);
    if (!format.isValid())
        return false;
    sink_ = new QAudioSink(device, format);
    // Asked for on every open: Qt's PulseAudio sink keeps what the server granted last time as its
    // buffer size, and the server grants less than asked, so a reopened sink would shrink each time.
    sink_->setBufferSize(format.bytesForDuration(qint64{kBufferMilliseconds} * 1000));
    device_ = sink_->start();
    if (device_ == nullptr || broken(*sink_)) {
        closeStream();
        return false;
    }
    rate_ = format.sampleRate();
    channels_ = format.channelCount();
    bufferFrames_ = framesOf(sink_->bufferSize());
    streamFramesWritten_ = 0;
    connect(sink_, &QAudioSink::stateChanged, this, [this](QAudio::State state) {
        if (state == QAudio::StoppedState)
            streamLost();
    });
    return true;
}

void SinkStream::closeStream()
{
    if (sink_ == nullptr)
        return;
    disconnect(sink_, nullptr, this, nullptr);
    device_ = nullptr;
    sink_->stop();
    // This may run inside one of the sink's own signals: it is deleted later, by deleteClosedSinks().
    closed_.push_back(std::exchange(sink_, nullptr));
}

void SinkStream::deleteClosedSinks()
{
    // Qt 6.4's sink gives its backend object the sink's own parent, and the backend's destructor runs
    // the event loop; so sinks have no parent here, and are deleted only where this object is in the
    // middle of nothing: first thing in a request, or in its destructor.
    std::vector<QAudioSink*> closed;
    closed.swap(closed_);
    for (QAudioSink* sink : closed)
        delete sink;
}

void SinkStream::streamLost()
{
    // The server went away or the device was unplugged: what was heard stays heard, and the next
    // request opens the stream again.
    if (run_ && run_->reader) {
        const std::size_t at = run_->reader->clipFrameAfter(run_->heard);
        closeStream();
        endRun(run_->wroteAny ? SinkMailbox::Report::Kind::Finished : SinkMailbox::Report::Kind::Failed, at);
        return;
    }
    closeStream();
}

void SinkStream::beginRun()
{
    if (!run_ || run_->reader)
        return;
    if (!openStream()) {
        if (serverAnswered_ && Clock::now() - run_->requested < kReconnectPatience)
            retryTimer_.start();
        else
            endRun(SinkMailbox::Report::Kind::Failed, run_->fromFrame);
        return;
    }
    run_->reader.emplace(run_->clip, rate_, channels_, run_->fromFrame);
    run_->firstStreamFrame = streamFramesWritten_;
    // A clip shorter than the buffer would sit below the server's start threshold: silence after it
    // makes up the difference, so it is heard, and heard whole.
    run_->silenceLeft = run_->reader->length() < bufferFrames_ ? bufferFrames_ - run_->reader->length() : 0;
    run_->lastProgress = Clock::now();
    feed();
    if (run_)
        feedTimer_.start();
}

void SinkStream::feed()
{
    if (!run_ || !run_->reader || device_ == nullptr)
        return;
    if (broken(*sink_)) {
        streamLost();
        return;
    }
    // A failed stream reports no room at all, and is never written to.
    std::size_t room = framesOf(sink_->bytesFree());
    const auto channels = static_cast<std::size_t>(channels_);
    bool wrote = false;
    while (room > 0) {
        const std::size_t want = std::min(room, kChunkFrames);
        chunk_.resize(want * channels);
        std::size_t frames = run_->reader->read(chunk_.data(), want);
        if (frames < want && run_->silenceLeft > 0) {
            const std::size_t silence = std::min(want - frames, run_->silenceLeft);
            std::fill_n(chunk_.begin() + static_cast<std::ptrdiff_t>(frames * channels), silence * channels,
                        0);
            run_->silenceLeft -= silence;
            frames += silence;
        }
        if (frames == 0)
            break;
        const qint64 written = device_->write(reinterpret_cast<const char*>(chunk_.data()), bytesOf(frames));
        if (written <= 0)
            break;
        streamFramesWritten_ += framesOf(written);
        room -= std::min(room, frames);
        wrote = true;
    }
    if (wrote) {
        run_->wroteAny = true;
        run_->lastProgress = Clock::now();
    }
    checkRun();
}

void SinkStream::checkRun()
{
    if (!run_ || !run_->reader || sink_ == nullptr)
        return;
    const std::uint64_t played = framesPlayed();
    const std::size_t heard = played > run_->firstStreamFrame
                                  ? static_cast<std::size_t>(std::min<std::uint64_t>(
                                        played - run_->firstStreamFrame, run_->reader->length()))
                                  : 0;
    if (heard > run_->heard) {
        run_->heard = heard;
        run_->lastProgress = Clock::now();
    }
    const std::size_t clipFrame = run_->reader->clipFrameAfter(run_->heard);
    mailbox_->publishPosition(run_->number, clipFrame);

    const bool allWritten = run_->reader->atEnd() && run_->silenceLeft == 0;
    // Idle after the last write means the stream ran dry: all of it was played.
    if (allWritten && (run_->heard >= run_->reader->length() || sink_->state() == QAudio::IdleState)) {
        endRun(SinkMailbox::Report::Kind::Finished, run_->clip->frames());
        return;
    }
    if (Clock::now() - run_->lastProgress > kStallPatience) {
        endRun(run_->wroteAny ? SinkMailbox::Report::Kind::Finished : SinkMailbox::Report::Kind::Failed,
               clipFrame);
    }
}

void SinkStream::endRun(SinkMailbox::Report::Kind kind, std::size_t clipFrame)
{
    feedTimer_.stop();
    retryTimer_.stop();
    if (!run_)
        return;
    mailbox_->report({kind, run_->number, clipFrame});
    run_.reset();
}

} // namespace sorvanto
