// What the list offers beyond selecting, as a user reaches it: its keys and popup menu play the selected
// item again, slowly, show it large and copy it or its romanization; a row's tooltip shows its
// romanization, and a wide row's its whole text too; the current row shows a focus frame while the
// list has the focus; F1 opens the sheet of keys. A recording output stands in for the sound
// card; each item used here has a recording of its own length, so a clip tells which file played.

#include "ui/CentredLabel.h"
#include "ui/InterlinearLabel.h"
#include "ui/KeySheet.h"
#include "ui/LargeDisplay.h"
#include "ui/Unit1.h"

#include "core/PhraseHalves.h"
#include "core/Romanization.h"
#include "platform/Application.h"
#include "platform/ListBox.h"
#include "platform/MediaPlayer.h"
#include "support/GuiTestMain.h"
#include "support/MediaTestSupport.h"
#include "support/RecordingAudioOutput.h"
#include "support/WindowFixture.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <utility>

using sorvanto::RecordingAudioOutput;
using sorvanto::test::tenthsOf;
using Kind = RecordingAudioOutput::Event::Kind;

namespace {

// Sound numbers with a recording and its length in tenths of a second: item 3 ends in a comma, 13 holds
// a backslash, 45 no-break spaces, 348 two alternatives.
const std::map<int, int> kRecordings{{3, 4},  {6, 7},   {13, 5},  {45, 6},  {22, 10},
                                     {23, 3}, {140, 6}, {348, 9}, {1131, 8}};

bool isInk(QRgb pixel)
{
    return qGray(pixel) < 160;
}

// The first and last column of `image` with ink in rows [top, bottom], or an empty pair.
std::pair<int, int> inkColumns(const QImage& image, int top, int bottom)
{
    int first = image.width();
    int last = -1;
    for (int y = top; y <= bottom; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isInk(image.pixel(x, y))) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

// The runs of rows of `image` that hold ink: the lines of text as drawn.
QList<std::pair<int, int>> inkBands(const QImage& image)
{
    QList<std::pair<int, int>> bands;
    for (int y = 0; y < image.height(); ++y) {
        if (inkColumns(image, y, y).second < 0)
            continue;
        if (!bands.isEmpty() && bands.last().second == y - 1)
            bands.last().second = y;
        else
            bands.append({y, y});
    }
    return bands;
}

// Where the ink of `text` drawn on its own in `font` begins, from the start of its first character's
// cell, and how wide its cells are together.
std::pair<int, int> inkStartAndAdvance(const QString& text, const QFont& font)
{
    const QFontMetrics metrics(font);
    const int advance = metrics.horizontalAdvance(text);
    const int origin = font.pixelSize();
    QImage image(advance + 2 * origin, 2 * metrics.height(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(origin, metrics.ascent()), text);
    painter.end();
    return {inkColumns(image, 0, image.height() - 1).first - origin, advance};
}

} // namespace

class ListCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void enterAndSpacePlayTheSelectedItemAgain();
    void shiftEnterPlaysSlowlyAtTheSamePitchUntilTheNextSelection();
    void popupMenuOnARowOffersTheCommands();
    void showLargeOpensCentredAndClosesByEscOrClick();
    void showLargeReadsKoreanRomanizationChineseDownwards_data();
    void showLargeReadsKoreanRomanizationChineseDownwards();
    void showLargeSetsEachRomanizationCentredUnderItsWord_data();
    void showLargeSetsEachRomanizationCentredUnderItsWord();
    void showLargeCentresEachLineOnItsWords_data();
    void showLargeCentresEachLineOnItsWords();
    void copyPutsTheItemOrAHalfOnTheClipboard();
    void f1OpensTheSheetOfKeysAndEscClosesIt();
    void tooltipShowsTheRomanizationAndAWideRowsWholeText();
    void currentRowShowsAFocusFrameWhileTheListHasTheFocus();
    void theHoveredRowFollowsTheRowsUnderTheStillPointer();

private:
    void clickRow(int row, Qt::MouseButton button = Qt::LeftButton);
    QAction* command(const char* name) const { return form->findChild<QAction*>(QLatin1String(name)); }
    std::size_t starts() const
    {
        return std::count_if(recorder->events().begin(), recorder->events().end(),
                             [](const auto& e) { return e.kind == Kind::Start; });
    }

    RecordingAudioOutput* recorder = nullptr; // the window's player's
    std::unique_ptr<sorvanto::test::RecordedWindow> window;
    TForm1* form = nullptr;
};

void ListCommandsTest::initTestCase()
{
    QVERIFY(sorvanto::test::makeToneRecordings(kRecordings, 300.0));
}

void ListCommandsTest::cleanupTestCase()
{
    sorvanto::test::removeRecordings();
}

void ListCommandsTest::init()
{
    window = std::make_unique<sorvanto::test::RecordedWindow>();
    recorder = window->recorder();
    form = window->form();
    QVERIFY(window->activate());
}

void ListCommandsTest::cleanup()
{
    window.reset();
    form = nullptr;
    recorder = nullptr;
}

void ListCommandsTest::clickRow(int row, Qt::MouseButton button)
{
    TListBox* list = form->ListBox1;
    list->scrollToRow(row);
    const QPoint at = list->rowRect(row).center();
    // Through the window, as the platform delivers a click: a right button's release there also asks
    // for the popup menu.
    QTest::mouseClick(form->windowHandle(), button, {}, list->viewport()->mapTo(form, at));
}

void ListCommandsTest::enterAndSpacePlayTheSelectedItemAgain()
{
    // With nothing selected there is nothing to play.
    form->ListBox1->setFocus();
    QTest::keyClick(form->ListBox1, Qt::Key_Return);
    QTest::keyClick(form->ListBox1, Qt::Key_Space);
    QVERIFY(recorder->events().empty());

    clickRow(21);
    QCOMPARE(starts(), std::size_t{1});
    const auto keys = {std::pair{Qt::Key_Return, Qt::NoModifier}, std::pair{Qt::Key_Space, Qt::NoModifier},
                       std::pair{Qt::Key_Enter, Qt::KeypadModifier}};
    for (const auto& [key, modifiers] : keys) {
        recorder->advance(2000);
        recorder->clearEvents();
        QTest::keyClick(form->ListBox1, key, modifiers);
        // The sound playing is cut and the item starts again from its beginning.
        QCOMPARE(recorder->events().size(), std::size_t{2});
        QCOMPARE(recorder->events()[0].kind, Kind::Stop);
        QCOMPARE(recorder->events()[1].kind, Kind::Start);
        QCOMPARE(recorder->events()[1].frame, std::size_t{0});
        QCOMPARE(tenthsOf(recorder->events()[1]), 10);
    }
    QCOMPARE(form->ListBox1->ItemIndex(), 21);
    QVERIFY(window->shown.isEmpty());
}

void ListCommandsTest::shiftEnterPlaysSlowlyAtTheSamePitchUntilTheNextSelection()
{
    clickRow(21);
    const auto normal = recorder->events().back().clip;
    QTest::keyClick(form->ListBox1, Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(recorder->events().back().kind, Kind::Start);
    const auto slow = recorder->events().back().clip;
    QCOMPARE(form->MediaPlayer1->FileName(), sorvanto::test::soundDir() + QStringLiteral("/22.mp3"));

    const double ratio = static_cast<double>(slow->frames()) / static_cast<double>(normal->frames());
    QVERIFY2(std::abs(ratio - 1 / 0.7) < 0.03, qPrintable(QString::number(ratio)));
    const auto pitch = [](const sorvanto::PcmClip& clip) {
        return sorvanto::test::measureSound(clip.samples.data(), clip.frames(), clip.channels,
                                            clip.sampleRate)
            .crossingsPerSecond;
    };
    QVERIFY2(std::abs(pitch(*slow) / pitch(*normal) - 1) < 0.02, qPrintable(QString::number(pitch(*slow))));

    // A new selection cuts the slow sound off and plays at the usual speed.
    recorder->advance(1000);
    recorder->clearEvents();
    QTest::keyClick(form->ListBox1, Qt::Key_Down);
    QCOMPARE(recorder->events().size(), std::size_t{2});
    QCOMPARE(recorder->events()[0].kind, Kind::Stop);
    QCOMPARE(recorder->events()[0].clip, slow);
    QCOMPARE(tenthsOf(recorder->events()[1]), 3);
    QCOMPARE(form->MediaPlayer1->player().speed(), 1.0);
    QVERIFY(window->shown.isEmpty());
}

void ListCommandsTest::popupMenuOnARowOffersTheCommands()
{
    // A right click on a row selects it, as any click does, and opens the menu there.
    QStringList entries;
    QVERIFY(sorvanto::test::withPopupMenu([&] { clickRow(21, Qt::RightButton); },
                                          [&](QMenu* menu) {
                                              for (const QAction* action : menu->actions())
                                                  entries << (action->isSeparator() ? QStringLiteral("-")
                                                                                    : action->text());
                                          }));
    // The item plays once for the selection; a right click on it is no request to play it again.
    QCOMPARE(form->ListBox1->ItemIndex(), 21);
    QCOMPARE(starts(), std::size_t{1});
    QCOMPARE(entries,
             QStringList({"Play", "Play slowly", "Show large", "-", "Copy the row", "Copy the Chinese",
                          "Copy the Korean", "Copy the romanization", "-", "Topics\tCtrl+T", "-", "Keys"}));

    // The Menu key opens it by the selected row; an entry chosen there acts on that row.
    const QRect row = form->ListBox1->rowRect(21);
    QPoint at;
    const auto menuKey = [&] {
        // As the platform sends it for the Menu key: to the list, at the mouse wherever that is.
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(1, 1),
                                form->ListBox1->mapToGlobal(QPoint(1, 1)));
        QApplication::sendEvent(form->ListBox1, &event);
    };
    QVERIFY(sorvanto::test::withPopupMenu(menuKey, [&](QMenu* menu) {
        at = menu->pos();
        QAction* slowly = menu->actions().at(1);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(slowly).center());
    }));
    QVERIFY(row.contains(form->ListBox1->viewport()->mapFromGlobal(at)));
    QCOMPARE(starts(), std::size_t{2});
    QVERIFY(recorder->events().back().clip->frames() > 44100 * 13 / 10);

