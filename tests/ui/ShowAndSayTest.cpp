// Showing a phrase and saying it, as a user does: the large display's keys, wheel, buttons and menu say
// the phrase, copy it and move through the list and its topics; the topics' menu and Ctrl+Page Up/Down
// jump to a topic and say its first row. A recording output stands in for the sound card; each item
// used here has a recording of its own length, so a clip tells which file played.

#include "ui/KeySheet.h"
#include "ui/LargeDisplay.h"
#include "ui/TopicMenu.h"
#include "ui/Unit1.h"

#include "core/PhraseBook.h"
#include "core/Topics.h"
#include "platform/ListBox.h"
#include "platform/MediaPlayer.h"
#include "platform/Translations.h"
#include "support/GuiTestMain.h"
#include "support/RecordingAudioOutput.h"
#include "support/WindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

#include <functional>
#include <map>
#include <memory>

using sorvanto::RecordingAudioOutput;
using sorvanto::test::tenthsOf;
using Kind = RecordingAudioOutput::Event::Kind;

namespace {

// Sound numbers with a recording and its length in tenths of a second: items 21 to 23 for stepping,
// the first rows of the topics of taxi (308), bus (322) and boat (335), and a row inside the taxi's.
const std::map<int, int> kRecordings{{1, 2},   {21, 3},  {22, 4},  {23, 5},   {308, 6},
                                     {310, 7}, {322, 8}, {335, 9}, {1099, 11}};

} // namespace

class ShowAndSayTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void displayKeysAndButtonsSayThePhrase();
    void displayStepsThroughTheListAndClosesOnTheItemItShows();
    void openingSaysThePhraseUnlessItIsStillHeard();
    void displayCopiesAndOpensItsMenuOnARightClick();
    void displayGoesFromTopicToTopicAsTheListDoes();
    void topicsMenuGoesToATopicsFirstRowAndSaysIt();
    void ctrlPageKeysJumpFromTopicToTopic();

private:
    TLargeDisplay* openLarge(int row);
    // The lengths, in tenths of a second, of the clips started since the last clearEvents: each tells
    // the recording, and a slow one lasts 1/0.7 as long as its recording.
    QList<int> heardTenths() const
    {
        QList<int> tenths;
        for (const auto& event : recorder->events())
            if (event.kind == Kind::Start)
                tenths << tenthsOf(event);
        return tenths;
    }
    int selectedNumber() const { return form->ListBox1->ItemIndex() + 1; }

    RecordingAudioOutput* recorder = nullptr;
    std::unique_ptr<sorvanto::test::RecordedWindow> window;
    TForm1* form = nullptr;
};

void ShowAndSayTest::initTestCase()
{
    QVERIFY(sorvanto::test::makeToneRecordings(kRecordings, 300.0));
}

void ShowAndSayTest::cleanupTestCase()
{
    sorvanto::test::removeRecordings();
}

void ShowAndSayTest::init()
{
    window = std::make_unique<sorvanto::test::RecordedWindow>();
    recorder = window->recorder();
    form = window->form();
    QVERIFY(window->activate());
}

void ShowAndSayTest::cleanup()
{
    window.reset();
    form = nullptr;
    recorder = nullptr;
}

TLargeDisplay* ShowAndSayTest::openLarge(int row)
{
    window->clickRow(row);
    recorder->finish(); // the selection has been heard to its end
    recorder->clearEvents();
    QTest::keyClick(form->ListBox1, Qt::Key_Return, Qt::ControlModifier);
    auto* display = form->findChild<TLargeDisplay*>();
    if (display && !QTest::qWaitForWindowExposed(display))
        return nullptr;
    return display;
}

void ShowAndSayTest::displayKeysAndButtonsSayThePhrase()
{
    QPointer<TLargeDisplay> display = openLarge(21); // item 22, 0.4 s
    QVERIFY(display);
    QCOMPARE(heardTenths(), QList<int>{4}); // said as it opens
    const int slow = 6;                     // 0.4 s at 0.7 of the speed
    const auto cases = {
        std::pair{std::function<void()>([&] { QTest::keyClick(display, Qt::Key_Return); }), 4},
        std::pair{std::function<void()>([&] { QTest::keyClick(display, Qt::Key_Space); }), 4},
        std::pair{std::function<void()>([&] { QTest::keyClick(display, Qt::Key_Enter, Qt::KeypadModifier); }),
                  4},
        std::pair{std::function<void()>([&] { QTest::keyClick(display, Qt::Key_Return, Qt::ShiftModifier); }),
                  slow},
        std::pair{std::function<void()>([&] {
                      QTest::mouseClick(display->findChild<QToolButton*>(QStringLiteral("SayButton")),
                                        Qt::LeftButton);
                  }),
                  4},
        std::pair{std::function<void()>([&] {
                      QTest::mouseClick(display->findChild<QToolButton*>(QStringLiteral("SlowButton")),
                                        Qt::LeftButton);
                  }),
                  slow}};
    int at = 0;
    for (const auto& [act, tenths] : cases) {
        recorder->clearEvents();
        act();
        QVERIFY2(display, qPrintable(QStringLiteral("case %1 closed the display").arg(at)));
        QCOMPARE(heardTenths(), QList<int>{tenths});
        QCOMPARE(selectedNumber(), 22);
        ++at;
    }
    QVERIFY(window->shown.isEmpty());
}

