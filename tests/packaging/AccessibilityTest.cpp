// The window as a screen reader meets it: every control answers with a name, in the language the
// program speaks, and the list reads out its rows.

#include "ui/Unit1.h"

#include "platform/Application.h"
#include "platform/ListBox.h"
#include "platform/MediaPlayer.h"
#include "platform/Translations.h"
#include "support/GuiTestMain.h"
#include "support/LanguageWords.h"
#include "support/RecordingAudioOutput.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

Q_DECLARE_METATYPE(sorvanto::Language)

class AccessibilityTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void everyControlHasAName_data();
    void everyControlHasAName();
    void playerButtonsAndPageTabsHaveNames();
    void namesAndToolTipsSpeakTheProgramsLanguage_data();
    void namesAndToolTipsSpeakTheProgramsLanguage();
    void listRowsReadAsShown();

private:
    std::unique_ptr<TForm1> form;
};

void AccessibilityTest::initTestCase()
{
    // As an assistive technology would; the offscreen platform has no bridge to one, but the
    // interfaces below are the ones any bridge reads.
    QAccessible::setActive(true);
}

void AccessibilityTest::init()
{
    // Selecting a row plays Sound/<n>.mp3 beside the test program, where there is none; the error
    // box that follows is no concern here.
    Application->setExceptionDisplay([](const QString&, const QString&) {});
    Application->CreateForm(Form1, sorvanto::test::unheardPlayer());
    form.reset(Form1);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
}

void AccessibilityTest::cleanup()
{
    form.reset();
    Form1 = nullptr;
    sorvanto::useLanguage(sorvanto::Language::English);
}

void AccessibilityTest::everyControlHasAName_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::newRow("Label2") << "Label2" << QAccessible::StaticText;
    QTest::newRow("StatusBar1") << "StatusBar1" << QAccessible::StatusBar;
    QTest::newRow("Button1") << "Button1" << QAccessible::PushButton;
    QTest::newRow("Edit_SoftVer") << "Edit_SoftVer" << QAccessible::EditableText;
    QTest::newRow("Button2") << "Button2" << QAccessible::PushButton;
    QTest::newRow("PageControl1") << "PageControl1" << QAccessible::Client;
    QTest::newRow("ListBox1") << "ListBox1" << QAccessible::List;
    QTest::newRow("MediaPlayer1") << "MediaPlayer1" << QAccessible::Client;
    QTest::newRow("Label1") << "Label1" << QAccessible::StaticText;
}

void AccessibilityTest::everyControlHasAName()
{
    QFETCH(QString, control);
    QFETCH(QAccessible::Role, role);
    auto* widget = form->findChild<QWidget*>(control);
    QVERIFY2(widget, qPrintable(control));
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(iface && iface->isValid());
    QCOMPARE(iface->role(), role);
    const QString name = iface->text(QAccessible::Name).trimmed();
    QVERIFY2(!name.isEmpty(), qPrintable(control + QLatin1String(" has no accessible name")));

    // A screen reader reaches the control from the window, not only by asking for it directly.
    QAccessibleInterface* step = iface;
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form.get());
    while (step && step->object() != form.get())
        step = step->parent();
    QCOMPARE(step, window);
}

void AccessibilityTest::playerButtonsAndPageTabsHaveNames()
{
    // The player's button bar: one named push button for each of its buttons.
    QAccessibleInterface* player = QAccessible::queryAccessibleInterface(form->MediaPlayer1);
    QVERIFY(player);
    QCOMPARE(player->childCount(), int(TMediaPlayer::ButtonCount));
    QStringList names;
    for (int i = 0; i < player->childCount(); ++i) {
        QAccessibleInterface* button = player->child(i);
        QVERIFY(button);
        QCOMPARE(button->role(), QAccessible::Button);
        names << button->text(QAccessible::Name);
    }
    QVERIFY2(!names.contains(QString()), qPrintable(names.join(QLatin1Char('|'))));
    QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());

    // The tabs read as their pages' names, in the program's language; the captions stay as they are.
    QAccessibleInterface* tabs = QAccessible::queryAccessibleInterface(form->PageControl1->tabBar());
    QVERIFY(tabs);
    QStringList titles;
    for (int i = 0; i < tabs->childCount(); ++i)
        if (tabs->child(i)->role() == QAccessible::PageTab)
            titles << tabs->child(i)->text(QAccessible::Name);
    QCOMPARE(titles, QStringList({QStringLiteral("Vocabulary"), QStringLiteral("About")}));
    QCOMPARE(form->PageControl1->tabText(0), QStringLiteral("词汇表"));
    QCOMPARE(form->PageControl1->tabText(1), QStringLiteral("关于"));
}

