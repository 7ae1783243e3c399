// The find bar as a user meets it: Ctrl+F or typing in the list opens it, Enter and F3 step through the
// matches and play each, Esc closes it. A recording output stands in for the sound card; each item the
// searches reach has a recording of its own length, so a clip tells which file played.

#include "ui/LargeDisplay.h"
#include "ui/Unit1.h"

#include "platform/Application.h"
#include "platform/ListBox.h"
#include "platform/MediaPlayer.h"
#include "platform/Translations.h"
#include "support/GuiTestMain.h"
#include "support/MediaTestSupport.h"
#include "support/RecordingAudioOutput.h"
#include "support/WindowFixture.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <filesystem>
#include <map>
#include <memory>
#include <utility>

using sorvanto::RecordingAudioOutput;
using sorvanto::test::tenthsOf;

namespace {

// Sound numbers with a recording, and its length in tenths of a second. The six items "jichang" finds
// (机场 five times, and 寄存行李: ji-c-hang), item 6, and the three rows that hold "机票-항공권", which
// is item 143 whole.
// Items 197 and 247, which 厕所 and xishoujian find (洗手间), have recordings of their own too.
const std::map<int, int> kRecordings{{140, 4}, {141, 5}, {332, 6},  {373, 7},  {416, 8},  {862, 9},
                                     {6, 3},   {95, 10}, {113, 11}, {143, 12}, {197, 14}, {247, 16}};

} // namespace

class FindTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void findBoxKeepsItsWidthWhateverTheCountSays();
    void enterSelectsAndPlaysEachMatchInTurn_data();
    void enterSelectsAndPlaysEachMatchInTurn();
    void backStepsAndBothWaysWrapAround();
    void typingBringsTheNextMatchIntoSightWithoutSelectingIt();
    void upDownStepAndCtrlEnterShowsTheMatchLarge();
    void toneMarksAndNumbersFindAsPlainPinyin_data();
    void toneMarksAndNumbersFindAsPlainPinyin();
    void oneSlipFindsCloseMatchesCalledSo();
    void relatedItemsAreCountedMarkedAndSteppedBestFirst();
    void shiftEnterSaysTheMatchSlowlyNeverTheSelectedRow();
    void noMatchSaysSoAndLeavesTheSelection();
    void typingInTheListOpensTheBarWithWhatWasTyped();
    void escClosesTheBarWhichLeavesTheTabChain();
    void ctrlFOnTheAboutPageGoesToTheList();
    void countSaysHowManyUntilAMatchIsSelected();
    void matchesAreMarkedInTheList();
    void pastedRowIsFoundFirstThenTheRowsThatHoldIt();
    void selectedRowStaysInSightAboveTheBar();

private:
    QWidget* bar() const { return form->findChild<QWidget*>(QStringLiteral("FindBar1")); }
    QLineEdit* edit() const { return form->findChild<QLineEdit*>(QStringLiteral("FindEdit")); }
    QString count() const { return form->findChild<QLabel*>(QStringLiteral("FindCount"))->text(); }
    // What an input method (fcitx, ibus) hands the widget once the user picks the characters.
    static void commit(QWidget* widget, const QString& text);
    int selectedNumber() const { return form->ListBox1->ItemIndex() + 1; }
    // Whether the row is wholly in the list's sight, and not under the bar over its bottom edge.
    bool inSightAboveTheBar(int row) const
    {
        const QRect rect = form->ListBox1->rowRect(row);
        const int barTop =
            form->ListBox1->viewport()->mapFrom(form->TabSheet1, bar()->geometry().topLeft()).y();
        return form->ListBox1->viewport()->rect().contains(rect) && rect.bottom() < barTop;
    }
    // The colour the list shows at the right end of a row, where no row's text reaches.
    QColor rowBackground(int row) const
    {
        const QRect rect = form->ListBox1->rowRect(row);
        return form->ListBox1->viewport()->grab().toImage().pixelColor(rect.right() - 2, rect.center().y());
    }
    void enter(Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(edit(), Qt::Key_Return, modifiers);
    }

    RecordingAudioOutput* recorder = nullptr; // the window's player's
    std::unique_ptr<sorvanto::test::RecordedWindow> window;
    TForm1* form = nullptr;
};