    // With nothing selected there is no menu.
    form->ListBox1->setItemIndex(-1);
    QVERIFY(!sorvanto::test::withPopupMenu(menuKey, [](QMenu*) {}));
}

void ListCommandsTest::showLargeOpensCentredAndClosesByEscOrClick()
{
    clickRow(12);
    QTest::keyClick(form->ListBox1, Qt::Key_Return, Qt::ControlModifier);
    QPointer<TLargeDisplay> display = form->findChild<TLargeDisplay*>();
    QVERIFY(display);
    QVERIFY(QTest::qWaitForWindowExposed(display));
    QVERIFY(display->isWindow());
    QVERIFY(display->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(display->isModal());

    // The Korean above, large, each word over its romanization; the Chinese below, smaller; the
    // backslash between the two Korean alternatives shown as the slash the other items use, on lines of
    // their own, and the list's row left as stored.
    auto* gloss = display->findChild<TInterlinearLabel*>(QStringLiteral("GlossLabel"));
    auto* chinese = display->findChild<TCentredLabel*>(QStringLiteral("ChineseLabel"));
    QVERIFY(gloss && chinese);
    QCOMPARE(gloss->lines().size(), 2);
    QCOMPARE(chinese->text(), QStringLiteral("再见！"));
    QCOMPARE(form->ListBox1->itemText(12), QStringLiteral("再见！-안녕히 계세요!\\안녕히 가세요!"));
    QVERIFY(gloss->geometry().bottom() < chinese->geometry().top());
    const int koreanSize = gloss->font().pixelSize();
    QVERIFY2(koreanSize >= 60, qPrintable(QString::number(koreanSize)));
    QVERIFY(chinese->font().pixelSize() <= koreanSize / 2);
    for (const QWidget* label : {static_cast<QWidget*>(gloss), static_cast<QWidget*>(chinese)}) {
        const QSize needed = label == gloss
                                 ? gloss->neededSize(gloss->font(), gloss->contentsRect().width())
                                 : chinese->neededSize(chinese->font(), chinese->contentsRect().width());
        QVERIFY2(needed.width() <= label->contentsRect().width() &&
                     needed.height() <= label->contentsRect().height(),
                 qPrintable(label->objectName()));
    }
    // As large as fits: the block takes most of the screen's height between the bars, or the gloss most
    // of its width.
    const int block = chinese->geometry().bottom() - gloss->geometry().top();
    const int glossWidth = gloss->neededSize(gloss->font(), gloss->width()).width();
    QVERIFY2(block > display->height() * 6 / 10 || glossWidth > gloss->width() * 85 / 100,
             qPrintable(QStringLiteral("%1 px of %2 high, %3 px of %4 wide")
                            .arg(block)
                            .arg(display->height())
                            .arg(glossWidth)
                            .arg(gloss->width())));

    // The block centred on the screen, which the display fills.
    const QRect screen = display->screen()->availableGeometry();
    QCOMPARE(display->frameGeometry(), screen);
    const int blockCentre = (gloss->geometry().top() + chinese->geometry().bottom()) / 2;
    QVERIFY2(std::abs(blockCentre - display->height() / 2) <= 2, qPrintable(QString::number(blockCentre)));

    // How to close it, in its bottom right corner: a key cap readable at arm's length.
    auto* hint = display->findChild<QLabel*>(QStringLiteral("HintLabel"));
    QVERIFY(hint);
    QCOMPARE(hint->text(), QStringLiteral("Esc to close"));
    const QRect hintRect(hint->mapTo(display, QPoint(0, 0)), hint->size());
    const QImage hintImage = display->grab(hintRect).toImage();
    const auto [hintLeft, hintRight] = inkColumns(hintImage, 0, hintImage.height() - 1);
    QVERIFY(hintRight > hintLeft);
    QVERIFY(hintRect.left() > display->width() * 3 / 4);
    QVERIFY(hintRect.top() > chinese->geometry().bottom());
    QVERIFY2(hint->fontInfo().pixelSize() >= 14, qPrintable(QString::number(hint->fontInfo().pixelSize())));

    QTest::keyClick(display, Qt::Key_Escape);
    QTRY_VERIFY(!display);
    QVERIFY(form->isVisible());

    // From the menu entry, and closed by a click anywhere on it.
    command("MenuShowLarge")->trigger();
    display = form->findChild<TLargeDisplay*>();
    QVERIFY(display);
    QVERIFY(QTest::qWaitForWindowExposed(display));
    QTest::mouseClick(display->findChild<QLabel*>(QStringLiteral("ChineseLabel")), Qt::LeftButton);
    QTRY_VERIFY(!display);
    QVERIFY(window->shown.isEmpty());
}

void ListCommandsTest::showLargeReadsKoreanRomanizationChineseDownwards_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("gloss"); // each word as Korean|romanization, lines apart by /
    QTest::addColumn<QString>("chinese");
    QTest::newRow("6") << 5 << "안녕하세요!|annyeonghaseyo!"
                       << "您好!";
    QTest::newRow("22, as pronounced") << 21 << "감사합니다！|gamsahamnida!"
                                       << "谢谢！";
    QTest::newRow("1131, as pronounced") << 1130 << "백만|baengman"
                                         << "百万";
    QTest::newRow("3, without its comma") << 2 << "사모님|samonim"
                                          << "夫人、女士";
    QTest::newRow("13, both alternatives")
        << 12 << "안녕히|annyeonghi 계세요!|gyeseyo!/안녕히|annyeonghi 가세요!|gaseyo!"
        << "再见！";
}

