// The main window as a user meets it: what it shows, where the focus goes, what its controls do.

#include "ui/Unit1.h"

#include "platform/Application.h"
#include "platform/Label.h"
#include "platform/ListBox.h"
#include "platform/MediaPlayer.h"
#include "platform/SkinData.h"
#include "support/GuiTestMain.h"
#include "support/RecordingAudioOutput.h"

#include <QDesktopServices>
#include <QFile>
#include <QFontDatabase>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <memory>
#include <stdexcept>

// Forms that note what their program-wide variable held while they were being made.
class ProbeForm;
ProbeForm* Probe = nullptr;
class ProbeForm : public QWidget {
public:
    explicit ProbeForm(bool fail = false)
    {
        // Copies the program-wide variable from inside the constructor. Once CreateForm has
        // returned, the variable names the form whether it was set before or after construction,
        // so only a copy taken here can tell the two apart.
        seenWhileMade = Probe;
        if (fail)
            throw std::runtime_error("no window");
    }
    ProbeForm* seenWhileMade = nullptr;
};
// Throws from its base constructor, before its own body would run, so no object of this class is
// ever completed. FailingProbe can therefore only be null or point at something that is not a
// window.
class FailingProbeForm : public ProbeForm {
public:
    FailingProbeForm()
        : ProbeForm(true)
    {
    }
};
FailingProbeForm* FailingProbe = nullptr;

class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // QDesktopServices calls the handler by its name through the meta-object system, so this has
    // to stay a slot taking a QUrl, and a new name must be changed in the setUrlHandler() calls
    // too.
    void open(const QUrl& url) { opened.append(url); }
};

// Qt Test calls init() and cleanup() around each test function, and around each row of a
// data-driven one. Every test thus gets a window of its own, and texts, tags or selections it
// changes do not reach the next.
class FormTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void description_data();
    void description();
    void captionJoinsTitleAndVersion();
    void startsOnTheListWithNothingSelectedAndFocusOnExit();
    void tabOrderFollowsTheDescription();
    void exitEndsTheMessageLoop_data();
    void exitEndsTheMessageLoop();
    void webLinksOpenTheProductPages();
    void pageSwitchKeepsSelectionAndScroll();
    void listShowsEveryItemAsStoredAndCutsLongOnes();
    void failureInAHandlerIsShownAndTheWindowCarriesOn();
    void skinSparesControlsTaggedNinetyNine();
    void formVariableNamesTheWindowWhileItIsMade();

private:
    // Owns the window that Form1 also names; Form1 is a plain pointer to the same object, so
    // cleanup() has to reset both.
    std::unique_ptr<TForm1> form;
    QStringList shown; // texts the error display received
};

void FormTest::init()
{
    shown.clear();
    // Installed before the window is made, so that a failure reported during creation is recorded
    // too. A QCOMPARE that fails in here leaves only the lambda: the test is marked failed and the
    // text is not appended.
    Application->setExceptionDisplay([this](const QString& title, const QString& text) {
        QCOMPARE(title, QStringLiteral("Sorvanto"));
        shown.append(text);
    });
    Application->CreateForm(Form1, sorvanto::test::unheardPlayer());
    form.reset(Form1);
}

void FormTest::cleanup()
{
    // Deletes the window first and then clears the variable, so the next init() starts with Form1
    // naming nothing.
    form.reset();
    Form1 = nullptr;
}