void FindTest::initTestCase()
{
    QVERIFY(sorvanto::test::makeToneRecordings(kRecordings, 400.0));
}

void FindTest::cleanupTestCase()
{
    sorvanto::test::removeRecordings();
}

void FindTest::init()
{
    window = std::make_unique<sorvanto::test::RecordedWindow>();
    recorder = window->recorder();
    form = window->form();
    QVERIFY(window->activate());
    QVERIFY(bar() && edit());
}

void FindTest::cleanup()
{
    window.reset();
    form = nullptr;
    recorder = nullptr;
}

void FindTest::commit(QWidget* widget, const QString& text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(widget, &event);
}

void FindTest::findBoxKeepsItsWidthWhateverTheCountSays()
{
    QTest::keyClick(form->ListBox1, Qt::Key_F, Qt::ControlModifier);
    QTRY_VERIFY(bar()->isVisible());
    const int width = edit()->width();
    auto* label = form->findChild<QLabel*>(QStringLiteral("FindCount"));
    const auto check = [&] {
        QTest::qWait(0); // the bar's layout is done on the next turn of the event loop
        QVERIFY2(edit()->width() == width, qPrintable(QStringLiteral("%1 px with \"%2\", %3 px with nothing")
                                                          .arg(edit()->width())
                                                          .arg(count())
                                                          .arg(width)));
        // and the count shows whole (a label's size hint is held to its fixed width, so not that)
        QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width(),
                 qPrintable(count()));
    };
    // Nothing is selected yet, so the first says "1 match · 4 related", the longest kind of count.
    for (const char* query : {"机场词汇", "qqqq", "jichang", "gamsahamnda", "jichnag"}) {
        edit()->setText(QString::fromUtf8(query));
        check();
        QTest::keyClick(edit(), Qt::Key_F3); // "1 / 5", "1 / 6", "1 / 3 close"
        check();
    }
}

void FindTest::enterSelectsAndPlaysEachMatchInTurn_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("throughInputMethod");
    QTest::addColumn<QList<int>>("numbers");
    QTest::newRow("机场 from an input method") << "机场" << true << QList<int>{140, 141, 332, 373, 862};
    QTest::newRow("pinyin jichang") << "jichang" << false << QList<int>{140, 141, 332, 373, 416, 862};
    QTest::newRow("Korean 공항 from an input method")
        << "공항" << true << QList<int>{140, 141, 332, 373, 862};
}

