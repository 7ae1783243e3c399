// The program as it starts on a user's machine, on a real X server, with the language taken from the
// environment (LANG and the like, set by the test's command) and no Sound folder beside it: selecting an
// item shows the error box, whose text and button are in the system's language. Which language that
// must be comes from SORVANTO_TEST_LANGUAGE ("zh_CN" or "en").

#include "support/LanguageWords.h"
#include "support/RecordingAudioOutput.h"

#include "ui/Unit1.h"

#include "platform/Application.h"
#include "platform/ListBox.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <memory>

using sorvanto::Language;

class SystemLanguageTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void missingRecordingIsReportedInTheSystemLanguage();

private:
    Language expected_ = Language::English;
};

void SystemLanguageTest::initTestCase()
{
    const QByteArray language = qgetenv("SORVANTO_TEST_LANGUAGE");
    QVERIFY2(language == "zh_CN" || language == "en", "set SORVANTO_TEST_LANGUAGE to zh_CN or en");
    expected_ = language == "zh_CN" ? Language::SimplifiedChinese : Language::English;
    QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"),
             qPrintable(QGuiApplication::platformName()));
    QVERIFY(!QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/Sound")).exists());
}

void SystemLanguageTest::missingRecordingIsReportedInTheSystemLanguage()
{
    Application->CreateForm(Form1, sorvanto::test::unheardPlayer());
    std::unique_ptr<TForm1> form(Form1);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));

    struct Box {
        bool seen = false;
        QString title, text, button;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
    } box;
    // The box is modal: it is read and closed from inside its own event loop.
    QTimer poll;
    poll.setInterval(20);
    connect(&poll, &QTimer::timeout, this, [&] {
        auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!shown || !shown->isVisible())
            return;
        poll.stop();
        box.seen = true;
        box.title = shown->windowTitle();
        box.text = shown->text();
        box.icon = shown->icon();
        const auto buttons = shown->buttons();
        if (buttons.size() == 1)
            box.button = buttons.first()->text();
        shown->button(QMessageBox::Ok) ? shown->button(QMessageBox::Ok)->click() : shown->reject();
    });
    poll.start();

    TListBox* list = form->ListBox1;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->rowRect(4).center());
    QTRY_VERIFY_WITH_TIMEOUT(box.seen, 10000);

    QCOMPARE(box.title, QStringLiteral("Sorvanto"));
    QCOMPARE(box.icon, QMessageBox::Critical);
    const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/Sound/5.mp3");
    QVERIFY2(box.text.endsWith(QLatin1Char('"') + path + QLatin1Char('"')), qPrintable(box.text));
    QString words = box.text;
    words.chop(path.size() + 2);
    QVERIFY2(words.contains(QLatin1Char('5')), qPrintable(words)); // the item
    const QStringList foreign = sorvanto::test::foreignWords(words, expected_);
    QVERIFY2(foreign.isEmpty(),
             qPrintable(foreign.join(QLatin1Char(' ')) + QLatin1String(" in: ") + box.text));

    // The button is Qt's own, in Qt's own translation; "&" marks a shortcut letter on some desktops.
    QString button = box.button;
    button.remove(QLatin1Char('&'));
    if (expected_ == Language::SimplifiedChinese)
        QVERIFY2(button.startsWith(QStringLiteral("确定")), qPrintable(button));
    else
        QCOMPARE(button, QStringLiteral("OK"));

    // The window carries on with the item selected.
    QVERIFY(form->isVisible());
    QCOMPARE(list->ItemIndex(), 4);
    Form1 = nullptr;
}

int main(int argc, char** argv)
{
    // As the program starts: the language comes from the environment alone.
    TApplication app(argc, argv);
    Application->Initialize();
    Application->setTitle(QStringLiteral("Sorvanto"));
    SystemLanguageTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "SystemLanguageTest.moc"