void ListCommandsTest::showLargeReadsKoreanRomanizationChineseDownwards()
{
    QFETCH(int, row);
    QFETCH(QString, gloss);
    QFETCH(QString, chinese);
    clickRow(row);
    command("MenuShowLarge")->trigger();
    auto* display = form->findChild<TLargeDisplay*>();
    QVERIFY(display);
    QVERIFY(QTest::qWaitForWindowExposed(display));
    const auto* glossLabel = display->findChild<TInterlinearLabel*>(QStringLiteral("GlossLabel"));
    const auto* chineseLabel = display->findChild<QLabel*>(QStringLiteral("ChineseLabel"));
    QVERIFY(glossLabel && chineseLabel);
    QStringList lines;
    for (const TInterlinearLabel::Line& line : glossLabel->lines()) {
        QStringList words;
        for (const TInterlinearLabel::Word& word : line)
            words << word.korean + QLatin1Char('|') + word.romanization;
        lines << words.join(QLatin1Char(' '));
    }
    QCOMPARE(lines.join(QLatin1Char('/')), gloss);
    QCOMPARE(chineseLabel->text(), chinese);
    QVERIFY(glossLabel->geometry().bottom() < chineseLabel->geometry().top());
    display->close();
    QVERIFY(window->shown.isEmpty());
}