void FindTest::enterSelectsAndPlaysEachMatchInTurn()
{
    QFETCH(QString, typed);
    QFETCH(bool, throughInputMethod);
    QFETCH(QList<int>, numbers);
    QVERIFY(!bar()->isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
    QVERIFY(bar()->isVisible());
    QCOMPARE(QApplication::focusWidget(), edit());
    if (throughInputMethod)
        commit(edit(), typed);
    else
        QTest::keyClicks(edit(), typed);
    QCOMPARE(edit()->text(), typed);
    // Typing finds, and neither selects nor plays.
    QCOMPARE(count(), QStringLiteral("%1 matches").arg(numbers.size()));
    QCOMPARE(form->ListBox1->ItemIndex(), -1);
    QVERIFY(recorder->events().empty());

    for (int i = 0; i <= numbers.size(); ++i) {
        const int number = numbers[i % numbers.size()]; // the last Enter wraps to the first match
        recorder->clearEvents();
        if (i % 2)
            enter();
        else
            QTest::keyClick(edit(), Qt::Key_F3);
        QCOMPARE(selectedNumber(), number);
        QCOMPARE(form->MediaPlayer1->FileName(),
                 sorvanto::test::soundDir() + QStringLiteral("/%1.mp3").arg(number));
        QCOMPARE(recorder->events().back().kind, RecordingAudioOutput::Event::Kind::Start);
        QCOMPARE(tenthsOf(recorder->events().back()), kRecordings.at(number));
        QCOMPARE(count(), QStringLiteral("%1 / %2").arg(i % numbers.size() + 1).arg(numbers.size()));
        // The match is in sight, clear of the bar over the list's bottom rows.
        QVERIFY(inSightAboveTheBar(form->ListBox1->ItemIndex()));
    }
    QCOMPARE(QApplication::focusWidget(), edit()); // ready for the next Enter
    QVERIFY(window->shown.isEmpty());
}

void FindTest::backStepsAndBothWaysWrapAround()
{
    QTest::keyClick(form->Button1, Qt::Key_F, Qt::ControlModifier);
    QTest::keyClicks(edit(), QStringLiteral("jc"));
    // With nothing selected, back goes to the last match.
    QTest::keyClick(edit(), Qt::Key_F3, Qt::ShiftModifier);
    const int last = selectedNumber();
    QVERIFY(last > 862);
    QTest::keyClick(edit(), Qt::Key_Up);
    QVERIFY(selectedNumber() < last);
    enter();
    enter();
    QVERIFY2(selectedNumber() < 140, "forward from the last match wraps to the first");
    QTest::keyClick(edit(), Qt::Key_Up);
    QCOMPARE(selectedNumber(), last);

    // The only match, already selected, is heard again (a romanization only item 140 holds, and
    // nothing related to it).
    edit()->setText(QStringLiteral("sayonghaneun"));
    enter();
    QCOMPARE(selectedNumber(), 140);
    recorder->clearEvents();
    enter();
    QCOMPARE(selectedNumber(), 140);
    QCOMPARE(recorder->events().back().kind, RecordingAudioOutput::Event::Kind::Start);
    QCOMPARE(tenthsOf(recorder->events().back()), 4);
    QCOMPARE(count(), QStringLiteral("1 / 1"));
}

void FindTest::typingBringsTheNextMatchIntoSightWithoutSelectingIt()
{
    // The list at its top; "jichang"'s first match, item 140, far below.
    QTest::keyClick(form->Button1, Qt::Key_F, Qt::ControlModifier);
    QVERIFY(!inSightAboveTheBar(139));
    QTest::keyClicks(edit(), QStringLiteral("jichang"));
    QVERIFY(inSightAboveTheBar(139));
    QCOMPARE(form->ListBox1->ItemIndex(), -1);
    QVERIFY(recorder->events().empty());
    // From a selected row, the match after it; the selection stays and nothing plays.
    edit()->clear();
    form->ListBox1->setItemIndex(500);
    recorder->clearEvents();
    QTest::keyClicks(edit(), QStringLiteral("jichang"));
    QVERIFY(inSightAboveTheBar(861));
    QCOMPARE(selectedNumber(), 501);
    QVERIFY(recorder->events().empty());
}

void FindTest::upDownStepAndCtrlEnterShowsTheMatchLarge()
{
    QTest::keyClick(form->Button1, Qt::Key_F, Qt::ControlModifier);
    QTest::keyClicks(edit(), QStringLiteral("jichang"));
    QTest::keyClick(edit(), Qt::Key_Down);
    QCOMPARE(selectedNumber(), 140);
    QTest::keyClick(edit(), Qt::Key_Down);
    QCOMPARE(selectedNumber(), 141);
    QTest::keyClick(edit(), Qt::Key_Up);
    QCOMPARE(selectedNumber(), 140);
    QCOMPARE(count(), QStringLiteral("1 / 6"));
    QTest::keyClick(edit(), Qt::Key_Up);
    QCOMPARE(selectedNumber(), 862); // wraps, as Shift+F3 does

    // Ctrl+Enter shows the selected match large and stays on it; it is still being heard, so the
    // display does not say it again. Alt+Enter does nothing.
    recorder->clearEvents();
    enter(Qt::AltModifier);
    QVERIFY(recorder->events().empty());
    QCOMPARE(selectedNumber(), 862);
    enter(Qt::ControlModifier);
    auto* display = form->findChild<TLargeDisplay*>();
    QVERIFY(display);
    QCOMPARE(selectedNumber(), 862);
    QCOMPARE(count(), QStringLiteral("6 / 6"));
    QVERIFY(recorder->events().empty());
    display->close();
    QTRY_VERIFY(!form->findChild<TLargeDisplay*>());

    // Shift+Enter says the selected match slowly, and stays on it.
    enter(Qt::ShiftModifier);
    QCOMPARE(selectedNumber(), 862);
    QCOMPARE(recorder->events().back().kind, RecordingAudioOutput::Event::Kind::Start);
    QCOMPARE(tenthsOf(recorder->events().back()), 13); // 0.9 s at 0.7 of the speed
    QCOMPARE(form->MediaPlayer1->FileName(), sorvanto::test::soundDir() + QStringLiteral("/862.mp3"));

    // With no match selected, Ctrl+Enter first goes to the next one, which says it.
    form->ListBox1->setItemIndex(5);
    recorder->finish();
    recorder->clearEvents();
    edit()->setFocus();
    enter(Qt::ControlModifier);
    QCOMPARE(selectedNumber(), 140);
    display = form->findChild<TLargeDisplay*>();
    QVERIFY(display);
    QCOMPARE(std::count_if(recorder->events().begin(), recorder->events().end(),
                           [](const auto& e) { return e.kind == RecordingAudioOutput::Event::Kind::Start; }),
             1);
    display->close();
    QVERIFY(window->shown.isEmpty());
}

void FindTest::toneMarksAndNumbersFindAsPlainPinyin_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("tone marks") << "jīchǎng";
    QTest::newRow("tone numbers") << "ji1chang3";
    QTest::newRow("tone numbers and a space") << "ji1 chang3";
}

