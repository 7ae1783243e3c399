// The sheet of keys F1 opens, on the screen it opens on: a small 1024 x 600 screen at twice the size,
// where the whole sheet is taller than the screen, and a large one (tests/ui/CMakeLists.txt runs this
// program on each). In every language the sheet stays within the screen, its Close button in sight, and
// every key readable by scrolling; where the whole sheet fits it shows whole, with nothing to scroll.

#include "ui/KeySheet.h"
#include "ui/Unit1.h"

#include "core/Language.h"
#include "platform/ListBox.h"
#include "platform/Translations.h"
#include "support/GuiTestMain.h"
#include "support/WindowFixture.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <memory>

class KeySheetTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup();

    void fitsTheScreenAndEveryKeyCanBeRead_data();
    void fitsTheScreenAndEveryKeyCanBeRead();

private:
    std::unique_ptr<sorvanto::test::RecordedWindow> window;
};

void KeySheetTest::cleanup()
{
    window.reset();
    sorvanto::useLanguage(sorvanto::Language::English);
}

void KeySheetTest::fitsTheScreenAndEveryKeyCanBeRead_data()
{
    QTest::addColumn<sorvanto::Language>("language");
    QTest::addColumn<bool>("byButton"); // closed by its Close button, else by Esc
    QTest::newRow("English, Esc") << sorvanto::Language::English << false;
    QTest::newRow("Chinese, Close button") << sorvanto::Language::SimplifiedChinese << true;
}

void KeySheetTest::fitsTheScreenAndEveryKeyCanBeRead()
{
    QFETCH(sorvanto::Language, language);
    QFETCH(bool, byButton);
    sorvanto::useLanguage(language);
    window = std::make_unique<sorvanto::test::RecordedWindow>(); // made in that language
    TForm1* form = window->form();
    QVERIFY(window->activate());
    form->ListBox1->setFocus();
    QTest::keyClick(form->ListBox1, Qt::Key_F1);
    QPointer<TKeySheet> sheet = form->findChild<TKeySheet*>();
    QVERIFY(sheet);
    QVERIFY(QTest::qWaitForWindowExposed(sheet));

    const QRect screen = sheet->screen()->availableGeometry();
    const QString where = QStringLiteral("sheet %1,%2 %3x%4 on a screen of %5x%6")
                              .arg(sheet->frameGeometry().x())
                              .arg(sheet->frameGeometry().y())
                              .arg(sheet->frameGeometry().width())
                              .arg(sheet->frameGeometry().height())
                              .arg(screen.width())
                              .arg(screen.height());
    QVERIFY2(screen.contains(sheet->frameGeometry()), qPrintable(where));

    auto* close =
        sheet->findChild<QDialogButtonBox*>(QStringLiteral("SheetButtons"))->button(QDialogButtonBox::Close);
    QVERIFY(close && close->isVisible());
    QVERIFY2(sheet->rect().contains(QRect(close->mapTo(sheet, QPoint(0, 0)), close->size())),
             qPrintable(where));

    // Each key and what it does as wide as its text: nothing is cut at the side, scroll bar or not.
    auto* scroll = sheet->findChild<QScrollArea*>(QStringLiteral("KeyScroll"));
    QVERIFY(scroll);
    for (const QLabel* label : scroll->widget()->findChildren<QLabel*>()) {
        QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->text()));
        QVERIFY2(label->mapTo(scroll->viewport(), QPoint(label->width(), 0)).x() <=
                     scroll->viewport()->width(),
                 qPrintable(label->text()));
    }
    // Keys that do not all fit scroll, in a sheet as tall as the screen allows; keys that do, do not.
    const bool scrolls = scroll->verticalScrollBar()->maximum() > 0;
    QCOMPARE(scroll->verticalScrollBar()->isVisible(), scrolls);
    if (scrolls) {
        QVERIFY2(sheet->frameGeometry().height() >= screen.height() * 9 / 10, qPrintable(where));
        // By the keys too, from where the sheet opens with them: a page on, its last line, its first.
        QWidget* keys = QApplication::focusWidget();
        QVERIFY(keys && keys->window() == sheet);
        QScrollBar* bar = scroll->verticalScrollBar();
        QTest::keyClick(keys, Qt::Key_PageDown);
        QVERIFY(bar->value() > 0);
        QTest::keyClick(keys, Qt::Key_End);
        QCOMPARE(bar->value(), bar->maximum());
        QTest::keyClick(keys, Qt::Key_Home);
        QCOMPARE(bar->value(), 0);
    } else
        QCOMPARE(scroll->viewport()->height(), scroll->widget()->sizeHint().height());
    qInfo("%s, %s", qPrintable(where), scrolls ? "the keys scroll" : "all keys in sight");

    if (byButton)
        QTest::mouseClick(close, Qt::LeftButton);
    else
        QTest::keyClick(sheet, Qt::Key_Escape);
    QTRY_VERIFY(!sheet);
}

int main(int argc, char** argv)
{
    return sorvanto::test::runGuiTest<KeySheetTest>(argc, argv);
}

#include "KeySheetTest.moc"