void FormTest::description_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<Qt::FocusPolicy>("focus");

    // A default QRect has no width or height and so is not valid. description() skips the geometry
    // check for such rows, which leaves the pages to be sized by the tab widget.
    const QRect any;
    QTest::newRow("Label2") << "Label2"
                            << "TLabel" << QRect(24, 432, 130, 19) << "提供更多实用免费软件" << true
                            << Qt::NoFocus;
    QTest::newRow("StatusBar1") << "StatusBar1"
                                << "QStatusBar" << QRect(0, 462, 421, 19) << "" << true << Qt::NoFocus;
    QTest::newRow("Button1") << "Button1"
                             << "QPushButton" << QRect(340, 431, 75, 25) << "退出" << true << Qt::StrongFocus;
    // Invisible, yet its text matters: the same version appears at the end of the window title and
    // in the links that Button2 and Label2 open.
    QTest::newRow("Edit_SoftVer") << "Edit_SoftVer"
                                  << "QLineEdit" << QRect(123, 462, 121, 27) << "1.0.20131108" << false
                                  << Qt::NoFocus;
    QTest::newRow("Button2") << "Button2"
                             << "QPushButton" << QRect(250, 431, 75, 25) << "软件更新" << true
                             << Qt::StrongFocus;
    QTest::newRow("PageControl1") << "PageControl1"
                                  << "QTabWidget" << QRect(0, 0, 421, 425) << "" << true << Qt::TabFocus;
    QTest::newRow("TabSheet1") << "TabSheet1"
                               << "QWidget" << any << "词汇表" << true << Qt::NoFocus;
    QTest::newRow("ListBox1") << "ListBox1"
                              << "TListBox" << QRect(0, 0, 412, 388) << "" << true << Qt::StrongFocus;
    // Counted as visible although it starts at x = 472 and the window is only 421 wide:
    // isVisible() does not consider whether a widget lies outside its parent's area. It can
    // therefore still take the focus, which the tab order test relies on.
    QTest::newRow("MediaPlayer1") << "MediaPlayer1"
                                  << "TMediaPlayer" << QRect(472, 96, 253, 30) << "" << true
                                  << Qt::StrongFocus;
    // This page and the label on it are expected to be invisible because the first page is the
    // current one, and Qt hides the pages behind it.
    QTest::newRow("TabSheet2") << "TabSheet2"
                               << "QWidget" << any << "关于" << false << Qt::NoFocus;
    QTest::newRow("Label1") << "Label1"
                            << "TLabel" << QRect(116, 104, 167, 19) << "Velmora，真人发音。" << false
                            << Qt::NoFocus;
}

void FormTest::description()
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    QFETCH(bool, visible);
    QFETCH(Qt::FocusPolicy, focus);

    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    auto* widget = form->findChild<QWidget*>(name);
    QVERIFY2(widget, qPrintable(name));
    // Compares the exact class, not a base: a plain QLabel in place of a TLabel would fail here
    // although the casts below would accept it.
    QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), className);
    if (geometry.isValid())
        QCOMPARE(widget->geometry(), geometry);
    QCOMPARE(widget->isVisible(), visible);
    QCOMPARE(widget->focusPolicy(), focus);

    // Stays empty for a widget that matches no branch, such as the list or the player, so their
    // rows expect an empty caption. A page is recognised by its grandparent: QTabWidget keeps its
    // pages in an inner stacked widget, so the page's parent is that stack and the stack's parent
    // is the tab widget.
    QString text;
    if (auto* label = qobject_cast<QLabel*>(widget))
        text = label->text();
    else if (auto* button = qobject_cast<QPushButton*>(widget))
        text = button->text();
    else if (auto* edit = qobject_cast<QLineEdit*>(widget))
        text = edit->text();
    else if (auto* bar = qobject_cast<QStatusBar*>(widget))
        text = bar->currentMessage();
    else if (widget->parentWidget() && qobject_cast<QTabWidget*>(widget->parentWidget()->parentWidget()))
        text = form->PageControl1->tabText(form->PageControl1->indexOf(widget));
    QCOMPARE(text, caption);
}

void FormTest::captionJoinsTitleAndVersion()
{
    // Title and version are joined with nothing between them: "Sorvanto" and "1.0.20131108".
    QCOMPARE(form->windowTitle(), QStringLiteral("Sorvanto1.0.20131108"));
    QCOMPARE(ProductCode, QStringLiteral("Kiremba"));
    // The height agrees with the status bar's row in description_data(): it starts at 462 and is
    // 19 high, and 462 + 19 = 481.
    QCOMPARE(form->size(), QSize(421, 481));
    QCOMPARE(form->minimumSize(), form->maximumSize()); // the user cannot resize it
    const Qt::WindowFlags flags = form->windowFlags();
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    // The description's face, 微软雅黑, or where the system lacks it the font installed in its place:
    // never a family Qt would have to search every system font for.
    QVERIFY(QFontDatabase::families().contains(form->font().family()));
    // QFont::pixelSize() gives -1 for a font whose size was set in points, so this also checks
    // that the size was set in pixels.
    QCOMPARE(form->ListBox1->font().pixelSize(), 13);
}

void FormTest::startsOnTheListWithNothingSelectedAndFocusOnExit()
{
    form->show();
    form->activateWindow();
    // QApplication::focusWidget() is null while no window of the program is active, so the focus
    // can only be checked after this wait.
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QCOMPARE(form->PageControl1->currentWidget(), form->TabSheet1);
    QCOMPARE(form->ListBox1->ItemIndex(), -1);
    QTRY_COMPARE(QApplication::focusWidget(), form->Button1);

    // Enter on the focused Exit button ends the program.
    QTest::keyClick(form->Button1, Qt::Key_Return);
    // The object is still there to be asked: closing hides the window, and cleanup() deletes it.
    QVERIFY(!form->isVisible());
}

