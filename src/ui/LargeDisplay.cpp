#include "ui/LargeDisplay.h"

#include "ui_LargeDisplay.h"

#include "core/GlossedWords.h"
#include "core/PhraseHalves.h"
#include "ui/CentredLabel.h"
#include "ui/InterlinearLabel.h"
#include "ui/KeySheet.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QStyle>
#include <QWheelEvent>

namespace {

// The largest size, up to `most`, for which `fits` holds; it holds for every size below one that fits.
template <typename Fits> int largestFitting(int most, Fits fits)
{
    int fitting = 1;
    int tooLarge = most + 1;
    while (tooLarge - fitting > 1) {
        const int size = (fitting + tooLarge) / 2;
        if (fits(size))
            fitting = size;
        else
            tooLarge = size;
    }
    return fitting;
}

QFont withPixelSize(QFont font, int size)
{
    font.setPixelSize(size);
    return font;
}

// The Chinese's size against the Korean's: below it and apart, it never reads first.
constexpr double kChineseScale = 0.5;
// Between the bar of commands and the screen's edges.
constexpr int kBarEdge = 16;
// The room between the gloss and the Chinese, against the Korean's size.
constexpr double kChineseGap = 0.6;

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
    // The right click's menu shows each entry's key, which the display itself takes (keyPressEvent),
    // Enter named as the list's menu names it.
    ui_->ActionCopy->setShortcut(QKeySequence::Copy);
    ui_->ActionSaySlowly->setShortcut(Qt::SHIFT | Qt::Key_Enter);
    ui_->ActionClose->setShortcut(Qt::Key_Escape);
    connect(ui_->ActionCopy, &QAction::triggered, this, &TLargeDisplay::Copy);
    connect(ui_->ActionCopyKorean, &QAction::triggered, this, &TLargeDisplay::CopyKorean);
    connect(ui_->ActionSaySlowly, &QAction::triggered, this, &TLargeDisplay::SaySlowly);
    connect(ui_->ActionClose, &QAction::triggered, this, &TLargeDisplay::close);
    commandMenu_ = new QMenu(this);
    commandMenu_->setObjectName(QStringLiteral("DisplayMenu"));
    commandMenu_->addActions({ui_->ActionCopy, ui_->ActionCopyKorean, ui_->ActionSaySlowly});
    commandMenu_->addSeparator();
    commandMenu_->addAction(ui_->ActionClose);
}

TLargeDisplay::~TLargeDisplay() = default;

void TLargeDisplay::showPhrase(const sorvanto::PhraseHalves& halves)
{
    QList<TInterlinearLabel::Line> gloss;
    for (const auto& words : sorvanto::glossKorean(halves.korean)) {
        TInterlinearLabel::Line& line = gloss.emplace_back();
        for (const sorvanto::GlossedWord& word : words)
            line.append({QString::fromStdString(word.korean), QString::fromStdString(word.romanization)});
    }
    ui_->GlossLabel->setLines(gloss);
    ui_->ChineseLabel->setText(QString::fromStdString(halves.chinese));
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
    // The block of the gloss and the Chinese below it is centred on the screen, between bands as high
    // as the bar of commands at the bottom, and takes the largest Korean for which all of it fits.
    const QSize bar = ui_->CommandBar->sizeHint();
    const int band = bar.height() + 2 * kBarEdge;
    const QMargins margins = ui_->LargeLayout->contentsMargins();
    ui_->LargeLayout->setContentsMargins(margins.left(), band, margins.right(), band);
    ui_->CommandBar->setGeometry(kBarEdge, height() - kBarEdge - bar.height(), width() - 2 * kBarEdge,
                                 bar.height());
    const int roomWidth = width() - margins.left() - margins.right();
    const int roomHeight = height() - 2 * band;
    TInterlinearLabel* gloss = ui_->GlossLabel;
    TCentredLabel* chinese = ui_->ChineseLabel;
    const auto chineseFont = [&](int korean) {
        return withPixelSize(chinese->font(), qMax(1, qRound(korean * kChineseScale)));
    };
    const int korean = largestFitting(qMax(1, roomHeight), [&](int size) {
        const QSize glossNeeds = gloss->neededSize(withPixelSize(gloss->font(), size), roomWidth);
        const QSize chineseNeeds = chinese->neededSize(chineseFont(size), roomWidth);
        return glossNeeds.width() <= roomWidth && chineseNeeds.width() <= roomWidth &&
               glossNeeds.height() + qRound(size * kChineseGap) + chineseNeeds.height() <= roomHeight;
    });
    gloss->setFont(withPixelSize(gloss->font(), korean));
    chinese->setFont(chineseFont(korean));
    gloss->setFixedHeight(gloss->neededSize(gloss->font(), roomWidth).height());
    // The Chinese stands at the bottom of its label, the gap above it.
    chinese->setFixedHeight(chinese->neededSize(chinese->font(), roomWidth).height() +
                            qRound(korean * kChineseGap));
}

void TLargeDisplay::setTopicMenu(QMenu* menu)
{
    menu->setParent(this, menu->windowFlags());
    topicMenu_ = menu;
}

// The keys with Ctrl that the list knows too: copy, the topics' menu and the topic before or after.
bool TLargeDisplay::takeControlKey(const QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        emit Copy();
        return true;
    }
    if (event->modifiers() != Qt::ControlModifier)
        return false;
    switch (event->key()) {
    case Qt::Key_T:
        if (topicMenu_) {
            const QSize size = topicMenu_->sizeHint();
            topicMenu_->popup(mapToGlobal(rect().center()) - QPoint(size.width() / 2, size.height() / 2));
        }
        return true;
    case Qt::Key_PageUp:
        emit StepTopic(-1);
        return true;
    case Qt::Key_PageDown:
        emit StepTopic(1);
        return true;
    default:
        return false;
    }
}

void TLargeDisplay::keyPressEvent(QKeyEvent* event)
{
    if (takeControlKey(event))
        return;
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
    case Qt::Key_F1:
        TKeySheet::showFor(this); // over the display, which keeps every other window from the keys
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
    // A left click closes it; the right one opens its menu (contextMenuEvent).
    event->accept();
    if (event->button() == Qt::LeftButton)
        close();
}

void TLargeDisplay::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
    const QPoint at =
        event->reason() == QContextMenuEvent::Mouse ? event->globalPos() : mapToGlobal(rect().center());
    commandMenu_->popup(at);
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