void FindTest::toneMarksAndNumbersFindAsPlainPinyin()
{
    QFETCH(QString, typed);
    QTest::keyClick(form->Button1, Qt::Key_F, Qt::ControlModifier);
    edit()->setText(typed);
    QCOMPARE(count(), QStringLiteral("6 matches"));
    enter();
    QCOMPARE(selectedNumber(), 140);
    QCOMPARE(count(), QStringLiteral("1 / 6"));
}

void FindTest::oneSlipFindsCloseMatchesCalledSo()
{
    // 机场's pinyin with two letters swapped: no exact match, but close ones.
    QTest::keyClick(form->Button1, Qt::Key_F, Qt::ControlModifier);
    edit()->setText(QStringLiteral("jichnag")); // two letters swapped
    QVERIFY2(count().endsWith(QStringLiteral("close matches")), qPrintable(count()));
    QTest::keyClick(edit(), Qt::Key_F3);
    QCOMPARE(selectedNumber(), 140);
    QVERIFY2(count().endsWith(QStringLiteral(" close")) && count().startsWith(QStringLiteral("1 / ")),
             qPrintable(count()));
    // A text that matches exactly shows only the exact matches; the count no longer says "close".
    edit()->setText(QStringLiteral("jichang"));
    QCOMPARE(count(), QStringLiteral("1 / 6"));
}

