#include "platform/SinkAudioOutput.h"

#include "platform/AudioThread.h"
#include "platform/SinkStream.h"

#include <QObject>

#include <algorithm>
#include <utility>

namespace sorvanto {
namespace {

// How long the stream's closing is waited for, far longer than closing takes; a stream stuck in a
// server that stopped answering closes when it can, without the caller.
constexpr std::chrono::milliseconds kClosePatience{500};

} // namespace

SinkAudioOutput::SinkAudioOutput()
    : mailbox_(std::make_shared<SinkMailbox>())
{
}

SinkAudioOutput::~SinkAudioOutput()
{
    mailbox_->setReceiver({});
    if (stream_ == nullptr || !AudioThread::running())
        return; // never made, or closed with the thread
    QObject* home = AudioThread::home();
    QMetaObject::invokeMethod(
        home,
        [home, stream = stream_] {
            if (home->children().contains(stream))
                delete stream;
        },
        Qt::QueuedConnection);
    mailbox_->waitClosed(kClosePatience);
}

bool SinkAudioOutput::makeStream()
{
    if (stream_ != nullptr)
        return AudioThread::running();
    QObject* home = AudioThread::home();
    if (home == nullptr)
        return false; // no application, no event loop for the stream to run in
    // Reports come back to this thread by queued call; the receiver is cleared before this object goes,
    // and Qt drops calls still queued for an object that is gone.
    mailbox_->setReceiver([this](const SinkMailbox::Report& report) {
        QMetaObject::invokeMethod(
            this, [this, report] { receive(report); }, Qt::QueuedConnection);
    });
    stream_ = SinkStream::create(mailbox_);
    stream_->moveToThread(home->thread());
    QMetaObject::invokeMethod(
        home, [home, stream = stream_] { stream->setParent(home); }, Qt::QueuedConnection);
    return true;
}

void SinkAudioOutput::post(SinkMailbox::Request request)
{
    if (mailbox_->post(std::move(request)) && stream_ != nullptr && AudioThread::running())
        QMetaObject::invokeMethod(
            stream_, [stream = stream_] { stream->takeRequest(); }, Qt::QueuedConnection);
}

void SinkAudioOutput::start(std::shared_ptr<const PcmClip> clip, std::size_t fromFrame)
{
    ++run_;
    const std::size_t frames = clip ? clip->frames() : 0;
    startFrame_ = std::min(fromFrame, frames);
    stoppedAt_ = startFrame_;
    running_ = true;
    if (!clip || clip->sampleRate <= 0 || clip->channels <= 0 || !makeStream()) {
        running_ = false;
        emit failed();
        return;
    }
    if (startFrame_ == frames) {
        // Nothing left to hear, and nothing wrong either.
        running_ = false;
        post({SinkMailbox::Request::Kind::Stop, nullptr, 0, run_});
        emit finished();
        return;
    }
    post({SinkMailbox::Request::Kind::Play, std::move(clip), startFrame_, run_});
}

void SinkAudioOutput::stop()
{
    if (!running_)
        return;
    stoppedAt_ = position();
    running_ = false;
    ++run_;
    post({SinkMailbox::Request::Kind::Stop, nullptr, 0, run_});
}

std::size_t SinkAudioOutput::position() const
{
    if (!running_)
        return stoppedAt_;
    return mailbox_->position(run_).value_or(startFrame_);
}

void SinkAudioOutput::receive(const SinkMailbox::Report& report)
{
    if (!running_ || report.run != run_)
        return; // news of a clip that was replaced or stopped since
    running_ = false;
    if (report.kind == SinkMailbox::Report::Kind::Failed) {
        stoppedAt_ = startFrame_;
        emit failed();
    } else {
        stoppedAt_ = report.clipFrame;
        emit finished();
    }
}

} // namespace sorvanto
