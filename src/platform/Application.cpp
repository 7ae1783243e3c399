#include "platform/Application.h"

#include "core/MessageText.h"
#include "platform/Translations.h"

#include <QFont>
#include <QMessageBox>
#include <QWidget>

#include <exception>

TApplication* Application = nullptr;

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    Application = this;
}

TApplication::~TApplication()
{
    if (Application == this)
        Application = nullptr;
}

void TApplication::Initialize()
{
    sorvanto::useLanguage(sorvanto::systemLanguage());

    // The window font is a Windows face that Linux systems do not have; map it to the CJK faces of
    // Noto so Chinese shows in its Simplified forms and Hangul in the Korean face, never as boxes.
    QFont::insertSubstitutions(QStringLiteral("微软雅黑"),
                               {QStringLiteral("Microsoft YaHei"), QStringLiteral("Noto Sans CJK SC"),
                                QStringLiteral("Noto Sans CJK KR"), QStringLiteral("Noto Sans SC"),
                                QStringLiteral("Noto Sans KR")});
}

QString TApplication::ExeName() const
{
    return applicationFilePath();
}

int TApplication::Run()
{
    if (mainForm_)
        mainForm_->show();
    return exec();
}

void TApplication::HandleException() noexcept
{
    QString message;
    try {
        throw;
    } catch (const std::exception& e) {
        message = QString::fromUtf8(e.what());
    } catch (...) {
        //: An error box's whole text when a failure says nothing of itself. Below it is Qt's own OK
        //: button, 确定 in Qt's Chinese: these files list every character the program can show.
        message = tr("Unknown error");
    }
    try {
        ShowException(message);
    } catch (...) {
        // Nothing left to report it with; the loop goes on.
    }
}

void TApplication::ShowException(const QString& message)
{
    const QString text = QString::fromStdString(sorvanto::withClosingStop(message.toStdString()));
    if (display_) {
        display_(title_, text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, title_, text, QMessageBox::Ok, activeWindow());
    // A message is never markup: a folder named "<b>x</b>" must show as those very characters.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