void FormTest::tabOrderFollowsTheDescription()
{
    form->show();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QTRY_COMPARE(QApplication::focusWidget(), form->Button1);

    // Presses Tab six times from wherever the focus is and lists where it lands. On the first page
    // there are five stops, so from Button1 the fifth press returns to Button1 and the sixth shows
    // the round starting again at Button2.
    auto chain = [&] {
        QStringList names;
        for (int i = 0; i < 6; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* focus = QApplication::focusWidget();
            // The tab widget hands its focus to its tab bar.
            if (focus && qobject_cast<QTabBar*>(focus))
                focus = focus->parentWidget();
            names << (focus ? focus->objectName() : QStringLiteral("(none)"));
        }
        return names;
    };
    QCOMPARE(chain(),
             QStringList({"Button2", "PageControl1", "ListBox1", "MediaPlayer1", "Button1", "Button2"}));
    QCOMPARE(form->ListBox1->ItemIndex(), -1); // moving the focus through the list selects nothing

    form->PageControl1->setCurrentWidget(form->TabSheet2);
    // The first round ended on Button2, so the start is set again. With the second page in front,
    // the list and the player are hidden and drop out: three stops remain, and six presses go
    // round twice.
    form->Button1->setFocus();
    QCOMPARE(chain(),
             QStringList({"Button2", "PageControl1", "Button1", "Button2", "PageControl1", "Button1"}));
}

void FormTest::exitEndsTheMessageLoop_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Exit button") << "button";
    QTest::newRow("close the window") << "close";
}

void FormTest::exitEndsTheMessageLoop()
{
    QFETCH(QString, how);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // A zero timer fires only once the event loop runs, so the click or close happens inside
    // exec() below. Done directly, it would come before there was a loop to end.
    QTimer::singleShot(0, form.get(), [&] {
        if (how == QLatin1String("button"))
            QTest::mouseClick(form->Button1, Qt::LeftButton);
        else
            form->close();
    });
    // Closing the last window quits the loop; a loop that did not end would time the test out.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    bool timedOut = false;
    // Leaving with 99 makes exec() return something other than 0, so a loop that had to be stopped
    // fails the comparison below.
    connect(&watchdog, &QTimer::timeout, [&] {
        timedOut = true;
        QApplication::exit(99);
    });
    watchdog.start(5000);
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!timedOut);
    QVERIFY(!form->isVisible());
}

void FormTest::webLinksOpenTheProductPages()
{
    UrlRecorder recorder;
    // While the handler is set, http links go to the recorder and no browser is opened.
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &recorder, "open");
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));

    QTest::mouseClick(form->Button2, Qt::LeftButton);
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    // The label reacts anywhere within its area, its far corner included.
    QCOMPARE(form->Label2->cursor().shape(), Qt::PointingHandCursor);
    // Label2 is 130 by 19, and positions count from 0, so its last pixel is at (129, 18).
    QTest::mouseClick(form->Label2, Qt::LeftButton, {}, QPoint(129, 18));
    QTest::mouseClick(form->Label2, Qt::LeftButton, {}, QPoint(1, 1));
    // Unset before the recorded links are compared, since a failing QCOMPARE returns from the
    // function at once.
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));

    const QString update = QStringLiteral("http://www.sorvanto.example/?qq=Kiremba1.0.20131108");
    const QString more = QStringLiteral("http://www.sorvanto.example/XiaZai/?cls=12&qq=Kiremba1.0.20131108");
    QCOMPARE(recorder.opened.size(), 4);
    QCOMPARE(recorder.opened[0].toString(QUrl::FullyEncoded), update);
    QCOMPARE(recorder.opened[1].toString(QUrl::FullyEncoded), update);
    QCOMPARE(recorder.opened[2].toString(QUrl::FullyEncoded), more);
    QCOMPARE(recorder.opened[3].toString(QUrl::FullyEncoded), more);
    QCOMPARE(recorder.opened[0].query(), QStringLiteral("qq=Kiremba1.0.20131108"));

    // The version is read from the field at every click.
    form->Edit_SoftVer->setText(QStringLiteral("2.0.20990101"));
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &recorder, "open");
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    // The recorder still holds the first four links, so the new one is the last.
    QCOMPARE(recorder.opened.last().toString(),
             QStringLiteral("http://www.sorvanto.example/?qq=Kiremba2.0.20990101"));
    QVERIFY(shown.isEmpty());
}

