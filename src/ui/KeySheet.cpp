#include "ui/KeySheet.h"

#include "ui_KeySheet.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QKeyEvent>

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
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        close();
    else
        TForm::keyPressEvent(event);
}

void TKeySheet::closeEvent(QCloseEvent* event)
{
    TForm::closeEvent(event);
    // The keys go back to the window it was opened from, also where no window manager hands them back.
    if (event->isAccepted() && parentWidget())
        parentWidget()->window()->activateWindow();
}