void FindTest::relatedItemsAreCountedMarkedAndSteppedBestFirst()
{
    QTest::keyClick(form->Button1, Qt::Key_F, Qt::ControlModifier);
    // The list says 洗手间, never 厕所: what is found is related, not a match, and the bar says so.
    commit(edit(), QStringLiteral("厕所"));
    QVERIFY2(count().endsWith(QStringLiteral(" related")) && !count().contains(QLatin1Char('/')),
             qPrintable(count()));
    // 洗手间在哪里？ (item 197), brought into sight, is marked as a match is; 这家酒店在哪里？ below it not.
    QVERIFY(inSightAboveTheBar(196) && inSightAboveTheBar(197));
    QVERIFY2(rowBackground(196) != rowBackground(197), qPrintable(rowBackground(196).name()));
    QCOMPARE(rowBackground(197), rowBackground(198));
    // Best first: Enter goes to 洗手间在哪里？, then on to 男洗手间; Up comes back.
    enter();
    QCOMPARE(selectedNumber(), 197);
    QCOMPARE(tenthsOf(recorder->events().back()), 14);
    QVERIFY2(count().startsWith(QStringLiteral("1 / ")) && count().endsWith(QStringLiteral(" related")),
             qPrintable(count()));
    enter();
    QCOMPARE(selectedNumber(), 247);
    QCOMPARE(tenthsOf(recorder->events().back()), 16);
    QTest::keyClick(edit(), Qt::Key_Up);
    QCOMPARE(selectedNumber(), 197);
    // Exact matches first, related items after them, both counted.
    edit()->setText(QStringLiteral("男洗手间"));
    form->ListBox1->setItemIndex(-1);
    QVERIFY2(count().startsWith(QStringLiteral("1 match · ")) && count().endsWith(QStringLiteral(" related")),
             qPrintable(count()));
}

// After typing, the selected row is still the one from before; Shift+Enter says the match slowly, and
// nothing of the selected row.
void FindTest::shiftEnterSaysTheMatchSlowlyNeverTheSelectedRow()
{
    form->ListBox1->setItemIndex(5);
    QTest::keyClick(form->ListBox1, Qt::Key_F, Qt::ControlModifier);
    recorder->finish();
    recorder->clearEvents();
    QTest::keyClicks(edit(), QStringLiteral("xishoujian"));
    enter(Qt::ShiftModifier);
    QCOMPARE(selectedNumber(), 197);
    QCOMPARE(form->MediaPlayer1->FileName(), sorvanto::test::soundDir() + QStringLiteral("/197.mp3"));
    const auto starts =
        std::count_if(recorder->events().begin(), recorder->events().end(),
                      [](const auto& e) { return e.kind == RecordingAudioOutput::Event::Kind::Start; });
    QCOMPARE(starts, 1);
    QCOMPARE(tenthsOf(recorder->events().back()), 20); // 1.4 s at 0.7 of the speed
    QCOMPARE(count(), QStringLiteral("1 / 4"));
}