void ListCommandsTest::showLargeSetsEachRomanizationCentredUnderItsWord_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("words"); // on all its lines
    QTest::newRow("140, three words") << 139 << 3;
    QTest::newRow("348, two alternatives of one word each") << 347 << 2;
    QTest::newRow("1131, one word") << 1130 << 1;
}

void ListCommandsTest::showLargeSetsEachRomanizationCentredUnderItsWord()
{
    QFETCH(int, row);
    QFETCH(int, words);
    clickRow(row);
    command("MenuShowLarge")->trigger();
    auto* display = form->findChild<TLargeDisplay*>();
    QVERIFY(display);
    QVERIFY(QTest::qWaitForWindowExposed(display));
    const auto* gloss = display->findChild<TInterlinearLabel*>(QStringLiteral("GlossLabel"));
    // As drawn on the display: the bands of ink alternate Korean, romanization; in each, the words are
    // the runs of ink columns apart by more than a quarter of the Korean's size.
    const QImage image = display->grab(gloss->geometry()).toImage();
    const int size = gloss->font().pixelSize();
    const auto wordCentres = [&](const std::pair<int, int>& band) {
        QList<double> centres;
        int first = -1, last = -1;
        for (int x = 0; x <= image.width(); ++x) {
            const bool ink =
                x < image.width() && inkColumns(image.copy(x, band.first, 1, band.second - band.first + 1), 0,
                                                band.second - band.first)
                                             .second >= 0;
            if (ink) {
                if (first < 0 || x - last > size / 4) {
                    if (first >= 0)
                        centres << (first + last) / 2.0;
                    first = x;
                }
                last = x;
            }
        }
        if (first >= 0)
            centres << (first + last) / 2.0;
        return centres;
    };
    const QList<std::pair<int, int>> bands = inkBands(image);
    QCOMPARE(bands.size() % 2, 0);
    QVERIFY(!bands.isEmpty());
    qsizetype found = 0;
    for (qsizetype i = 0; i < bands.size(); i += 2) {
        const QList<double> korean = wordCentres(bands[i]);
        const QList<double> romanization = wordCentres(bands[i + 1]);
        QCOMPARE(romanization.size(), korean.size());
        found += korean.size();
        for (qsizetype w = 0; w < korean.size(); ++w)
            QVERIFY2(
                std::abs(korean[w] - romanization[w]) <= std::max(3.0, size * 0.03),
                qPrintable(QStringLiteral("line %1, word %2: Korean at %3, romanization at %4 (%5 px type)")
                               .arg(i / 2)
                               .arg(w)
                               .arg(korean[w])
                               .arg(romanization[w])
                               .arg(size)));
    }
    QCOMPARE(found, qsizetype{words});
    display->close();
}

