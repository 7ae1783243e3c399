// The list's one-time note, as a new user meets it: it fits the list in every language (this program
// runs once more at twice the size), it comes with the list's first focus whether that came by a key
// or a click, it stays until a key or its time is up, and it never covers the selected row. No
// recording is at hand: the selections fail to play, which the window reports and goes on.

#include "ui/ListHint.h"
#include "ui/Unit1.h"

#include "core/Language.h"
#include "platform/ListBox.h"
#include "platform/Translations.h"
#include "support/GuiTestMain.h"
#include "support/WindowFixture.h"

#include <QFontMetrics>
#include <QPushButton>
#include <QTest>

#include <memory>

class ListHintTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void textFitsTheListInEveryLanguage_data();
    void textFitsTheListInEveryLanguage();
    void comesWithTheFirstFocusByKeyOrClickAndGoesAtAKey();
    void goesByItselfAfterAWhile();
    void neverCoversTheSelectedRow();

private:
    void open();
    TListHint* note() const { return form->findChild<TListHint*>(QStringLiteral("ListHint")); }

    std::unique_ptr<sorvanto::test::RecordedWindow> window;
    TForm1* form = nullptr;
};

void ListHintTest::init()
{
    open();
}

void ListHintTest::open()
{
    window = std::make_unique<sorvanto::test::RecordedWindow>();
    form = window->form();
    QVERIFY(window->activate());
}

void ListHintTest::cleanup()
{
    window.reset();
    form = nullptr;
    sorvanto::useLanguage(sorvanto::Language::English);
}

void ListHintTest::textFitsTheListInEveryLanguage_data()
{
    QTest::addColumn<sorvanto::Language>("language");
    QTest::newRow("English") << sorvanto::Language::English;
    QTest::newRow("Chinese") << sorvanto::Language::SimplifiedChinese;
}

void ListHintTest::textFitsTheListInEveryLanguage()
{
    QFETCH(sorvanto::Language, language);
    sorvanto::useLanguage(language);
    open(); // made in that language
    TListHint* hint = note();
    form->ListBox1->setFocus(Qt::TabFocusReason);
    QVERIFY(hint->isVisible());
    // Every line of the text within the note's room for text, and the note within the list.
    const QRect room = hint->contentsRect();
    const QFontMetrics metrics(hint->font());
    for (const QString& line : hint->text().split(QLatin1Char('\n')))
        QVERIFY2(metrics.horizontalAdvance(line) <= room.width(),
                 qPrintable(QStringLiteral("\"%1\" is %2 px, the note has %3")
                                .arg(line)
                                .arg(metrics.horizontalAdvance(line))
                                .arg(room.width())));
    QVERIFY(metrics.boundingRect(room, Qt::AlignCenter, hint->text()).height() <= room.height());
    QVERIFY(form->ListBox1->geometry().contains(hint->geometry()));
    if (language == sorvanto::Language::English)
        QCOMPARE(hint->text(), QStringLiteral("Type to find · F1 shows all the keys\n"
                                              "Ctrl+Enter shows large · Shift+Enter says slowly"));
}

void ListHintTest::comesWithTheFirstFocusByKeyOrClickAndGoesAtAKey()
{
    // Not before the list has the focus.
    QVERIFY(!note()->isVisible());
    form->Button1->setFocus();
    QVERIFY(!note()->isVisible());
    // A click that brings the focus brings the note, and leaves it there, as further clicks do.
    window->clickRow(3);
    QVERIFY(note()->isVisible());
    window->clickRow(4);
    QVERIFY(note()->isVisible());
    // At its bottom edge, over the list and inside it.
    const QRect list = form->ListBox1->geometry();
    QVERIFY(note()->geometry().bottom() > list.bottom() - note()->height() * 2);
    // The first key takes it away, never to come back while the program runs.
    QTest::keyClick(form->ListBox1, Qt::Key_Down);
    QVERIFY(!note()->isVisible());
    form->Button1->setFocus();
    form->ListBox1->setFocus(Qt::TabFocusReason);
    QVERIFY(!note()->isVisible());

    // In a new run, the focus by Tab brings it too, and a click on the note takes it away.
    open();
    form->ListBox1->setFocus(Qt::TabFocusReason);
    QVERIFY(note()->isVisible());
    QTest::mouseClick(note(), Qt::LeftButton);
    QVERIFY(!note()->isVisible());
}

void ListHintTest::goesByItselfAfterAWhile()
{
    form->ListBox1->setFocus(Qt::TabFocusReason);
    QVERIFY(note()->isVisible());
    QTest::qWait(static_cast<int>(TListHint::kShownFor.count()) - 1000);
    QVERIFY(note()->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!note()->isVisible(), 2000);
    QVERIFY(note()->wasShown());
}

void ListHintTest::neverCoversTheSelectedRow()
{
    TListBox* list = form->ListBox1;
    list->setFocus(Qt::TabFocusReason);
    QVERIFY(note()->isVisible());
    // Every row in sight selected in turn, by the mouse and then scrolled on by the keys' way.
    const int rowsInSight = list->viewport()->height() / list->rowRect(0).height();
    QVERIFY(rowsInSight > 5);
    const auto covered = [&] {
        const QRect row = list->rowRect(list->ItemIndex());
        const QRect rowInParent(list->viewport()->mapTo(list->parentWidget(), row.topLeft()), row.size());
        return note()->geometry().intersects(rowInParent);
    };
    for (int row = 0; row < rowsInSight; ++row) {
        list->setItemIndex(row);
        QVERIFY2(!covered(), qPrintable(QString::number(row)));
    }
    list->setItemIndex(40);
    list->scrollToRow(40, QAbstractItemView::PositionAtBottom);
    QVERIFY(!covered());
    list->scrollToRow(40, QAbstractItemView::PositionAtTop);
    QVERIFY(!covered());
    QVERIFY(note()->isVisible());
}

int main(int argc, char** argv)
{
    return sorvanto::test::runGuiTest<ListHintTest>(argc, argv);
}

#include "ListHintTest.moc"
