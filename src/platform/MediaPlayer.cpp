#include "platform/MediaPlayer.h"

#include "files/FileName.h"
#include "files/MediaFailure.h"
#include "platform/Application.h"
#include "platform/MediaError.h"

#include <QApplication>
#include <QIcon>
#include <QIconEngine>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QToolButton>

#include <exception>
#include <memory>

using sorvanto::EMCIDeviceError;

namespace {

struct ButtonFace {
    const char* name;
    QStyle::StandardPixmap icon;
    const char* toolTip; // also the button's accessible name; English, translated when shown
};

constexpr std::array<ButtonFace, TMediaPlayer::ButtonCount> kButtons{{
    {"Play", QStyle::SP_MediaPlay, QT_TRANSLATE_NOOP("TMediaPlayer", "Play")},
    {"Pause", QStyle::SP_MediaPause, QT_TRANSLATE_NOOP("TMediaPlayer", "Pause")},
    {"Stop", QStyle::SP_MediaStop, QT_TRANSLATE_NOOP("TMediaPlayer", "Stop")},
    //: Goes to the end of the recording.
    {"Next", QStyle::SP_MediaSkipForward, QT_TRANSLATE_NOOP("TMediaPlayer", "Next")},
    //: Goes back to the start of the recording.
    {"Prev", QStyle::SP_MediaSkipBackward, QT_TRANSLATE_NOOP("TMediaPlayer", "Previous")},
    //: Goes a tenth of a second forward.
    {"Step", QStyle::SP_MediaSeekForward, QT_TRANSLATE_NOOP("TMediaPlayer", "Step")},
    //: Goes a tenth of a second back.
    {"Back", QStyle::SP_MediaSeekBackward, QT_TRANSLATE_NOOP("TMediaPlayer", "Back")},
    {"Record", QStyle::SP_DialogYesButton, QT_TRANSLATE_NOOP("TMediaPlayer", "Record")},
    {"Eject", QStyle::SP_ArrowUp, QT_TRANSLATE_NOOP("TMediaPlayer", "Eject")},
}};

// A style's standard icon, looked up when it is first drawn or measured. Looking up the bar's nine
// icons searches the icon theme on disk, a noticeable part of the window's start-up (bench/README.md),
// and the program's window keeps its player out of sight, where they are never drawn.
class LazyStandardIcon : public QIconEngine {
public:
    explicit LazyStandardIcon(QStyle::StandardPixmap which)
        : which_(which)
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return icon().pixmap(size / scale, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    // Never asked of the theme: every style draws these nine.
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("LazyStandardIcon"); }
    QIconEngine* clone() const override { return new LazyStandardIcon(*this); }

private:
    const QIcon& icon()
    {
        // The application style, as the buttons had when they were made: the form's skin changes
        // colours and frames, not these icons.
        if (!resolved_) {
            icon_ = QApplication::style()->standardIcon(which_);
            resolved_ = true;
        }
        return icon_;
    }

    QStyle::StandardPixmap which_;
    QIcon icon_;
    bool resolved_ = false;
};

} // namespace

TMediaPlayer::TMediaPlayer(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    for (int i = 0; i < ButtonCount; ++i) {
        auto* button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(kButtons[i].name));
        button->setIcon(QIcon(new LazyStandardIcon(kButtons[i].icon)));
        button->setToolTip(tr(kButtons[i].toolTip));
        button->setAccessibleName(tr(kButtons[i].toolTip));
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRaise(false);
        connect(button, &QToolButton::clicked, this, [this, i] { Application->Dispatch([&] { press(i); }); });
        buttons_[i] = button;
    }
}

// The player closes its recording as it goes.
TMediaPlayer::~TMediaPlayer() = default;