void ShowAndSayTest::displayStepsThroughTheListAndClosesOnTheItemItShows()
{
    QPointer<TLargeDisplay> display = openLarge(21);
    QVERIFY(display);
    auto* chinese = display->findChild<QLabel*>(QStringLiteral("ChineseLabel"));
    const QString shown22 = chinese->text();
    recorder->clearEvents();
    QTest::keyClick(display, Qt::Key_Down);
    QCOMPARE(selectedNumber(), 23);
    QCOMPARE(heardTenths(), QList<int>{5});
    QVERIFY(chinese->text() != shown22);
    QTest::keyClick(display, Qt::Key_Up);
    QTest::keyClick(display, Qt::Key_Up);
    QCOMPARE(selectedNumber(), 21);
    QCOMPARE(heardTenths(), (QList<int>{5, 4, 3}));

    // The wheel: a notch towards the user is the next item, one away the item before; a touchpad's
    // small turns add up to a notch.
    recorder->clearEvents();
    const auto turn = [&](int eighths) {
        QWheelEvent wheel(QPointF(10, 10), display->mapToGlobal(QPointF(10, 10)), QPoint(),
                          QPoint(0, eighths), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(display, &wheel);
    };
    turn(-120);
    QCOMPARE(selectedNumber(), 22);
    turn(60);
    QCOMPARE(selectedNumber(), 22);
    turn(60);
    QCOMPARE(selectedNumber(), 21);
    QCOMPARE(heardTenths(), (QList<int>{4, 3}));

    // Esc closes it on the item it shows, selected in the list and in sight there.
    QTest::keyClick(display, Qt::Key_Down);
    QTest::keyClick(display, Qt::Key_Escape);
    QTRY_VERIFY(!display);
    QCOMPARE(selectedNumber(), 22);
    QVERIFY(form->ListBox1->viewport()->rect().contains(form->ListBox1->rowRect(21)));

    // At the list's first row Up goes nowhere and says nothing.
    display = openLarge(0);
    QVERIFY(display);
    recorder->clearEvents();
    QTest::keyClick(display, Qt::Key_Up);
    QCOMPARE(selectedNumber(), 1);
    QVERIFY(heardTenths().isEmpty());
    display->close();
    QVERIFY(window->shown.isEmpty());
}

void ShowAndSayTest::openingSaysThePhraseUnlessItIsStillHeard()
{
    window->clickRow(21);
    QCOMPARE(heardTenths(), QList<int>{4});
    // Ctrl+Enter while the selection is still being heard: shown, not said a second time.
    QTest::keyClick(form->ListBox1, Qt::Key_Return, Qt::ControlModifier);
    QPointer<TLargeDisplay> display = form->findChild<TLargeDisplay*>();
    QVERIFY(display);
    QCOMPARE(heardTenths(), QList<int>{4});
    display->close();
    QTRY_VERIFY(!display);
    // Once it has ended, showing it says it.
    recorder->finish();
    recorder->clearEvents();
    QTest::keyClick(form->ListBox1, Qt::Key_Return, Qt::ControlModifier);
    display = form->findChild<TLargeDisplay*>();
    QVERIFY(display);
    QCOMPARE(heardTenths(), QList<int>{4});
    display->close();
}

void ShowAndSayTest::displayCopiesAndOpensItsMenuOnARightClick()
{
    QPointer<TLargeDisplay> display = openLarge(21); // 谢谢！-감사합니다！
    QVERIFY(display);
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("(before)"));
    QTest::keyClick(display, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard->text(), QStringLiteral("谢谢！-감사합니다！")); // as the list's Ctrl+C copies it

    // A right click opens its menu and leaves it open; each entry does what it says.
    const auto menuEntry = [&](int at) {
        QStringList texts;
        const bool came = sorvanto::test::withPopupMenu(
            [&] {
                QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(20, 20),
                                        display->mapToGlobal(QPoint(20, 20)));
                QApplication::sendEvent(display, &event);
            },
            [&](QMenu* menu) {
                for (const QAction* action : menu->actions())
                    if (!action->isSeparator())
                        texts << action->text() + QLatin1Char('|') + action->shortcut().toString();
                if (at >= 0)
                    menu->actions().at(at)->trigger();
            });
        return came ? texts : QStringList();
    };
    QTest::mouseClick(display, Qt::RightButton, {}, QPoint(20, 20));
    QVERIFY(display);
    QCOMPARE(menuEntry(-1),
             QStringList({"Copy|Ctrl+C", "Copy the Korean|", "Say it slowly|Shift+Enter", "Close|Esc"}));
    clipboard->setText(QStringLiteral("(before)"));
    menuEntry(0);
    QCOMPARE(clipboard->text(), QStringLiteral("谢谢！-감사합니다！"));
    menuEntry(1);
    QCOMPARE(clipboard->text(), QStringLiteral("감사합니다!")); // as the list's menu copies the Korean
    recorder->clearEvents();
    menuEntry(2);
    QCOMPARE(heardTenths(), QList<int>{6}); // 0.4 s at 0.7 of the speed
    QVERIFY(display);
    // F1 brings the sheet of keys over it; Esc there closes the sheet alone.
    QTest::keyClick(display, Qt::Key_F1);
    QPointer<TKeySheet> sheet = display->findChild<TKeySheet*>();
    QVERIFY(sheet && sheet->isVisible());
    QTest::keyClick(sheet, Qt::Key_Escape);
    QTRY_VERIFY(!sheet);
    QVERIFY(display);
    menuEntry(4); // after the separator
    QTRY_VERIFY(!display);

    // A left click still closes it.
    display = openLarge(21);
    QVERIFY(display);
    QTest::mouseClick(display, Qt::LeftButton, {}, QPoint(20, 20));
    QTRY_VERIFY(!display);
    QVERIFY(window->shown.isEmpty());
}