void FindTest::noMatchSaysSoAndLeavesTheSelection()
{
    form->ListBox1->setItemIndex(5);
    QCOMPARE(selectedNumber(), 6);
    QTest::keyClick(form->ListBox1, Qt::Key_F, Qt::ControlModifier);
    QTest::keyClicks(edit(), QStringLiteral("qqqq"));
    QCOMPARE(count(), QStringLiteral("No match"));
    recorder->clearEvents();
    enter();
    QTest::keyClick(edit(), Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(selectedNumber(), 6);
    QVERIFY(recorder->events().empty());
    QVERIFY(window->shown.isEmpty());
    // With no text the bar says nothing.
    edit()->clear();
    QCOMPARE(count(), QString());
}

void FindTest::typingInTheListOpensTheBarWithWhatWasTyped()
{
    form->ListBox1->setFocus();
    // Space is the list's own key (it plays the selected item); it opens nothing.
    QTest::keyClick(form->ListBox1, Qt::Key_Space);
    QVERIFY(!bar()->isVisible());
    QTest::keyClick(form->ListBox1, Qt::Key_J);
    QVERIFY(bar()->isVisible());
    QCOMPARE(edit()->text(), QStringLiteral("j"));
    QCOMPARE(QApplication::focusWidget(), edit());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ichang"));
    QCOMPARE(edit()->text(), QStringLiteral("jichang"));
    QCOMPARE(form->ListBox1->ItemIndex(), -1); // typing is no search of the list's own either

    // Characters an input method commits while the list has the focus open the bar the same way. The
    // list tells the input method it takes text, on any row, so one is at work there at all.
    QTest::keyClick(edit(), Qt::Key_Escape);
    QCOMPARE(QApplication::focusWidget(), form->ListBox1);
    form->ListBox1->setItemIndex(5);
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QApplication::sendEvent(form->ListBox1, &query);
    QVERIFY(query.value(Qt::ImEnabled).toBool());
    commit(form->ListBox1, QStringLiteral("机场"));
    QVERIFY(bar()->isVisible());
    QCOMPARE(edit()->text(), QStringLiteral("机场"));
    QCOMPARE(count(), QStringLiteral("5 matches"));
}

void FindTest::escClosesTheBarWhichLeavesTheTabChain()
{
    const auto chainFrom = [](QWidget* start) {
        QStringList names;
        start->setFocus();
        for (int i = 0; i < 6; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            names << QApplication::focusWidget()->objectName();
        }
        return names;
    };
    form->ListBox1->setFocus();
    QTest::keyClick(form->ListBox1, Qt::Key_F, Qt::ControlModifier);
    QVERIFY(chainFrom(form->ListBox1).contains(QStringLiteral("FindEdit")));

    edit()->setFocus();
    QTest::keyClick(edit(), Qt::Key_Escape);
    QVERIFY(!bar()->isVisible());
    QCOMPARE(QApplication::focusWidget(), form->ListBox1);
    QVERIFY(!chainFrom(form->ListBox1).contains(QStringLiteral("FindEdit")));

    // Opened again, it keeps its text, selected to be typed over; the close button closes it too.
    QTest::keyClick(form->ListBox1, Qt::Key_F, Qt::ControlModifier);
    QTest::keyClicks(edit(), QStringLiteral("xian"));
    QTest::mouseClick(form->findChild<QWidget*>(QStringLiteral("FindClose")), Qt::LeftButton);
    QVERIFY(!bar()->isVisible());
    QCOMPARE(QApplication::focusWidget(), form->ListBox1);
    QTest::keyClick(form->ListBox1, Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(edit()->text(), QStringLiteral("xian"));
    QCOMPARE(edit()->selectedText(), QStringLiteral("xian"));
}

void FindTest::ctrlFOnTheAboutPageGoesToTheList()
{
    form->PageControl1->setCurrentWidget(form->TabSheet2);
    form->Button2->setFocus();
    QTest::keyClick(form->Button2, Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(form->PageControl1->currentWidget(), form->TabSheet1);
    QVERIFY(bar()->isVisible());
    QCOMPARE(QApplication::focusWidget(), edit());
}

void FindTest::countSaysHowManyUntilAMatchIsSelected()
{
    form->ListBox1->setItemIndex(5); // not a match
    QTest::keyClick(form->ListBox1, Qt::Key_F, Qt::ControlModifier);
    QTest::keyClicks(edit(), QStringLiteral("jichang"));
    QCOMPARE(count(), QStringLiteral("6 matches"));
    QTest::keyClick(edit(), Qt::Key_F3);
    QCOMPARE(count(), QStringLiteral("1 / 6"));
    form->ListBox1->setItemIndex(5); // away from the matches again
    QCOMPARE(count(), QStringLiteral("6 matches"));
    // One exact match is few: related items follow it, and are counted apart.
    edit()->setText(QStringLiteral("机场词汇"));
    QCOMPARE(count(), QStringLiteral("1 match · 4 related"));

    sorvanto::useLanguage(sorvanto::Language::SimplifiedChinese);
    edit()->setText(QStringLiteral("jichang"));
    const QString chinese = count();
    edit()->setText(QStringLiteral("机场词汇"));
    const QString chineseOne = count();
    sorvanto::useLanguage(sorvanto::Language::English);
    QCOMPARE(chinese, QStringLiteral("6 个匹配"));
    QCOMPARE(chineseOne, QStringLiteral("1 个匹配 · 4 个相关"));
}

void FindTest::matchesAreMarkedInTheList()
{
    QTest::keyClick(form->Button1, Qt::Key_F, Qt::ControlModifier);
    form->ListBox1->scrollToRow(138, QAbstractItemView::PositionAtTop);
    const QColor plain = rowBackground(139);
    commit(edit(), QStringLiteral("机场"));
    // 机场词汇 (item 140) is marked, a light tone apart from the list's white and the selection's blue;
    // the item before it is not.
    const QColor marked = rowBackground(139);
    QCOMPARE(rowBackground(138), plain);
    QVERIFY2(marked != plain, qPrintable(marked.name()));
    form->ListBox1->setItemIndex(138);
    const QColor selected = rowBackground(138);
    QVERIFY2(marked != selected && marked.lightness() > selected.lightness(),
             qPrintable(marked.name() + QLatin1Char(' ') + selected.name()));
    QCOMPARE(rowBackground(139), marked);

    // Another text, other marks; closing the bar takes them away, opening it brings them back.
    edit()->setText(QStringLiteral("词汇"));
    QCOMPARE(rowBackground(139), marked);
    QCOMPARE(rowBackground(140), plain); // 机场-공항 holds no 词汇
    edit()->setText(QStringLiteral("机场"));
    QCOMPARE(rowBackground(140), marked);
    QTest::keyClick(edit(), Qt::Key_Escape);
    QCOMPARE(rowBackground(139), plain);
    QTest::keyClick(form->ListBox1, Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(rowBackground(139), marked);
}

void FindTest::pastedRowIsFoundFirstThenTheRowsThatHoldIt()
{
    // Ctrl+C on item 143 and Ctrl+V into the bar, here with the line break a copy from elsewhere
    // brings along.
    form->ListBox1->setItemIndex(5);
    QTest::keyClick(form->ListBox1, Qt::Key_F, Qt::ControlModifier);
    QGuiApplication::clipboard()->setText(QStringLiteral("机票-항공권\r\n"));
    QTest::keyClick(edit(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(count(), QStringLiteral("3 matches"));
    recorder->clearEvents();
    enter();
    QCOMPARE(selectedNumber(), 143);
    QCOMPARE(tenthsOf(recorder->events().back()), 12);
    QCOMPARE(count(), QStringLiteral("3 / 3"));
    enter();
    QCOMPARE(selectedNumber(), 95);
    enter();
    QCOMPARE(selectedNumber(), 113);
    // Back from a row that is no match also starts at the pasted row.
    form->ListBox1->setItemIndex(5);
    QTest::keyClick(edit(), Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(selectedNumber(), 143);
}

void FindTest::selectedRowStaysInSightAboveTheBar()
{
    // Ctrl+F, a click on item 15, then Down six times: item 21 lies where the bar covers the list.
    QTest::keyClick(form->Button1, Qt::Key_F, Qt::ControlModifier);
    window->clickRow(14);
    QCOMPARE(selectedNumber(), 15);
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(form->ListBox1, Qt::Key_Down);
        QVERIFY2(inSightAboveTheBar(form->ListBox1->ItemIndex()),
                 qPrintable(QString::number(selectedNumber())));
    }
    QCOMPARE(selectedNumber(), 21);
    for (const Qt::Key key : {Qt::Key_PageDown, Qt::Key_End, Qt::Key_PageUp, Qt::Key_Home}) {
        QTest::keyClick(form->ListBox1, key);
        QVERIFY2(inSightAboveTheBar(form->ListBox1->ItemIndex()),
                 qPrintable(QString::number(selectedNumber())));
    }
    // Opened over a selected row near the list's bottom edge, the bar moves the list, not the row.
    QTest::keyClick(edit(), Qt::Key_Escape);
    const int height = form->ListBox1->viewport()->height();
    window->clickRow(14);
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(form->ListBox1, Qt::Key_Down);
    QTest::keyClick(form->ListBox1, Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(selectedNumber(), 21);
    QVERIFY(inSightAboveTheBar(20));
    // Closed, the list has its whole height again.
    QTest::keyClick(edit(), Qt::Key_Escape);
    QCOMPARE(form->ListBox1->viewport()->height(), height);
}

int main(int argc, char** argv)
{
    return sorvanto::test::runGuiTest<FindTest>(argc, argv);
}

#include "FindTest.moc"
