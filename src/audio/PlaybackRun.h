#pragma once

#include "audio/PcmClip.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace sorvanto {

class AudioOutput;

// One start() of a sound output: the clip it plays, how much of it was handed to the device and how
// much was heard, and the news of its end. Every output keeps its runs this way, so the promises of
// AudioOutput (a new start replaces the clip before and silences its news, position() is what was heard,
// finished() or failed() once) are kept in one place whatever the device.
//
// The output guards it with its own lock; only the GUI thread begins or cancels a run, so the GUI thread
// reads `number()` without the lock.
class PlaybackRun {
public:
    // Waiting for the device, handed to it and playing, or over (ended, stopped or given up).
    enum class State { Waiting, Playing, Over };
    enum class Outcome { Finished, Failed };

    explicit PlaybackRun(AudioOutput& output);

    // GUI thread: the next run, playing `clip` from `fromFrame` (held to its length), Waiting. The run
    // before is replaced: its news no longer reaches the GUI thread.
    void begin(std::shared_ptr<const PcmClip> clip, std::size_t fromFrame);
    // GUI thread: stops the run without news; what was heard stays.
    void cancel();
    // Ends the run: the GUI thread hears finished() or failed() from the output, unless a newer run has
    // begun by then. Lets go of the clip.
    void end(Outcome outcome);
    void setPlaying() { state_ = State::Playing; }

    // Records that `frames` more of the run were handed to the device, or that `frames` of it (counted
    // from where it started) have been heard: what was heard never goes back nor past the run's end.
    void wrote(std::size_t frames) { written_ += frames; }
    void hear(std::size_t frames);
    void hearAll() { hear(length()); }

    std::uint64_t number() const { return number_; }
    State state() const { return state_; }
    bool over() const { return state_ == State::Over; }
    const std::shared_ptr<const PcmClip>& clip() const { return clip_; }
    // The clip frame the run starts at; the frames it plays from there.
    std::size_t from() const { return from_; }
    std::size_t length() const;
    std::size_t written() const { return written_; }
    std::size_t heard() const { return heard_; }
    bool allWritten() const { return written_ >= length(); }
    // The clip frame heard last: what AudioOutput::position() tells.
    std::size_t position() const { return from_ + heard_; }

private:
    AudioOutput& output_;
    std::uint64_t number_ = 0;
    std::shared_ptr<const PcmClip> clip_; // let go of once the run is over
    std::size_t from_ = 0;
    std::size_t written_ = 0;
    std::size_t heard_ = 0;
    State state_ = State::Over;
};

// Copies `count` frames of `clip` from `first` into `out` as interleaved stereo: a mono clip's one
// channel goes to both. Every output plays stereo 16-bit, whatever the clip.
void copyAsStereo(const PcmClip& clip, std::size_t first, std::size_t count, std::int16_t* out);

} // namespace sorvanto
