#include "audio/PlaybackRun.h"

#include "audio/AudioOutput.h"
#include "audio/HandOver.h"

#include <QMetaObject>

#include <algorithm>
#include <utility>

namespace sorvanto {

PlaybackRun::PlaybackRun(AudioOutput& output)
    : output_(output)
{
}

void PlaybackRun::begin(std::shared_ptr<const PcmClip> clip, std::size_t fromFrame)
{
    ++number_;
    from_ = clip ? std::min(fromFrame, clip->frames()) : 0;
    clip_ = std::move(clip);
    written_ = 0;
    heard_ = 0;
    state_ = State::Waiting;
}

void PlaybackRun::cancel()
{
    state_ = State::Over;
    clip_.reset(); // the player's to let go of
    ++number_;     // news of the stopped run is no longer wanted
}

void PlaybackRun::end(Outcome outcome)
{
    state_ = State::Over;
    clip_.reset();
    // Queued, from whichever thread ends it: the GUI thread hears of it once it is back in its loop,
    // and only if this is still the run it started last.
    handOverSent(this);
    QMetaObject::invokeMethod(
        &output_,
        [this, number = number_, outcome] {
            handOverReceived(this);
            if (number != number_)
                return; // a clip replaced or stopped since
            if (outcome == Outcome::Finished)
                emit output_.finished();
            else
                emit output_.failed();
        },
        Qt::QueuedConnection);
}

std::size_t PlaybackRun::length() const
{
    return clip_ ? clip_->frames() - from_ : 0;
}

void PlaybackRun::hear(std::size_t frames)
{
    heard_ = std::max(heard_, std::min(frames, length()));
}

void copyAsStereo(const PcmClip& clip, std::size_t first, std::size_t count, std::int16_t* out)
{
    const auto channels = static_cast<std::size_t>(clip.channels);
    const std::int16_t* in = clip.samples.data() + first * channels;
    for (std::size_t i = 0; i < count; ++i, in += channels) {
        out[2 * i] = in[0];
        out[2 * i + 1] = in[channels - 1];
    }
}

} // namespace sorvanto