void ListCommandsTest::showLargeCentresEachLineOnItsWords_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QStringList>("lines"); // each line's words, its closing punctuation left out
    QTest::newRow("22, Chinese with a full-width ！") << 21 << "ChineseLabel" << QStringList{"谢谢"};
    QTest::newRow("6, Chinese with an ASCII !") << 5 << "ChineseLabel" << QStringList{"您好"};
    QTest::newRow("13, Chinese with a full-width ！") << 12 << "ChineseLabel" << QStringList{"再见"};
}

void ListCommandsTest::showLargeCentresEachLineOnItsWords()
{
    QFETCH(int, row);
    QFETCH(QString, label);
    QFETCH(QStringList, lines);
    clickRow(row);
    command("MenuShowLarge")->trigger();
    auto* display = form->findChild<TLargeDisplay*>();
    QVERIFY(display);
    QVERIFY(QTest::qWaitForWindowExposed(display));
    const auto* shown = display->findChild<TCentredLabel*>(label);
    QVERIFY(shown);
    // The label as drawn on the display: one run of ink rows per line, each line's words (from their
    // first ink, as far as they reach drawn on their own) centred on the label, whatever punctuation
    // follows them.
    const QImage image = display->grab(shown->geometry()).toImage();
    const QList<std::pair<int, int>> bands = inkBands(image);
    QCOMPARE(bands.size(), lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int firstInk = inkColumns(image, bands[i].first, bands[i].second).first;
        const auto [inkStart, advance] = inkStartAndAdvance(lines[i], shown->font());
        const double wordsCentre = firstInk - inkStart + advance / 2.0;
        QVERIFY2(std::abs(wordsCentre - image.width() / 2.0) <= 1.5,
                 qPrintable(QStringLiteral("%1: centred at %2 in %3 px")
                                .arg(lines[i])
                                .arg(wordsCentre)
                                .arg(image.width())));
    }
    display->close();
    QVERIFY(window->shown.isEmpty());
}