void ShowAndSayTest::displayGoesFromTopicToTopicAsTheListDoes()
{
    QPointer<TLargeDisplay> display = openLarge(309); // item 310, in the taxi's topic
    QVERIFY(display);
    recorder->clearEvents();
    auto* chinese = display->findChild<QLabel*>(QStringLiteral("ChineseLabel"));
    const auto key = [&](Qt::Key k) { QTest::keyClick(display, k, Qt::ControlModifier); };
    key(Qt::Key_PageUp);
    QCOMPARE(selectedNumber(), 308);
    QCOMPARE(chinese->text(), QStringLiteral("乘坐出租车"));
    key(Qt::Key_PageDown);
    QCOMPARE(selectedNumber(), 322);
    QCOMPARE(heardTenths(), (QList<int>{6, 8}));

    // Ctrl+T opens the topics over the display, the current one marked; choosing one goes there.
    QStringList marked;
    QVERIFY(sorvanto::test::withPopupMenu([&] { key(Qt::Key_T); },
                                          [&](QMenu* menu) {
                                              for (const QAction* stage : menu->actions()) {
                                                  if (stage->isChecked())
                                                      marked << stage->text();
                                                  for (QAction* entry : stage->menu()->actions()) {
                                                      if (entry->isChecked())
                                                          marked << entry->text();
                                                      if (entry->text() == QStringLiteral("乘船出行"))
                                                          entry->trigger();
                                                  }
                                              }
                                          }));
    QCOMPARE(marked, QStringList({"Getting around", "乘坐公交车"}));
    QVERIFY(display);
    QCOMPARE(selectedNumber(), 335);
    QCOMPARE(chinese->text(), QStringLiteral("乘船出行"));
    QCOMPARE(heardTenths(), (QList<int>{6, 8, 9}));
    display->close();
    QVERIFY(window->shown.isEmpty());
}

