#include "audio/Player.h"

#include "audio/AudioOutput.h"
#include "audio/LeadingSilence.h"
#include "audio/Mp3Decoder.h"
#include "audio/TimeStretch.h"

#include <algorithm>
#include <utility>

namespace sorvanto {

Player::Player(std::unique_ptr<AudioOutput> output, QObject* parent)
    : QObject(parent)
    , output_(std::move(output))
{
    connect(output_.get(), &AudioOutput::finished, this, [this] { outputEnded(0); });
    connect(output_.get(), &AudioOutput::failed, this, [this] { outputEnded(kStartFailed); });
}

Player::~Player()
{
    close();
}

std::size_t Player::position() const
{
    if (state_ == State::Playing)
        return std::min(output_->position(), clip_->frames());
    return frame_;
}

void Player::open(const std::string& path)
{
    close();
    // Decoded to the end before the player counts as open; a throw here leaves it closed.
    PcmClip clip = decodeMp3File(path);
    skipLeadingSilence(clip);
    recording_ = std::make_shared<const PcmClip>(std::move(clip));
    setClip(recording_);
}

void Player::close()
{
    if (state_ == State::Playing)
        output_->stop();
    recording_.reset();
    clip_.reset();
    speed_ = 1.0;
    frame_ = 0;
    state_ = State::Closed;
}

void Player::setClip(std::shared_ptr<const PcmClip> clip)
{
    if (state_ == State::Playing)
        output_->stop();
    clip_ = std::move(clip);
    frame_ = 0;
    state_ = State::Stopped;
}

void Player::setSpeed(double speed)
{
    if (!recording_)
        return;
    setClip(speed == 1.0 ? recording_ : std::make_shared<const PcmClip>(timeStretched(*recording_, speed)));
    speed_ = speed;
}

void Player::play()
{
    if (!clip_ || state_ == State::Playing)
        return;
    if (frame_ >= clip_->frames())
        frame_ = 0; // played to the end: start over
    error_ = 0;
    // Playing before the start: an output may report back at once.
    state_ = State::Playing;
    output_->start(clip_, frame_);
}

void Player::pause()
{
    if (state_ == State::Paused) {
        play();
        return;
    }
    if (state_ != State::Playing)
        return;
    frame_ = position();
    output_->stop();
    state_ = State::Paused;
}

void Player::stop()
{
    if (state_ == State::Closed)
        return;
    frame_ = position();
    if (state_ == State::Playing)
        output_->stop();
    state_ = State::Stopped;
}

void Player::seek(std::size_t frame)
{
    if (!clip_)
        return;
    const bool wasPlaying = state_ == State::Playing;
    if (wasPlaying)
        output_->stop();
    frame_ = std::min(frame, clip_->frames());
    state_ = State::Stopped;
    if (wasPlaying && frame_ < clip_->frames())
        play();
}

void Player::outputEnded(int error)
{
    if (state_ != State::Playing)
        return;
    frame_ = error != 0 ? frame_ : std::min(output_->position(), clip_->frames());
    error_ = error;
    state_ = State::Stopped;
}

} // namespace sorvanto