void ListCommandsTest::copyPutsTheItemOrAHalfOnTheClipboard()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    struct Copy {
        int row;
        const char* command;
        QString text;
    };
    const Copy copies[] = {
        // The row as the list shows it, no-break spaces and all; the halves as the large display
        // shows them.
        {44, nullptr, QStringLiteral("有会说中文的人吗？\u00A0 \u00A0-중국어 하시는 분 있어요?")},
        {44, "MenuCopyRow", QStringLiteral("有会说中文的人吗？\u00A0 \u00A0-중국어 하시는 분 있어요?")},
        {44, "MenuCopyChinese", QStringLiteral("有会说中文的人吗？")},
        {44, "MenuCopyKorean", QStringLiteral("중국어 하시는 분 있어요?")},
        {2, nullptr, QStringLiteral("夫人、女士-사모님,")},
        {2, "MenuCopyKorean", QStringLiteral("사모님")},
        {12, "MenuCopyKorean", QStringLiteral("안녕히 계세요!/안녕히 가세요!")},
        // The Korean alone with Korean's own marks; the row and the Chinese keep their full-width ones.
        {21, "MenuCopyKorean", QStringLiteral("감사합니다!")},
        {21, "MenuCopyChinese", QStringLiteral("谢谢！")},
        {21, "MenuCopyRow", QStringLiteral("谢谢！-감사합니다！")},
        // The romanization of the Korean as the large display shows it.
        {21, "MenuCopyRomanization", QStringLiteral("gamsahamnida!")},
        {2, "MenuCopyRomanization", QStringLiteral("samonim")},
        {12, "MenuCopyRomanization", QStringLiteral("annyeonghi gyeseyo!/annyeonghi gaseyo!")},
    };
    for (const Copy& copy : copies) {
        clickRow(copy.row);
        clipboard->setText(QStringLiteral("(before)"));
        if (copy.command)
            command(copy.command)->trigger();
        else
            QTest::keyClick(form->ListBox1, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(clipboard->text(), copy.text);
    }
    // Nothing selected, nothing copied, and the copy commands are off.
    form->ListBox1->setItemIndex(-1);
    clipboard->setText(QStringLiteral("(before)"));
    QTest::keyClick(form->ListBox1, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard->text(), QStringLiteral("(before)"));
    for (const char* name : {"MenuCopyRow", "MenuCopyChinese", "MenuCopyKorean", "MenuCopyRomanization"}) {
        QVERIFY2(!command(name)->isEnabled(), name);
        command(name)->trigger();
        QCOMPARE(clipboard->text(), QStringLiteral("(before)"));
    }
}

void ListCommandsTest::f1OpensTheSheetOfKeysAndEscClosesIt()
{
    // The row's menu names it with its key, for a user of the mouse.
    auto* keys = form->findChild<QAction*>(QStringLiteral("ActionKeys"));
    QVERIFY(keys && form->ListBox1->actions().contains(keys));
    QCOMPARE(keys->shortcut(), QKeySequence(Qt::Key_F1));

    // From the list, or from the About page: one sheet, which tells the keys of each place.
    for (QWidget* from : {static_cast<QWidget*>(form->ListBox1), static_cast<QWidget*>(form->Button2)}) {
        if (from == form->Button2)
            form->PageControl1->setCurrentWidget(form->TabSheet2);
        from->setFocus();
        QTest::keyClick(from, Qt::Key_F1);
        QTest::keyClick(from, Qt::Key_F1);
        const QList<TKeySheet*> sheets = form->findChildren<TKeySheet*>();
        QCOMPARE(sheets.size(), 1);
        QPointer<TKeySheet> sheet = sheets.front();
        QVERIFY(QTest::qWaitForWindowExposed(sheet));
        QStringList texts;
        for (const QLabel* label : sheet->findChildren<QLabel*>())
            texts << label->text();
        for (const char* part : {"The list", "Finding", "Shown large", "Topics", "Ctrl+T", "Shift+Enter"})
            QVERIFY2(texts.contains(QString::fromLatin1(part)), part);
        QVERIFY(sheet->isWindow());
        QTest::keyClick(sheet, Qt::Key_Escape);
        QTRY_VERIFY(!sheet);
        QTRY_VERIFY(form->isActiveWindow()); // the keys are the main window's again
    }
}

