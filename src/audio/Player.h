#pragma once

#include "audio/PcmClip.h"

#include <QObject>

#include <cstddef>
#include <memory>
#include <string>

namespace sorvanto {

class AudioOutput;

// Plays one recording at a time: decodes it whole, skips the quiet it opens with, stretches it when
// asked to play slower, and hands it to its output. It has no widget, lives on the GUI thread and never
// waits: the output reports back with signals.
//
// Positions are frames of what plays (the stretched clip when slowed). open() closes what is open,
// silencing it at once, and leaves the new recording stopped at its start at speed 1; play() starts
// from the current position, from the start once the end was reached; stop() and pause() keep the
// position. A failure to start playing is recorded in error() and raises nothing. Nothing reaches the
// output before the first play().
class Player : public QObject {
    Q_OBJECT
public:
    enum class State { Closed, Stopped, Playing, Paused };
    // error(): the last play could not start.
    static constexpr int kStartFailed = 1;

    explicit Player(std::unique_ptr<AudioOutput> output, QObject* parent = nullptr);
    ~Player() override;

    // Opens the MP3 recording at `path` (the system's own name, platform/FileName.h). Throws
    // MediaFailureError when it cannot be played, leaving the player closed.
    void open(const std::string& path);
    void close();
    // Plays the open recording `speed` times as fast with its pitch kept (timeStretched), stopped at its
    // start. Needs an open recording.
    void setSpeed(double speed);
    void play();
    // Playing: pauses. Paused: plays on. Otherwise nothing.
    void pause();
    void stop();
    // Moves to `frame` (held to the clip's length); a clip that was playing plays on from there unless
    // that is its end.
    void seek(std::size_t frame);

    State state() const { return state_; }
    double speed() const { return speed_; }
    int error() const { return error_; }
    std::size_t position() const;
    // What plays: the recording as opened, or stretched; null while closed.
    const std::shared_ptr<const PcmClip>& clip() const { return clip_; }

private:
    void setClip(std::shared_ptr<const PcmClip> clip);
    void outputEnded(int error);

    std::unique_ptr<AudioOutput> output_;
    std::shared_ptr<const PcmClip> recording_; // as opened
    std::shared_ptr<const PcmClip> clip_;      // as it plays
    State state_ = State::Closed;
    double speed_ = 1.0;
    std::size_t frame_ = 0; // where the clip stands while it does not play
    int error_ = 0;
};

} // namespace sorvanto