void ShowAndSayTest::topicsMenuGoesToATopicsFirstRowAndSaysIt()
{
    // Ctrl+T, here from the About page, brings up the topics' menu on the list's page, at the list and
    // no taller than it; it is also an entry of the row's menu.
    form->PageControl1->setCurrentWidget(form->TabSheet2);
    form->Button2->setFocus();
    QMenu* shown = nullptr;
    QRect shownAt;
    QVERIFY(
        sorvanto::test::withPopupMenu([&] { QTest::keyClick(form->Button2, Qt::Key_T, Qt::ControlModifier); },
                                      [&](QMenu* menu) {
                                          shown = menu;
                                          shownAt = menu->geometry();
                                      }));
    QCOMPARE(form->PageControl1->currentWidget(), form->TabSheet1);
    auto* topics = form->findChild<QAction*>(QStringLiteral("MenuTopics"));
    QVERIFY(topics && topics->menu());
    QCOMPARE(shown, topics->menu());
    QVERIFY(form->ListBox1->actions().contains(topics));
    const QRect list(form->ListBox1->mapToGlobal(QPoint()), form->ListBox1->size());
    QVERIFY(list.contains(shownAt.topLeft()));
    QVERIFY2(shownAt.height() < list.height(), qPrintable(QString::number(shownAt.height())));

    // The stages of a journey, each with its topics in list order, named by their caption rows or,
    // without one, a name of their own.
    QStringList stages;
    QStringList names;
    std::map<QString, QAction*> entries;
    for (const QAction* stage : topics->menu()->actions()) {
        QVERIFY2(stage->menu(), qPrintable(stage->text()));
        stages << stage->text();
        for (QAction* entry : stage->menu()->actions()) {
            names << entry->text();
            entries[entry->text()] = entry;
        }
    }
    QCOMPARE(stages.size(), 10);
    QCOMPARE(stages.first(), QStringLiteral("Everyday phrases"));
    QVERIFY2(names.size() >= 40, qPrintable(names.join(QLatin1Char(','))));
    QCOMPARE(names.first(), QStringLiteral("常用语"));
    QCOMPARE(names.last(), QStringLiteral("数字"));
    QVERIFY(names.indexOf(QStringLiteral("机场词汇")) < names.indexOf(QStringLiteral("乘坐出租车")));

    // The topic of the selected row and its stage are marked, and nothing else.
    const auto marked = [&] {
        QStringList on;
        emit topics->menu()->aboutToShow(); // as when it opens
        for (const QAction* stage : topics->menu()->actions()) {
            if (stage->isChecked())
                on << stage->text();
            for (const QAction* entry : stage->menu()->actions())
                if (entry->isChecked())
                    on << entry->text();
        }
        return on;
    };
    QCOMPARE(marked(), QStringList());
    window->clickRow(309); // inside the taxi's topic
    QCOMPARE(marked(), QStringList({"Getting around", "乘坐出租车"}));
    window->clickRow(0);
    QCOMPARE(marked(), QStringList({"Everyday phrases", "常用语"}));

    // Choosing the taxi's selects its first row and says it, shown at the top of the list.
    recorder->clearEvents();
    entries.at(QStringLiteral("乘坐出租车"))->trigger();
    QCOMPARE(selectedNumber(), 308);
    QCOMPARE(heardTenths(), QList<int>{6});
    QCOMPARE(form->ListBox1->rowRect(307).top(), 0);
    QVERIFY(window->shown.isEmpty());

    // The stages are named in the table in English; each has its name in Chinese too.
    sorvanto::useLanguage(sorvanto::Language::SimplifiedChinese);
    for (const sorvanto::Topic& topic : sorvanto::shippedTopics(sorvanto::PhraseBook::shipped())) {
        const QString name = TTopicMenu::stageName(topic.stage);
        QVERIFY2(!name.isEmpty() && name.front().unicode() >= 0x4E00, qPrintable(name));
    }
    sorvanto::useLanguage(sorvanto::Language::English);
}

void ShowAndSayTest::ctrlPageKeysJumpFromTopicToTopic()
{
    window->clickRow(309); // inside the taxi's topic, item 310
    recorder->clearEvents();
    const auto key = [&](Qt::Key k) { QTest::keyClick(form->ListBox1, k, Qt::ControlModifier); };
    key(Qt::Key_PageUp);
    QCOMPARE(selectedNumber(), 308); // the start of its own topic
    key(Qt::Key_PageDown);
    QCOMPARE(selectedNumber(), 322);
    key(Qt::Key_PageDown);
    QCOMPARE(selectedNumber(), 335);
    key(Qt::Key_PageUp);
    QCOMPARE(selectedNumber(), 322);
    QCOMPARE(heardTenths(), (QList<int>{6, 8, 9, 8}));
    // Past the last topic there is nowhere to go, and nothing is said.
    form->ListBox1->setItemIndex(1098);
    recorder->clearEvents();
    key(Qt::Key_PageDown);
    QCOMPARE(selectedNumber(), 1099);
    QVERIFY(heardTenths().isEmpty());
    // With nothing selected, the next topic is the first.
    form->ListBox1->setItemIndex(-1);
    key(Qt::Key_PageDown);
    QCOMPARE(selectedNumber(), 1);
    QVERIFY(window->shown.isEmpty());
}

int main(int argc, char** argv)
{
    return sorvanto::test::runGuiTest<ShowAndSayTest>(argc, argv);
}

#include "ShowAndSayTest.moc"
