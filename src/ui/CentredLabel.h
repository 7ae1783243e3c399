#pragma once

#include <QLabel>

class QFont;

// A label for a phrase shown large. Each alternative of its text (the parts between "/") stands on a
// line of its own, wrapped at word boundaries where it is too wide, and every line is centred on its
// words alone: the punctuation that ends a line (！, ?, 。) hangs to the right of them. A full-width
// mark is a wide cell with little ink, and centring it with the words would push them off-centre.
class TCentredLabel : public QLabel {
    Q_OBJECT
public:
    explicit TCentredLabel(QWidget* parent = nullptr);

    // The room the text needs in `font` when its lines are wrapped at `width`: wide enough for each
    // line's words centred with its hanging punctuation inside, and tall enough for every line.
    QSize neededSize(const QFont& font, int width) const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
