#include "platform/QtSinkStream.h"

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
// A stream that neither takes nor plays anything for this long belongs to a device that stopped
// answering.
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

QtSinkStream::QtSinkStream(std::shared_ptr<SinkMailbox> mailbox)
    : SinkStream(std::move(mailbox))
    , feedTimer_(this)
{
    feedTimer_.setTimerType(Qt::PreciseTimer);
    feedTimer_.setInterval(kFeedMilliseconds);
    connect(&feedTimer_, &QTimer::timeout, this, [this] { feed(); });
}

QtSinkStream::~QtSinkStream()
{
    shuttingDown_ = true;
    run_.reset();
    closeStream();
    deleteClosedSinks();
}

std::uint64_t QtSinkStream::framesPlayed() const
{
    // The backend's estimate of what left the speaker, never more than was written.
    const qint64 usecs = sink_ != nullptr ? sink_->processedUSecs() : 0;
    return format_.framesIn(std::chrono::microseconds(usecs));
}

void QtSinkStream::takeRequest()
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
        return;
    case SinkMailbox::Request::Kind::Play:
        run_.emplace();
        run_->number = request.run;
        run_->clip = std::move(request.clip);
        run_->fromFrame = request.fromFrame;
        beginRun();
        return;
    }
}

bool QtSinkStream::openStream()
{
    if (sink_ != nullptr && !broken(*sink_))
        return true;
    closeStream();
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
    format_ = {format.sampleRate(), format.channelCount()};
    bufferFrames_ = format_.framesOf(static_cast<std::size_t>(std::max(sink_->bufferSize(), qsizetype{0})));
    streamFramesWritten_ = 0;
    connect(sink_, &QAudioSink::stateChanged, this, [this](QAudio::State state) {
        if (state == QAudio::StoppedState)
            streamLost();
    });
    return true;
}

void QtSinkStream::closeStream()
{
    if (sink_ == nullptr)
        return;
    disconnect(sink_, nullptr, this, nullptr);
    device_ = nullptr;
    sink_->stop();
    // This may run inside one of the sink's own signals: it is deleted later, by deleteClosedSinks().
    closed_.push_back(std::exchange(sink_, nullptr));
}

void QtSinkStream::deleteClosedSinks()
{
    // Qt 6.4's sink gives its backend object the sink's own parent, and the backend's destructor runs
    // the event loop; so sinks have no parent here, and are deleted only where this object is in the
    // middle of nothing: first thing in a request, or in its destructor.
    std::vector<QAudioSink*> closed;
    closed.swap(closed_);
    for (QAudioSink* sink : closed)
        delete sink;
}

void QtSinkStream::streamLost()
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

void QtSinkStream::beginRun()
{
    if (!run_ || run_->reader)
        return;
    if (!openStream()) {
        endRun(SinkMailbox::Report::Kind::Failed, run_->fromFrame);
        return;
    }
    run_->reader.emplace(run_->clip, format_.rate, format_.channels, run_->fromFrame);
    run_->firstStreamFrame = streamFramesWritten_;
    // A clip shorter than the buffer would sit below the server's start threshold: silence after it
    // makes up the difference, so it is heard, and heard whole.
    run_->silenceLeft = run_->reader->length() < bufferFrames_ ? bufferFrames_ - run_->reader->length() : 0;
    run_->lastProgress = Clock::now();
    feed();
    if (run_)
        feedTimer_.start();
}

void QtSinkStream::feed()
{
    if (!run_ || !run_->reader || device_ == nullptr)
        return;
    if (broken(*sink_)) {
        streamLost();
        return;
    }
    // A failed stream reports no room at all, and is never written to.
    std::size_t room = format_.framesOf(static_cast<std::size_t>(std::max(sink_->bytesFree(), qsizetype{0})));
    const auto channels = static_cast<std::size_t>(format_.channels);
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
        const qint64 written = device_->write(reinterpret_cast<const char*>(chunk_.data()),
                                              static_cast<qint64>(format_.bytesOf(frames)));
        if (written <= 0)
            break;
        streamFramesWritten_ += format_.framesOf(static_cast<std::size_t>(written));
        room -= std::min(room, frames);
        wrote = true;
    }
    if (wrote) {
        run_->wroteAny = true;
        run_->lastProgress = Clock::now();
    }
    checkRun();
}

void QtSinkStream::checkRun()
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

void QtSinkStream::endRun(SinkMailbox::Report::Kind kind, std::size_t clipFrame)
{
    feedTimer_.stop();
    if (!run_)
        return;
    mailbox_->report({kind, run_->number, clipFrame});
    run_.reset();
}

} // namespace sorvanto
