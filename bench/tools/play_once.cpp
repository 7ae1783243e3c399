// Plays one recording through the program's sound output, says "ended" when it has played out, and then
// stays idle with its event loop running until the time is up, as the program does between selections.
//
//   play_once FILE.mp3 MILLISECONDS
//
// idle_wakeups.sh runs it to count what the sound server does meanwhile.

#include "audio/Mp3Decoder.h"
#include "audio/PulseOutput.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <memory>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: play_once FILE.mp3 MILLISECONDS\n");
        return 2;
    }
    sorvanto::PulseOutput output;
    QObject::connect(&output, &sorvanto::AudioOutput::finished, [] {
        std::printf("ended\n");
        std::fflush(stdout);
    });
    QObject::connect(&output, &sorvanto::AudioOutput::failed, [] {
        std::fprintf(stderr, "play_once: the sound could not be played\n");
        QCoreApplication::exit(1);
    });
    output.start(std::make_shared<const sorvanto::PcmClip>(sorvanto::decodeMp3File(argv[1])), 0);
    QTimer::singleShot(std::atoi(argv[2]), &app, &QCoreApplication::quit);
    return app.exec();
}
