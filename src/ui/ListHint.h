#pragma once

#include <QLabel>
#include <QTimer>

#include <chrono>

class QAbstractItemView;

// A note at the edge of a list, like a tooltip, telling what the list can do beyond selecting, and that
// F1 tells all the keys. It appears the first time the list gets the keyboard focus, by a key or a
// click, and stays until the first key in the list (or on it), a click on the note itself, or
// kShownFor, whichever comes first; it never comes back while the program runs. It stands at the
// list's bottom edge, or at its top while the selected row is where it would cover it. Until it
// appears the window looks as it always does.
class TListHint : public QLabel {
    Q_OBJECT
public:
    // Long enough to read both lines twice, short enough not to stand in the way.
    static constexpr std::chrono::milliseconds kShownFor{6000};

    // A child of the list's parent, laid over the list; it watches the list from here on.
    explicit TListHint(QAbstractItemView* list);

    bool wasShown() const { return shown_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void appear();
    void place();

    QAbstractItemView* list_;
    QTimer timeout_;
    bool shown_ = false;
};
