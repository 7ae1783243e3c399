#include "platform/AudioThread.h"

#include <QCoreApplication>
#include <QObject>
#include <QThread>

namespace sorvanto {
namespace {

// Closing a stream is quick; a thread stuck in a server that stopped answering takes for ever, and the
// program must still end.
constexpr unsigned long kStopPatienceMilliseconds = 500;

QThread* thread = nullptr;
QObject* root = nullptr; // lives on thread
bool stopped = false;

} // namespace

QObject* AudioThread::home()
{
    if (root != nullptr || stopped)
        return root;
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr)
        return nullptr;
    thread = new QThread;
    thread->setObjectName(QStringLiteral("Sorvanto audio"));
    root = new QObject;
    root->moveToThread(thread);
    QObject::connect(thread, &QThread::finished, root, &QObject::deleteLater);
    // The streams are closed when the event loop ends, while Qt's own globals are still there; the
    // program's window, and with it its sound output, goes only after that. Programs without an event
    // loop (tests) get the same when their application object goes.
    QObject::connect(app, &QCoreApplication::aboutToQuit, [] { stop(); });
    qAddPostRoutine([] { stop(); });
    thread->start();
    return root;
}

bool AudioThread::running()
{
    return root != nullptr;
}

void AudioThread::stop()
{
    if (root == nullptr)
        return;
    QObject* home = root;
    root = nullptr;
    stopped = true;
    QMetaObject::invokeMethod(
        home,
        [home] {
            // Read afresh each time: a child's destructor runs the event loop, which may delete another.
            while (!home->children().isEmpty())
                delete home->children().constFirst();
            QThread::currentThread()->quit();
        },
        Qt::QueuedConnection);
    if (thread->wait(kStopPatienceMilliseconds))
        delete thread; // home went with the thread's end
    // else: destroying a running QThread aborts the program, so it is left as it is.
    thread = nullptr;
}

} // namespace sorvanto
