#include "platform/Application.h"

#include "core/MessageText.h"
#include "files/FileName.h"
#include "files/SystemFiles.h"
#include "platform/Translations.h"

#include <QFont>
#include <QFontDatabase>
#include <QMessageBox>
#include <QRawFont>
#include <QResource>
#include <QWidget>

#include <algorithm>
#include <exception>

TApplication* Application = nullptr;

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    Application = this;
}

TApplication::~TApplication()
{
    destroyForms();
    if (Application == this)
        Application = nullptr;
}

void TApplication::adoptForm(QWidget* form, std::function<void()> forget)
{
    if (!mainForm_)
        mainForm_ = form;
    connect(form, &QObject::destroyed, this, forget);
    forms_.push_back({form, std::move(forget)});
}

void TApplication::destroyForms()
{
    // The last created goes first, as each later form may lean on an earlier one.
    while (!forms_.empty()) {
        const OwnedForm owned = std::move(forms_.back());
        forms_.pop_back();
        if (owned.form) {
            owned.forget();
            delete owned.form.data();
        }
    }
}

void TApplication::Initialize()
{
    sorvanto::useLanguage(sorvanto::systemLanguage());

    // The window font is a Windows face. Where it is installed the window uses it, as its users know
    // it: Qt tries the family asked for before any substitute, and "Microsoft YaHei" is next for a
    // system that knows the face only by its English name. Everywhere else the window draws with the
    // program's own cut of Noto Sans CJK SC (tools/fonts), which holds every character the program
    // shows: Chinese in its Simplified forms, Hangul in the Korean design, never boxes, and no system
    // CJK collection to load. Stored uncompressed, the font is read where it lies in the program.
    const QResource windowFont(QStringLiteral(":/fonts/SorvantoSans-Regular.otf"));
    const int id = QFontDatabase::addApplicationFontFromData(windowFont.uncompressedData());
    QFont::insertSubstitutions(QStringLiteral("微软雅黑"), QStringList{QStringLiteral("Microsoft YaHei")} +
                                                               QFontDatabase::applicationFontFamilies(id));
    // The error box, tooltips and any other window the program opens draw their Chinese in the same
    // face, so they need no system CJK font either. The main window names its font itself.
    QFont applicationFont = font();
    applicationFont.setFamilies({installedFamily(QStringLiteral("微软雅黑"))});
    setFont(applicationFont);
}

void TApplication::coverText(const QString& text)
{
    if (commonChineseLoaded_)
        return;
    // Only the window's own face counts: the system's fallback would draw Chinese in the forms of
    // whatever CJK face fontconfig prefers, often the Japanese ones, and with none installed, boxes.
    const QList<uint> chars = text.toUcs4();
    const auto han = [](uint c) { return QChar::script(c) == QChar::Script_Han; };
    if (std::none_of(chars.begin(), chars.end(), han))
        return; // the usual case while pinyin or Korean is typed: no face to look up
    const QRawFont windowFace = QRawFont::fromFont(font());
    if (std::none_of(chars.begin(), chars.end(),
                     [&](uint c) { return han(c) && !windowFace.supportsCharacter(c); }))
        return;
    commonChineseLoaded_ = true;
    // Loaded only now: registering it makes fontconfig read the whole face, a cost the program's own
    // texts never need.
    const QResource common(QStringLiteral(":/fonts/SorvantoSansCommon-Regular.otf"));
    if (!common.isValid())
        return; // built without it: the system's fonts alone
    const int id = QFontDatabase::addApplicationFontFromData(common.uncompressedData());
    QFont::insertSubstitutions(font().families().value(0), QFontDatabase::applicationFontFamilies(id));
}

QString TApplication::installedFamily(const QString& family)
{
    // Asked for a family it does not have, Qt first has fontconfig sort every system font into a
    // fallback list for each script the window shows, and only then tries the substitutes: a
    // noticeable part of the window's start. Naming the family that is there spares that search.
    // The plain list of families: QFontDatabase::hasFamily() has fontconfig resolve aliases for each
    // name asked, which costs about as much as the search itself.
    const QStringList families = QFontDatabase::families();
    // As the font database spells it: QFont keeps its substitutes in lower case.
    const auto installed = [&families](const QString& name) {
        return std::find_if(families.begin(), families.end(), [&name](const QString& known) {
            return known.compare(name, Qt::CaseInsensitive) == 0;
        });
    };
    if (const auto known = installed(family); known != families.end())
        return *known;
    for (const QString& substitute : QFont::substitutes(family))
        if (const auto known = installed(substitute); known != families.end())
            return *known;
    return family;
}

QString TApplication::ExeName() const
{
    return fileNameFromSystem(sorvanto::executableFile());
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
    coverText(text);
    if (display_) {
        display_(title_, text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, title_, text, QMessageBox::Ok, activeWindow());
    // A message is never markup: a folder named "<b>x</b>" must show as those very characters.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
