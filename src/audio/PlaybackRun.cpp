#include "audio/PlaybackRun.h"

#include "audio/AudioOutput.h"
#include "audio/HandedOver.h"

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
    struct News {
        PlaybackRun* run;
        std::uint64_t number;
        Outcome outcome;
    };
    [[maybe_unused]] const auto sending = HandedOver<News>::sending();
    QMetaObject::invokeMethod(
        &output_,
        [news = HandedOver(News{this, number_, outcome})] {
            const News& n = news.received();
            if (n.number != n.run->number_)
                return; // a clip replaced or stopped since
            if (n.outcome == Outcome::Finished)
                emit n.run->output_.finished();
            else
                emit n.run->output_.failed();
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
