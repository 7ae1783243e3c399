#pragma once

#include "audio/PcmClip.h"

#include <QObject>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>

namespace sorvanto {

class AudioOutput;
class ClipWorker;

// Plays one recording at a time: decodes it whole, skips the quiet it opens with, stretches it when
// asked to play slower, and hands it to its output. It has no widget, lives on the GUI thread and never
// waits: the output reports back with signals.
//
// Positions are frames of what plays (the stretched clip when slowed). open() closes what is open,
// silencing it at once, and leaves the new recording stopped at its start at speed 1; play() starts
// from the current position, from the start once the end was reached; stop() and pause() keep the
// position. A failure to start playing is recorded in error() and raises nothing. Nothing reaches the
// output before the first play().
//
// A phrase's recording is decoded (and stretched) inside open() (and setSpeed()), so it is ready the
// moment the call returns. A longer one would hold up the window for as long as it plays: it is made
// ready on a worker thread instead, while the player is Opening (stopped at its start once ready) or
// Starting (playing once ready). Whatever fails then is told by openFailed(), and the player is closed.
// A newer open() or close() drops the work on the one before.
class Player : public QObject {
    Q_OBJECT
public:
    enum class State { Closed, Opening, Starting, Stopped, Playing, Paused };
    // error(): the last play could not start.
    static constexpr int kStartFailed = 1;
    // What is done at once: a recording whose file has at most this many bytes (a phrase's has a few
    // dozen kilobytes), and a stretch of at most this many samples. Either takes a few milliseconds at
    // most, however low the bitrate.
    static constexpr std::uintmax_t kMaxBytesDecodedAtOnce = 48 << 10;
    static constexpr std::size_t kMaxSamplesStretchedAtOnce = 200'000;

    explicit Player(std::unique_ptr<AudioOutput> output, QObject* parent = nullptr);
    ~Player() override;

    // Opens the MP3 recording at `path` (the system's own name, files/FileName.h). Throws
    // MediaFailureError when it cannot be played, leaving the player closed: at once for what the file
    // system tells (no such file, no permission, too large...) and for a phrase's recording, through
    // openFailed() for the rest of a longer one.
    void open(const std::string& path);
    void close();
    // Readies the sound output for the first recording (AudioOutput::prepare).
    void prepareOutput();
    // Plays the open recording `speed` times as fast with its pitch kept (timeStretched), stopped at its
    // start. Needs an open recording.
    void setSpeed(double speed);
    // Opening: plays once ready (Starting).
    void play();
    // Playing: pauses. Paused: plays on. Starting: stays stopped once ready. Otherwise nothing.
    void pause();
    void stop();
    // Moves to `frame` (held to the clip's length); a clip that was playing plays on from there unless
    // that is its end. Nothing while there is no clip yet.
    void seek(std::size_t frame);

    State state() const { return state_; }
    double speed() const { return speed_; }
    int error() const { return error_; }
    std::size_t position() const;
    // What plays: the recording as opened, or stretched; null while closed and while not ready yet.
    const std::shared_ptr<const PcmClip>& clip() const { return clip_; }

signals:
    // The recording being made ready could not be: what was thrown (MediaFailureError, or
    // std::bad_alloc). The player is closed by then.
    void openFailed(std::exception_ptr error);
    // A play could not be heard at all: the output has no sound device or sound server to play on
    // (error() says kStartFailed). Told for every such play; the next play tries the output again.
    void startFailed();

private:
    void setClip(std::shared_ptr<const PcmClip> clip);
    // Empties `clip`, letting go of a long one on the worker thread.
    void release(std::shared_ptr<const PcmClip>& clip);
    // Makes the clip that plays from the recording at the speed asked for: at once or on the worker.
    void prepareClip();
    void prepared(std::shared_ptr<const PcmClip> clip);
    void preparationFailed(std::exception_ptr error);
    void outputEnded(int error);

    std::unique_ptr<AudioOutput> output_;
    std::unique_ptr<ClipWorker> worker_;
    std::shared_ptr<const PcmClip> recording_; // as opened; null while it is decoded
    std::shared_ptr<const PcmClip> clip_;      // as it plays
    State state_ = State::Closed;
    double speed_ = 1.0;
    std::size_t frame_ = 0; // where the clip stands while it does not play
    int error_ = 0;
};

} // namespace sorvanto
