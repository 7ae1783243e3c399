#include "ui/KeySheet.h"

#include "ui_KeySheet.h"

#include <algorithm>

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>

TKeySheet::TKeySheet(QWidget* parent)
    : TForm(parent)
    , ui_(std::make_unique<Ui::TKeySheet>())
{
    setObjectName(QStringLiteral("KeySheet"));
    ui_->setupUi(this);
    applyDescription();
    setAttribute(Qt::WA_DeleteOnClose);
    connect(ui_->SheetButtons, &QDialogButtonBox::rejected, this, &TKeySheet::close);
}

TKeySheet::~TKeySheet() = default;

TKeySheet* TKeySheet::showFor(QWidget* window)
{
    auto* sheet = window->findChild<TKeySheet*>(QString(), Qt::FindDirectChildrenOnly);
    if (!sheet)
        sheet = new TKeySheet(window);
    sheet->show();
    sheet->raise();
    sheet->activateWindow();
    return sheet;
}

void TKeySheet::keyPressEvent(QKeyEvent* event)
{
    QScrollBar* keys = ui_->KeyScroll->verticalScrollBar();
    if (event->modifiers() != Qt::NoModifier)
        TForm::keyPressEvent(event);
    else if (event->key() == Qt::Key_Escape)
        close();
    // The scroll area pages with Page Up/Down but leaves Home and End, which a reader of a list tries.
    else if (event->key() == Qt::Key_Home)
        keys->setValue(keys->minimum());
    else if (event->key() == Qt::Key_End)
        keys->setValue(keys->maximum());
    else
        TForm::keyPressEvent(event);
}

void TKeySheet::showEvent(QShowEvent* event)
{
    // Before the base class centres it, so it is centred at the size it shows.
    if (!event->spontaneous())
        fitScreen();
    TForm::showEvent(event);
}

void TKeySheet::fitScreen()
{
    const QScreen* target = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!target)
        return;
    // The whole sheet: the scroll area held at the size of all the keys, for the moment of asking.
    QScrollArea* scroll = ui_->KeyScroll;
    scroll->setMinimumSize(ui_->KeyContents->sizeHint());
    const QSize whole = sizeHint();
    scroll->setMinimumSize(0, 0);

    // The frame's size is known once a window manager has framed the sheet; until then a title bar's.
    QSize frame = frameGeometry().size() - size();
    if (frame.isEmpty() && !windowFlags().testFlag(Qt::FramelessWindowHint))
        frame = QSize(0, style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this));
    const QSize room = target->availableGeometry().size() - frame;

    QSize fitted = whole.boundedTo(room);
    if (fitted.height() < whole.height()) // the keys scroll, beside a scroll bar of their own
        fitted.setWidth(
            std::min(room.width(), whole.width() + scroll->verticalScrollBar()->sizeHint().width()));
    resize(fitted);
}

void TKeySheet::closeEvent(QCloseEvent* event)
{
    TForm::closeEvent(event);
    // The keys go back to the window it was opened from, also where no window manager hands them back.
    if (event->isAccepted() && parentWidget())
        parentWidget()->window()->activateWindow();
}