void AccessibilityTest::namesAndToolTipsSpeakTheProgramsLanguage_data()
{
    QTest::addColumn<sorvanto::Language>("language");
    QTest::newRow("English") << sorvanto::Language::English;
    QTest::newRow("Chinese") << sorvanto::Language::SimplifiedChinese;
}

void AccessibilityTest::namesAndToolTipsSpeakTheProgramsLanguage()
{
    QFETCH(sorvanto::Language, language);
    // The language is chosen before the window is made, as at start-up.
    form.reset();
    sorvanto::useLanguage(language);
    Application->CreateForm(Form1, sorvanto::test::unheardPlayer());
    form.reset(Form1);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));

    // Everything a screen reader can reach from the window, but the list's rows (the phrases are data)
    // and the window's own name (its caption).
    QStringList read;
    QStringList foreign;
    std::function<void(QAccessibleInterface*)> visit = [&](QAccessibleInterface* node) {
        for (const QAccessible::Text kind : {QAccessible::Name, QAccessible::Description}) {
            const QString text = node->text(kind);
            if (text.isEmpty())
                continue;
            read << text;
            const QStringList words = sorvanto::test::foreignWords(text, language);
            if (!words.isEmpty())
                foreign << text + QLatin1String(" (") + words.join(QLatin1Char(' ')) + QLatin1Char(')');
        }
        if (node->object() == form->ListBox1)
            return;
        for (int i = 0; i < node->childCount(); ++i)
            if (QAccessibleInterface* child = node->child(i))
                visit(child);
    };
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form.get());
    for (int i = 0; i < window->childCount(); ++i)
        visit(window->child(i));
    QVERIFY2(foreign.isEmpty(), qPrintable(foreign.join(QLatin1String(" | "))));
    // The walk reached the controls, the player's buttons with their tooltips, and the tabs.
    const bool english = language == sorvanto::Language::English;
    const QString exit = english ? QStringLiteral("Exit") : QStringLiteral("退出");
    const QString play = english ? QStringLiteral("Play") : QStringLiteral("播放");
    const QString about = english ? QStringLiteral("About") : QStringLiteral("关于");
    QVERIFY2(read.contains(exit) && read.count(play) == 2 && read.contains(about),
             qPrintable(read.join(QLatin1Char('|'))));
}

void AccessibilityTest::listRowsReadAsShown()
{
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(form->ListBox1);
    QVERIFY(list);
    QCOMPARE(list->childCount(), 1131);
    for (int row : {0, 1, 17, 565, 1130}) {
        QAccessibleInterface* item = list->child(row);
        QVERIFY2(item, qPrintable(QString::number(row)));
        QCOMPARE(item->role(), QAccessible::ListItem);
        QCOMPARE(item->text(QAccessible::Name), form->ListBox1->itemText(row));
        QVERIFY(!item->text(QAccessible::Name).isEmpty());
        QCOMPARE(list->indexOfChild(item), row);
    }
    // A reader selects a row through the row's own action, as the user does with a click: the row is
    // then reported selected and the program asks for its recording.
    QSignalSpy clicks(form->ListBox1, &TListBox::Click);
    QAccessibleInterface* last = list->child(1130);
    QAccessibleActionInterface* action = last->actionInterface();
    QVERIFY(action);
    QVERIFY(action->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    action->doAction(QAccessibleActionInterface::toggleAction());
    QCOMPARE(clicks.size(), 1);
    QCOMPARE(form->ListBox1->ItemIndex(), 1130);
    QVERIFY(form->MediaPlayer1->FileName().endsWith(QLatin1String("/Sound/1131.mp3")));
    QVERIFY(list->child(1130)->state().selected);
    QVERIFY(!list->child(0)->state().selected);
    QAccessibleTableInterface* table = list->tableInterface();
    QVERIFY(table);
    QCOMPARE(table->selectedCellCount(), 1);
    QCOMPARE(table->selectedCells().first()->text(QAccessible::Name), form->ListBox1->itemText(1130));
}

int main(int argc, char** argv)
{
    return sorvanto::test::runGuiTest<AccessibilityTest>(argc, argv);
}

#include "AccessibilityTest.moc"
