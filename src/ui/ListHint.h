#pragma once

#include <QLabel>

class QAbstractScrollArea;

// A note at the bottom edge of a list, like a tooltip, telling what the list can do beyond selecting.
// It appears the first time the list gets the keyboard focus and goes at the first key or click in the
// list, or on it; it never comes back while the program runs. Until it appears the window looks as it
// always does.
class TListHint : public QLabel {
    Q_OBJECT
public:
    // A child of the list's parent, laid over the list; it watches the list from here on.
    explicit TListHint(QAbstractScrollArea* list);

    bool wasShown() const { return shown_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void appear();

    QAbstractScrollArea* list_;
    bool shown_ = false;
};
