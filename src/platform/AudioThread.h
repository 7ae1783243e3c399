#pragma once

class QObject;

namespace sorvanto {

// The process's one audio thread, where every sound stream lives and every call into the sound system
// (libpulse, or Qt Multimedia where there is no libpulse) is made. One for all: Qt's sound backend
// lives on the thread that first used it and reconnects to a sound server from there, so that thread
// has to outlast every stream. It is made on the first play and ended when the application quits (or
// its object goes), its streams closed first.
//
// All of it is used from the GUI thread.
class AudioThread {
public:
    // An object living on the audio thread, parent of the objects moved there; made with the thread on
    // the first call. nullptr without an application object, or once the thread was ended.
    static QObject* home();
    // Whether home() has a thread running; false again once it was ended.
    static bool running();
    // Deletes home()'s children on the thread, then ends it. Waits for that a short while only: a
    // thread held up by a sound server that stopped answering is left to the end of the process.
    static void stop();
};

} // namespace sorvanto
