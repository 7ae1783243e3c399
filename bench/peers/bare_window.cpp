// The start-up peer: the least a Qt 6 Widgets program can do to show a window of Sorvanto's size.
// Anything the real program costs beyond this is its own.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(421, 481);
    window.show();
    return app.exec();
}
