// A reference beside the bare window: the same window with nothing but a list of the 1131 phrases in
// the program's font. What it costs over the bare window is what showing CJK text at all costs; what
// the program costs over it is the program's own.
//   list_window PHRASE_FILE
#include <QApplication>
#include <QFile>
#include <QFont>
#include <QListWidget>
#include <QStringList>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // The same face the program asks for, mapped the same way on systems without it.
    QFont::insertSubstitutions(QStringLiteral("微软雅黑"),
                               {QStringLiteral("Microsoft YaHei"), QStringLiteral("Noto Sans CJK SC"),
                                QStringLiteral("Noto Sans CJK KR")});
    QWidget window;
    QFont font(QStringLiteral("微软雅黑"));
    font.setPixelSize(13);
    window.setFont(font);
    window.setFixedSize(421, 481);
    QListWidget list(&window);
    list.setGeometry(4, 30, 412, 388);
    list.setUniformItemSizes(true);
    QFile file(QString::fromLocal8Bit(argc > 1 ? argv[1] : "phrases.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return 2;
    list.addItems(QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts));
    window.show();
    return app.exec();
}
