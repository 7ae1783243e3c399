// The window as a screen reader meets it: every control answers with a name, and the list reads out
// its rows.

#include "ui/Unit1.h"

#include "platform/Application.h"
#include "platform/ListBox.h"
#include "platform/MediaPlayer.h"
#include "support/GuiTestMain.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <memory>

class AccessibilityTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void everyControlHasAName_data();
    void everyControlHasAName();
    void playerButtonsAndPageTabsHaveNames();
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
    Application->CreateForm(Form1);
    form.reset(Form1);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
}

void AccessibilityTest::cleanup()
{
    form.reset();
    Form1 = nullptr;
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

    // The tabs read as the page titles.
    QAccessibleInterface* tabs = QAccessible::queryAccessibleInterface(form->PageControl1->tabBar());
    QVERIFY(tabs);
    QStringList titles;
    for (int i = 0; i < tabs->childCount(); ++i)
        if (tabs->child(i)->role() == QAccessible::PageTab)
            titles << tabs->child(i)->text(QAccessible::Name);
    QCOMPARE(titles, QStringList({QStringLiteral("词汇表"), QStringLiteral("关于")}));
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
        QCOMPARE(item->text(QAccessible::Name), form->ListBox1->item(row)->text());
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
    QCOMPARE(table->selectedCells().first()->text(QAccessible::Name), form->ListBox1->item(1130)->text());
}

int main(int argc, char** argv)
{
    return sorvanto::test::runGuiTest<AccessibilityTest>(argc, argv);
}

#include "AccessibilityTest.moc"