void TMediaPlayer::setPlayer(std::unique_ptr<sorvanto::Player> player)
{
    player_ = std::move(player);
    // A long recording is decoded after Open returned: what goes wrong then is shown as Open shows it.
    connect(player_.get(), &sorvanto::Player::openFailed, this, [](std::exception_ptr error) {
        Application->Dispatch([&] {
            try {
                std::rethrow_exception(error);
            } catch (const sorvanto::MediaFailureError& e) {
                throw EMCIDeviceError(e.failure());
            }
        });
    });
    connect(player_.get(), &sorvanto::Player::startFailed, this, [this] {
        if (toldNoSound_)
            return;
        toldNoSound_ = true;
        Application->Dispatch([] { throw EMCIDeviceError(sorvanto::describeNoSoundOutput()); });
    });
}

void TMediaPlayer::Open()
{
    if (!player_)
        throw EMCIDeviceError("No MCI device open");
    try {
        player_->open(systemFileName(fileName_));
    } catch (const sorvanto::MediaFailureError& e) {
        throw EMCIDeviceError(e.failure()); // worded here, in the user's language
    }
}

void TMediaPlayer::Close()
{
    if (player_)
        player_->close();
}

void TMediaPlayer::requireOpen() const
{
    if (!isOpen())
        throw EMCIDeviceError("No MCI device open");
}

std::size_t TMediaPlayer::tenthOfASecond() const
{
    return static_cast<std::size_t>(player_->clip()->sampleRate / 10);
}

void TMediaPlayer::Play()
{
    requireOpen();
    player_->play();
}

void TMediaPlayer::Pause()
{
    requireOpen();
    player_->pause();
}

void TMediaPlayer::Stop()
{
    requireOpen();
    player_->stop();
}

void TMediaPlayer::Next()
{
    requireOpen();
    if (!player_->clip())
        return; // not ready yet
    player_->seek(player_->clip()->frames());
}

void TMediaPlayer::Previous()
{
    requireOpen();
    player_->seek(0);
}

void TMediaPlayer::Step()
{
    requireOpen();
    if (!player_->clip())
        return; // not ready yet
    player_->seek(position() + tenthOfASecond());
}

void TMediaPlayer::Back()
{
    requireOpen();
    if (!player_->clip())
        return; // not ready yet
    const std::size_t at = position();
    player_->seek(at > tenthOfASecond() ? at - tenthOfASecond() : 0);
}

void TMediaPlayer::press(int button)
{
    focusedButton_ = button;
    update();
    switch (button) {
    case btPlay:
        Play();
        break;
    case btPause:
        Pause();
        break;
    case btStop:
        Stop();
        break;
    case btNext:
        Next();
        break;
    case btPrev:
        Previous();
        break;
    case btStep:
        Step();
        break;
    case btBack:
        Back();
        break;
    case btRecord:
        requireOpen();
        throw EMCIDeviceError(tr("This player cannot record").toStdString());
    case btEject:
        requireOpen();
        throw EMCIDeviceError(tr("This player has nothing to eject").toStdString());
    default:
        break;
    }
}

void TMediaPlayer::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Space:
        if (!event->isAutoRepeat())
            Application->Dispatch([this] { press(focusedButton_); });
        return;
    case Qt::Key_Left:
        focusedButton_ = (focusedButton_ + ButtonCount - 1) % ButtonCount;
        update();
        return;
    case Qt::Key_Right:
        focusedButton_ = (focusedButton_ + 1) % ButtonCount;
        update();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void TMediaPlayer::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = buttons_[focusedButton_]->geometry().adjusted(-1, -1, 1, 1);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}

void TMediaPlayer::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The buttons share the bar's width evenly, leaving a pixel around each for the focus frame.
    for (int i = 0; i < ButtonCount; ++i) {
        const int left = width() * i / ButtonCount;
        const int right = width() * (i + 1) / ButtonCount;
        buttons_[i]->setGeometry(left + 1, 1, right - left - 2, height() - 2);
    }
}

void TMediaPlayer::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
}

void TMediaPlayer::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}
