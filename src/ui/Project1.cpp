#include "ui/Unit1.h"

#include "core/Identity.h"
#include "platform/Application.h"

int main(int argc, char* argv[])
{
    TApplication app(argc, argv);
    Application->Initialize();
    Application->setMainFormOnTaskBar(true);
    Application->setTitle(QStringLiteral("Sorvanto"));
    try {
        Application->CreateForm(Form1);
    } catch (...) {
        // Without its window the program has nothing to show; report why and end.
        Application->HandleException();
        return 1;
    }
    return Application->Run();
}
