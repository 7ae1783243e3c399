/*
 * Drives one recording from file to sound as a state machine on state_. open() decodes a short
 * file on the spot and sends a longer one to the worker, whose result comes back through
 * prepared(). prepareClip() makes clip_, which plays, out of recording_, the decoded original, and
 * setClip() installs it stopped at frame 0. While Playing, the output's count is the position;
 * otherwise frame_ is, so the position has to be read before state_ leaves Playing.
 */
#include "audio/Player.h"

#include "audio/AudioOutput.h"
#include "audio/ClipWorker.h"
#include "audio/LeadingSilence.h"
#include "audio/Mp3Decoder.h"
#include "audio/TimeStretch.h"
#include "files/RecordingFile.h"

#include <algorithm>
#include <stop_token>
#include <utility>

namespace sorvanto {
namespace {

// The recording as the player holds it: decoded, its leading silence skipped.
PcmClip openedRecording(RecordingFile& file, std::stop_token stop = {})
{
    PcmClip clip = decodeMp3(file, std::move(stop));
    // Changes the clip in place, so it comes before the clip is shared as const.
    skipLeadingSilence(clip);
    return clip;
}

} // namespace

Player::Player(std::unique_ptr<AudioOutput> output, QObject* parent)
    : QObject(parent)
    , output_(std::move(output))
    , worker_(std::make_unique<ClipWorker>())
{
    connect(output_.get(), &AudioOutput::finished, this, [this] { outputEnded(0); });
    connect(output_.get(), &AudioOutput::failed, this, [this] { outputEnded(kStartFailed); });
    connect(worker_.get(), &ClipWorker::finished, this, &Player::prepared);
    connect(worker_.get(), &ClipWorker::failed, this, &Player::preparationFailed);
}

void Player::prepareOutput()
{
    output_->prepare();
}

Player::~Player()
{
    // Runs here while worker_ and output_ still exist, since close() uses both.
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
    // One open, and the bytes it gave decide: a file replaced under the name meanwhile is never decoded
    // here whole, however small it was when first looked at.
    auto file = std::make_shared<RecordingFile>(path);
    // 48 << 10 is 49,152 bytes; asking for one more, 49,153, tells a file of exactly that size,
    // still decoded here, from a longer one.
    if (file->readUpTo(kMaxBytesDecodedAtOnce + 1)) {
        // Decoded to the end before the player counts as open; a throw here leaves it closed.
        recording_ = std::make_shared<const PcmClip>(openedRecording(*file));
        setClip(recording_);
        return;
    }
    state_ = State::Opening;
    worker_->run([file](std::stop_token stop) { return openedRecording(*file, std::move(stop)); });
}

void Player::close()
{
    worker_->cancel();
    if (state_ == State::Playing)
        output_->stop();
    // At speed 1 both pointers can share one clip, so each reference goes through release(),
    // whichever turns out to be the last.
    release(recording_);
    release(clip_);
    speed_ = 1.0;
    frame_ = 0;
    state_ = State::Closed;
}

void Player::release(std::shared_ptr<const PcmClip>& clip)
{
    // The limit counts samples, not frames: 200,000 samples are 100,000 stereo frames.
    if (clip && clip->samples.size() > kMaxSamplesStretchedAtOnce)
        worker_->dispose(std::move(clip));
    clip.reset();
}

void Player::setClip(std::shared_ptr<const PcmClip> clip)
{
    if (state_ == State::Playing)
        output_->stop();
    release(clip_);
    clip_ = std::move(clip);
    // A frame number of the old clip is another moment in a stretched one, so the position starts
    // over.
    frame_ = 0;
    state_ = State::Stopped;
}

void Player::setSpeed(double speed)
{
    if (state_ == State::Closed)
        return;
    speed_ = speed;
    if (state_ == State::Starting)
        state_ = State::Opening; // stopped at its start once ready
    if (recording_)
        prepareClip();
    // else still being decoded: stretched once it is
}

void Player::prepareClip()
{
    // Read before setClip(), which sets Stopped and would lose the pending play.
    const bool start = state_ == State::Starting;
    if (speed_ == 1.0 || recording_->samples.size() <= kMaxSamplesStretchedAtOnce) {
        // A stretch still under way for an earlier speed could otherwise reach prepared() later
        // and replace this clip.
        worker_->cancel();
        setClip(speed_ == 1.0 ? recording_
                              : std::make_shared<const PcmClip>(timeStretched(*recording_, speed_)));
        if (start)
            play();
        return;
    }
    if (state_ == State::Playing)
        output_->stop();
    release(clip_);
    frame_ = 0;
    state_ = start ? State::Starting : State::Opening;
    // The work holds its own reference to the recording, so close() cannot free it during the
    // stretch.
    worker_->run([recording = recording_, speed = speed_](std::stop_token stop) {
        return timeStretched(*recording, speed, std::move(stop));
    });
}

void Player::prepared(std::shared_ptr<const PcmClip> clip)
{
    // Both kinds of work end here. A null recording_ means the decoding has finished, and
    // prepareClip() applies a speed set meanwhile; otherwise the clip is a finished stretch.
    if (!recording_) {
        recording_ = std::move(clip);
        prepareClip();
        return;
    }
    const bool start = state_ == State::Starting;
    setClip(std::move(clip));
    if (start)
        play();
}

void Player::preparationFailed(std::exception_ptr error)
{
    // Closed before the signal, so a slot may call open() again without this close() undoing it.
    close();
    emit openFailed(error);
}

void Player::play()
{
    if (state_ == State::Opening) {
        state_ = State::Starting;
        return;
    }
    // Covers Starting too, where clip_ is still null: a second play() changes nothing.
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
    switch (state_) {
    case State::Paused:
        play();
        return;
    case State::Starting:
        state_ = State::Opening;
        return;
    case State::Playing:
        frame_ = position();
        output_->stop();
        state_ = State::Paused;
        return;
    default:
        return;
    }
}

void Player::stop()
{
    switch (state_) {
    case State::Closed:
    case State::Opening:
        return;
    case State::Starting:
        state_ = State::Opening;
        return;
    default:
        frame_ = position();
        if (state_ == State::Playing)
            output_->stop();
        state_ = State::Stopped;
    }
}

void Player::seek(std::size_t frame)
{
    if (!clip_)
        return;
    const bool wasPlaying = state_ == State::Playing;
    if (wasPlaying)
        output_->stop();
    // With 1,000 frames, seek(5000) gives 1,000: the clip stays stopped there, and the next play()
    // starts at 0.
    frame_ = std::min(frame, clip_->frames());
    state_ = State::Stopped;
    if (wasPlaying && frame_ < clip_->frames())
        play();
}

void Player::outputEnded(int error)
{
    // News arriving after a pause or stop must not move the position kept then.
    if (state_ != State::Playing)
        return;
    // A failed start keeps the frame the play began at, so the next play() tries from there.
    frame_ = error != 0 ? frame_ : std::min(output_->position(), clip_->frames());
    error_ = error;
    state_ = State::Stopped;
    if (error == kStartFailed)
        emit startFailed();
}

} // namespace sorvanto