void FormTest::pageSwitchKeepsSelectionAndScroll()
{
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    form->ListBox1->scrollToBottom();
    form->ListBox1->setItemIndex(1100);
    // Read after the selection is made, because selecting a row may itself scroll the list. The
    // check that it is above 0 keeps the comparison at the end meaningful: a list reset to its top
    // would otherwise pass.
    const int scroll = form->ListBox1->verticalScrollBar()->value();
    QVERIFY(scroll > 0);

    QTabBar* tabs = form->PageControl1->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    QCOMPARE(form->PageControl1->currentWidget(), form->TabSheet2);
    QVERIFY(form->Label1->isVisible());
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    QCOMPARE(form->PageControl1->currentWidget(), form->TabSheet1);
    QCOMPARE(form->ListBox1->ItemIndex(), 1100);
    QCOMPARE(form->ListBox1->verticalScrollBar()->value(), scroll);
}

void FormTest::listShowsEveryItemAsStoredAndCutsLongOnes()
{
    QFile file(QStringLiteral(SORVANTO_PHRASE_FILE));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QStringList expected = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    // Splitting text that ends in a line break yields an empty last piece: "a\nb\n" gives "a", "b"
    // and "". That piece is no item.
    if (expected.last().isEmpty())
        expected.removeLast();
    // Both counts are checked before the loop, which indexes the list and the file's lines up to
    // 1130.
    QCOMPARE(form->ListBox1->count(), 1131);
    QCOMPARE(expected.size(), 1131);
    int widest = 0;
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    const QFontMetrics metrics(form->ListBox1->font());
    for (int i = 0; i < 1131; ++i) {
        QCOMPARE(form->ListBox1->itemText(i), expected[i]);
        // Keeps the index of the widest item, not its width; of equally wide ones the first stays.
        if (metrics.horizontalAdvance(expected[i]) > metrics.horizontalAdvance(expected[widest]))
            widest = i;
    }
    // The widest item is wider than the list, and the list offers no way to scroll sideways.
    QVERIFY2(metrics.horizontalAdvance(expected[widest]) > form->ListBox1->viewport()->width(),
             qPrintable(expected[widest]));
    QVERIFY(!form->ListBox1->horizontalScrollBar()->isVisible());
    QCOMPARE(form->ListBox1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QVERIFY(form->ListBox1->verticalScrollBar()->isVisible());
}

void FormTest::failureInAHandlerIsShownAndTheWindowCarriesOn()
{
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // Play on the hidden player before any sound was opened.
    form->MediaPlayer1->setFocus();
    QCOMPARE(form->MediaPlayer1->focusedButton(), int(TMediaPlayer::btPlay));
    QTest::keyClick(form->MediaPlayer1, Qt::Key_Space);
    // Exactly one text is expected: the failure reached the display set in init() once, and
    // nothing else was reported.
    QCOMPARE(shown, QStringList{QStringLiteral("No MCI device open.")});
    QVERIFY(form->isVisible());
    QCOMPARE(form->MediaPlayer1->mode(), TMediaPlayer::Mode::Closed);
}

void FormTest::skinSparesControlsTaggedNinetyNine()
{
    QVERIFY(form->SkinData1->Active());
    QVERIFY(form->SkinData1->isSkinned(form->Button1));
    QVERIFY(form->SkinData1->isSkinned(form->ListBox1->verticalScrollBar()));
    QVERIFY(form->SkinData1->isSkinned(form->StatusBar1));

    form->Button2->setProperty("Tag", TSkinData::DisableTag);
    // The tag was set after the skin had been applied, so the skin is activated again for it to
    // take account of the tag.
    form->SkinData1->setActive(true);
    QVERIFY(!form->SkinData1->isSkinned(form->Button2));
    QVERIFY(form->SkinData1->isSkinned(form->Button1));
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // The two buttons now look different: one skinned, one in the platform's own look.
    const QImage one = form->Button1->grab().toImage(), two = form->Button2->grab().toImage();
    // The captions differ, so unequal images as a whole would prove nothing. One pixel near the
    // top edge, at half the width, compares the buttons' faces instead.
    QVERIFY(one.pixelColor(one.width() / 2, 3) != two.pixelColor(two.width() / 2, 3));
}

void FormTest::formVariableNamesTheWindowWhileItIsMade()
{
    // The creation handler reaches the window through the variable, so it must name it already.
    Application->CreateForm(Probe);
    QVERIFY(Probe != nullptr);
    QCOMPARE(Probe->seenWhileMade, Probe);
    delete Probe;
    // Deleting through a plain pointer does not change the pointer, so a null here means the
    // variable is cleared as the window is destroyed.
    QCOMPARE(Probe, nullptr);

    // A window that cannot be made leaves the variable empty and reports why.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, Application->CreateForm(FailingProbe));
    QCOMPARE(FailingProbe, nullptr);
}

int main(int argc, char** argv)
{
    return sorvanto::test::runGuiTest<FormTest>(argc, argv);
}

#include "FormTest.moc"
