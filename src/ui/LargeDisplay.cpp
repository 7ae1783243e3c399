#include "ui/LargeDisplay.h"

#include "ui_LargeDisplay.h"

#include "ui/CentredLabel.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QStyle>
#include <QWheelEvent>

namespace {

// The largest pixel size, up to `most`, in which the label's lines fit into it without spilling over.
int largestFit(const TCentredLabel* label, int most)
{
    const QRect room = label->contentsRect();
    QFont font = label->font();
    int fits = 1;
    int tooLarge = most + 1;
    while (tooLarge - fits > 1) {
        const int size = (fits + tooLarge) / 2;
        font.setPixelSize(size);
        const QSize needed = label->neededSize(font, room.width());
        if (needed.width() <= room.width() && needed.height() <= room.height())
            fits = size;
        else
            tooLarge = size;
    }
    return fits;
}

void setPixelSize(QLabel* label, int size)
{
    QFont font = label->font();
    font.setPixelSize(size);
    label->setFont(font);
}

} // namespace

TLargeDisplay::TLargeDisplay(QWidget* parent)
    : TForm(parent)
    , ui_(std::make_unique<Ui::TLargeDisplay>())
{
    ui_->setupUi(this);
    applyDescription();
    setAttribute(Qt::WA_StyledBackground);
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    const QIcon speaker = style()->standardIcon(QStyle::SP_MediaVolume);
    ui_->SayButton->setIcon(speaker);
    ui_->SlowButton->setIcon(speaker);
    connect(ui_->SayButton, &QToolButton::clicked, this, &TLargeDisplay::Say);
    connect(ui_->SlowButton, &QToolButton::clicked, this, &TLargeDisplay::SaySlowly);
}

TLargeDisplay::~TLargeDisplay() = default;

void TLargeDisplay::showPhrase(const QString& chinese, const QString& korean, const QString& romanization)
{
    ui_->KoreanLabel->setText(korean);
    ui_->RomanizationLabel->setText(romanization);
    ui_->ChineseLabel->setText(chinese);
    // An item's alternatives stand on lines of their own; the romanization and the Chinese get room for
    // each of theirs, so that a second alternative does not halve the size of the first.
    const auto lines = [](const QString& text) { return static_cast<int>(text.count(QLatin1Char('/'))) + 1; };
    ui_->LargeLayout->setStretch(1, lines(romanization));
    ui_->LargeLayout->setStretch(2, lines(chinese));
    if (!isVisible())
        placeOnScreen();
    fitText();
    update();
}

void TLargeDisplay::placeOnScreen()
{
    // Opened on the screen that holds the window it was asked from. A window not yet shown takes its
    // screen from where it stands, the top left of the desktop at first, so it is put on that screen
    // before it is shown, to be centred there (Position in LargeDisplay.ui).
    QScreen* target = parentWidget() ? parentWidget()->window()->screen() : QGuiApplication::primaryScreen();
    if (target) {
        setScreen(target);
        move(target->availableGeometry().topLeft());
        const double share = property("ScreenShare").toDouble();
        if (share > 0)
            resize(target->availableGeometry().size() * share);
    }
}

void TLargeDisplay::fitText()
{
    // The layout gives the Korean most of the height and the romanization and the Chinese a share each
    // below it; neither is ever more than half the Korean's size, so the Korean always reads first.
    const int korean = largestFit(ui_->KoreanLabel, ui_->KoreanLabel->contentsRect().height());
    setPixelSize(ui_->KoreanLabel, korean);
    for (TCentredLabel* below : {ui_->RomanizationLabel, ui_->ChineseLabel})
        setPixelSize(below, largestFit(below, korean / 2));
}

void TLargeDisplay::keyPressEvent(QKeyEvent* event)
{
    const bool slowly = event->modifiers() & Qt::ShiftModifier;
    switch (event->key()) {
    case Qt::Key_Escape:
        close();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (slowly)
            emit SaySlowly();
        else
            emit Say();
        break;
    case Qt::Key_Space:
        emit Say();
        break;
    case Qt::Key_Up:
        emit Step(-1);
        break;
    case Qt::Key_Down:
        emit Step(1);
        break;
    default:
        TForm::keyPressEvent(event);
    }
}

void TLargeDisplay::wheelEvent(QWheelEvent* event)
{
    // A wheel turns in steps of 15 degrees (120 eighths); a touchpad in many small ones that add up.
    constexpr int kWheelStep = 120;
    wheelTurned_ += event->angleDelta().y();
    event->accept();
    while (wheelTurned_ >= kWheelStep) {
        wheelTurned_ -= kWheelStep;
        emit Step(-1);
    }
    while (wheelTurned_ <= -kWheelStep) {
        wheelTurned_ += kWheelStep;
        emit Step(1);
    }
}

void TLargeDisplay::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    close();
}

void TLargeDisplay::closeEvent(QCloseEvent* event)
{
    TForm::closeEvent(event);
    // The keys go back to the window it was opened from, also where no window manager hands them back.
    if (event->isAccepted() && parentWidget())
        parentWidget()->window()->activateWindow();
}

void TLargeDisplay::resizeEvent(QResizeEvent* event)
{
    TForm::resizeEvent(event);
    fitText();
}
