#pragma once

#include <QObject>
#include <QString>

class QWidget;

// Draws a window's controls with a stored skin: a Qt style sheet whose rules select controls by the
// dynamic property skinned="true". While active, every control of the window carries that property,
// except a control whose "Tag" property equals DisableTag and everything inside it, which keep the
// platform's own look. The window frame is left to the window manager.
class TSkinData : public QObject {
    Q_OBJECT
public:
    explicit TSkinData(QWidget* form);

    static constexpr int DisableTag = 99;

    // Reads the style sheet from a resource or file; applies it at once when active.
    void setSkinFile(const QString& fileName);
    QString skin() const { return skin_; }

    bool Active() const { return active_; }
    void setActive(bool active);

    // Whether `control` is drawn with the skin right now.
    bool isSkinned(const QWidget* control) const;

private:
    void apply();

    QWidget* form_;
    QString skin_;
    bool active_ = false;
};