void ListCommandsTest::tooltipShowsTheRomanizationAndAWideRowsWholeText()
{
    TListBox* list = form->ListBox1;
    const auto tooltipOn = [&](int row) {
        QToolTip::hideText(); // which takes a moment
        if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }))
            return QStringLiteral("(the last tooltip stayed)");
        list->scrollToRow(row);
        const QPoint at = list->rowRect(row).center();
        QHelpEvent help(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
        QApplication::sendEvent(list->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    // A row that fits shows its romanization, of the Korean as the large display shows it.
    const std::pair<int, QString> fitting[] = {{0, QStringLiteral("miseuteo")},
                                               {5, QStringLiteral("annyeonghaseyo!")},
                                               {2, QStringLiteral("samonim")},
                                               {1130, QStringLiteral("baengman")}};
    for (const auto& [row, romanization] : fitting) {
        QVERIFY(list->fontMetrics().horizontalAdvance(list->itemText(row)) < list->viewport()->width());
        QCOMPARE(tooltipOn(row), romanization);
    }
    // Rows 177, 833 and 1006 are cut off at the list's right edge: the whole row first, then the
    // romanization on a line of its own.
    for (const int row : {176, 832, 1005}) {
        const QString whole = list->itemText(row);
        QVERIFY(list->fontMetrics().horizontalAdvance(whole) > list->viewport()->width());
        const QString romanization = QString::fromStdString(
            sorvanto::romanizeKorean(sorvanto::displayHalves(whole.toStdString()).korean));
        QVERIFY(!romanization.isEmpty());
        QCOMPARE(tooltipOn(row), whole + QLatin1Char('\n') + romanization);
    }
    // Resting the pointer on rows neither selects nor plays them.
    QCOMPARE(list->ItemIndex(), -1);
    QVERIFY(recorder->events().empty());
    QVERIFY(!list->horizontalScrollBar()->isVisible());
}

void ListCommandsTest::currentRowShowsAFocusFrameWhileTheListHasTheFocus()
{
    clickRow(21);
    TListBox* list = form->ListBox1;
    const auto rowImage = [&] { return list->viewport()->grab(list->rowRect(21)).toImage(); };
    QCOMPARE(QApplication::focusWidget(), list);
    const QImage focused = rowImage();
    form->Button1->setFocus();
    const QImage unfocused = rowImage();
    QVERIFY(focused != unfocused);
    // Only the frame differs: the row's middle, where the text is, looks the same.
    const QRect middle = focused.rect().adjusted(2, 2, -2, -2);
    QCOMPARE(focused.copy(middle), unfocused.copy(middle));
    list->setFocus();
    QCOMPARE(rowImage(), focused);
}

void ListCommandsTest::theHoveredRowFollowsTheRowsUnderTheStillPointer()
{
    // The list scrolls under a pointer that does not move, as when arrow keys are held: the highlight
    // is on whichever row is now under the pointer, and nowhere else.
    TListBox* list = form->ListBox1;
    const QColor hovered(0xee, 0xf4, 0xfc); // the skin's hovered row
    const QRect rowRect = list->rowRect(4);
    const QPoint pointer(list->viewport()->width() - 4, rowRect.center().y());
    QTest::mouseMove(form->windowHandle(), list->viewport()->mapTo(form, pointer));
    const auto pixel = [&](QPoint at) { return QColor(list->viewport()->grab().toImage().pixel(at)); };
    QTRY_COMPARE(pixel(pointer), hovered);
    const QPoint rowAbove = pointer - QPoint(0, rowRect.height());
    QVERIFY(pixel(rowAbove) != hovered);

    list->verticalScrollBar()->setValue(list->verticalScrollBar()->value() + 100);
    QCOMPARE(list->indexAt(pointer).row(), 104);
    QCOMPARE(pixel(pointer), hovered);
    QVERIFY(pixel(rowAbove) != hovered);

    // With the pointer gone from the list, scrolling highlights no row.
    QTest::mouseMove(form->windowHandle(), QPoint(2, 2));
    QTRY_VERIFY(pixel(pointer) != hovered);
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->value() + 100);
    QVERIFY(pixel(pointer) != hovered);
}

int main(int argc, char** argv)
{
    return sorvanto::test::runGuiTest<ListCommandsTest>(argc, argv);
}

#include "ListCommandsTest.moc"
