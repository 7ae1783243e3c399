#pragma once

#include "audio/PcmClip.h"

#include <QObject>

#include <cstddef>
#include <memory>

namespace sorvanto {

// Where decoded sound goes. The player talks only to this, so a test can hand it a recorder in place of
// the sound card. Called from the GUI thread; every call returns at once whatever the sound server does,
// and what becomes of a start is told later, on the GUI thread, by finished() or failed().
//
// Positions are clip frames, counted from the clip's start.
class AudioOutput : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Gets ready for the first start without playing anything, so that it is heard at once; returns at
    // once, and a failure here is only told by a start. Nothing to do for most outputs.
    virtual void prepare() {}
    // Plays `clip` from `fromFrame`, cutting off whatever plays now.
    virtual void start(std::shared_ptr<const PcmClip> clip, std::size_t fromFrame) = 0;
    // Silences the clip started last; position() keeps where it was.
    virtual void stop() = 0;
    // How much of the clip started last has been heard (or was, when it stopped).
    virtual std::size_t position() const = 0;

signals:
    // The clip started last stopped by itself: played to its end, or cut short when the sound server
    // went away. position() tells where.
    void finished();
    // The clip started last could not be played at all (no sound device, no sound server).
    void failed();
};

} // namespace sorvanto
