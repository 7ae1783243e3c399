/*
 * Plays one clip at a time through an output made on first use. open() leads to Stopped and play()
 * to Playing; pause(), stop() or the output's own finished and failed signals lead out again.
 * While playing, the output knows the position; those four ways out copy it into frame_, where the
 * next play() starts.
 */
#include "platform/AudioEngine.h"

#include "platform/AudioOutput.h"
#include "platform/PcmClip.h"

#include <algorithm>
#include <utility>

namespace sorvanto {

AudioEngine::AudioEngine(QObject* parent)
    : QObject(parent)
{
}

AudioEngine::~AudioEngine()
{
    close();
}

AudioOutput& AudioEngine::output()
{
    if (!output_) {
        output_ = makeAudioOutput();
        connect(output_.get(), &AudioOutput::finished, this, &AudioEngine::outputFinished);
        connect(output_.get(), &AudioOutput::failed, this, &AudioEngine::outputFailed);
    }
    return *output_;
}

void AudioEngine::setState(State state)
{
    if (state_ == state)
        return;
    state_ = state;
    emit stateChanged(state);
}

std::size_t AudioEngine::position() const
{
    if (state_ == State::Playing && output_)
        return std::min(output_->position(), clip_->frames());
    return frame_;
}

void AudioEngine::open(std::shared_ptr<const PcmClip> clip)
{
    close();
    if (!clip)
        return;
    clip_ = std::move(clip);
    frame_ = 0;
    setState(State::Stopped);
}

void AudioEngine::close()
{
    if (state_ == State::Playing)
        output_->stop();
    clip_.reset();
    frame_ = 0;
    setState(State::NotOpen);
}

void AudioEngine::play()
{
    if (!clip_ || state_ == State::Playing)
        return;
    if (frame_ >= clip_->frames())
        frame_ = 0; // played to the end: start over
    error_ = 0;
    // Playing before the start: an output may report back at once.
    setState(State::Playing);
    output().start(clip_, frame_);
}

void AudioEngine::pause()
{
    if (state_ == State::Paused) {
        play();
        return;
    }
    if (state_ != State::Playing)
        return;
    // Taken while the state is still Playing: afterwards position() would give back the old
    // frame_.
    frame_ = position();
    output_->stop();
    setState(State::Paused);
}

void AudioEngine::stop()
{
    if (state_ == State::NotOpen)
        return;
    frame_ = position();
    if (state_ == State::Playing)
        output_->stop();
    setState(State::Stopped);
}

void AudioEngine::seek(std::size_t frame)
{
    if (!clip_)
        return;
    const bool wasPlaying = state_ == State::Playing;
    if (wasPlaying)
        output_->stop();
    // In a clip of 3000 frames, a seek to 5000 lands on 3000 and stays stopped, since play() would
    // start over from 0.
    frame_ = std::min(frame, clip_->frames());
    setState(State::Stopped);
    if (wasPlaying && frame_ < clip_->frames())
        play();
}

void AudioEngine::outputFinished()
{
    // A signal arriving after pause(), stop() or close() has left Playing must not overwrite
    // frame_ or the state.
    if (state_ != State::Playing)
        return;
    frame_ = std::min(output_->position(), clip_->frames());
    setState(State::Stopped);
}

void AudioEngine::outputFailed()
{
    if (state_ != State::Playing)
        return;
    frame_ = std::min(output_->position(), clip_->frames());
    // Set before the state changes, so a slot called directly by stateChanged already finds the
    // error.
    error_ = kStartFailed;
    setState(State::Stopped);
}

} // namespace sorvanto
