#include "ui/Project1.h"

#include "ui/Unit1.h"

#include "audio/Player.h"
#include "audio/SystemOutput.h"
#include "platform/Application.h"

#include <QIcon>
#include <QImageReader>
#include <QPixmap>

#include <memory>

int Project1(int& argc, char** argv)
{
    TApplication app(argc, argv);
    Application->Initialize();
    Application->setMainFormOnTaskBar(true);
    Application->setTitle(QStringLiteral("Sorvanto"));
    // The window shows the application's icon. Its pictures are named PNG files, which Qt's own reader
    // reads; asked to find the format itself, Qt would first load every image plugin to ask them.
    QIcon icon;
    for (int size : {16, 32, 48}) {
        QImageReader picture(QStringLiteral(":/icons/sorvanto-%1.png").arg(size), "png");
        picture.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(picture.read()));
    }
    Application->setWindowIcon(icon);
    try {
        Application->CreateForm(Form1, std::make_unique<sorvanto::Player>(sorvanto::makeSystemOutput()));
    } catch (...) {
        // Without its window the program has nothing to show; report why and end.
        Application->HandleException();
        return 1;
    }
    return Application->Run();
}
