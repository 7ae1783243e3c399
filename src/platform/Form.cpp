/*
 * Turns a window description's dynamic properties into window flags, a starting place and a font.
 * The font size takes effect through event() the moment its property is set; the rest waits for
 * applyDescription(), which has to run once the controls exist and before the window is shown.
 * Centring is only noted there and carried out by the first showEvent().
 */
#include "platform/Form.h"

#include "core/WindowPlacement.h"

#include <QDynamicPropertyChangeEvent>
#include <QFont>
#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>

TForm::TForm(QWidget* parent)
    : QWidget(parent)
{
}

void TForm::applyDescription()
{
    // setWindowFlags() hides a window that is already on screen, hence the need to come before
    // showing.
    const QString icons = property("BorderIcons").toString();
    if (property("BorderStyle").toString() == QLatin1String("bsNone")) {
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    } else if (!icons.isEmpty()) {
        // CustomizeWindowHint drops the default buttons, so only listed ones appear:
        // "biSystemMenu" alone gives a close button but neither minimize nor maximize.
        Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (icons.contains(QLatin1String("biSystemMenu")))
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (icons.contains(QLatin1String("biMinimize")))
            flags |= Qt::WindowMinimizeButtonHint;
        if (icons.contains(QLatin1String("biMaximize")))
            flags |= Qt::WindowMaximizeButtonHint;
        setWindowFlags(flags);
    }
    const QString position = property("Position").toString();
    centreOnFirstShow_ =
        position == QLatin1String("poScreenCenter") || position == QLatin1String("poDesktopCenter");

#if QT_CONFIG(accessibility)
    // A page's tab reads out as the page's accessible name, which is in the program's language, where
    // the tab's caption is the window's own text.
    for (QTabWidget* pages : findChildren<QTabWidget*>()) {
        for (int i = 0; i < pages->count(); ++i) {
            const QString name = pages->widget(i)->accessibleName();
            if (!name.isEmpty())
                pages->tabBar()->setAccessibleTabName(i, name);
        }
    }
#endif

    applyWindowFont();
}

void TForm::applyWindowFont()
{
    // An unset property reads as 0, which leaves the size alone.
    const int pixelSize = property("FontPixelSize").toInt();
    QFont windowFont = font();
    if (pixelSize > 0)
        windowFont.setPixelSize(pixelSize);
    // The description names a face, which this system may not have.
    const QString family = TApplication::installedFamily(windowFont.family());
    if (family != windowFont.family())
        windowFont.setFamilies({family});
    // Skipped when nothing changed, so the repeat call from applyDescription() causes no needless
    // font change.
    if (windowFont != font())
        setFont(windowFont);
}

bool TForm::event(QEvent* event)
{
    if (event->type() == QEvent::DynamicPropertyChange &&
        static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() == "FontPixelSize")
        applyWindowFont();
    return QWidget::event(event);
}

void TForm::showEvent(QShowEvent* event)
{
    // Spontaneous shows come from the window system, such as a restore from minimized; shown_
    // keeps a window that is hidden and shown again from being centred anew.
    if (!shown_ && !event->spontaneous()) {
        shown_ = true;
        if (centreOnFirstShow_) {
            const QScreen* target = screen() ? screen() : QGuiApplication::primaryScreen();
            if (target) {
                const QRect area = target->availableGeometry();
                const QRect frame = frameGeometry();
                const sorvanto::ScreenPoint at = sorvanto::placeWindow(
                    frame.width(), frame.height(), {area.x(), area.y(), area.width(), area.height()});
                move(at.x, at.y);
            }
        }
    }
    QWidget::showEvent(event);
}
