/*
 * Calls are logged as events, while position_ and playing_ model the playback that advance() and
 * finish() move on, both closing through end().
 */
#include "support/RecordingAudioOutput.h"

#include <algorithm>
#include <utility>

namespace sorvanto {

void RecordingAudioOutput::start(std::shared_ptr<const PcmClip> clip, std::size_t fromFrame)
{
    const std::size_t frames = clip ? clip->frames() : 0;
    position_ = std::min(fromFrame, frames);
    // At the end there is nothing to play, which needs no sound device.
    const bool accepted = clip != nullptr && (!failStarts_ || position_ == frames);
    // Logged before clip is moved from and before either signal, so a start() made from a slot is
    // logged after this one.
    events_.push_back({Event::Kind::Start, clip, fromFrame, accepted});
    clip_ = std::move(clip);
    playing_ = accepted && position_ < frames;
    if (!accepted)
        emit failed();
    else if (!playing_)
        emit finished();
}

void RecordingAudioOutput::stop()
{
    events_.push_back({Event::Kind::Stop, clip_, position_, true});
    playing_ = false;
}

void RecordingAudioOutput::end()
{
    // Cleared before the signal, so a start() made from a finished() slot keeps its playing_.
    playing_ = false;
    emit finished();
}

void RecordingAudioOutput::advance(std::size_t frames)
{
    if (!playing_)
        return;
    const std::size_t end = clip_->frames();
    // Comparing with what is left keeps the sum from overflowing: at 90 of 100, 30 more gives 100.
    position_ = end - position_ > frames ? position_ + frames : end;
    if (position_ == end)
        this->end();
}

void RecordingAudioOutput::finish()
{
    if (!playing_)
        return;
    position_ = clip_->frames();
    end();
}

} // namespace sorvanto
