#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

class QFont;

// The Korean of a phrase shown large as an interlinear gloss: each written word with its romanization
// directly beneath it, centred under it, so a reader who cannot read Hangul reads along word by word.
// Each alternative starts a line of its own; a line too wide breaks between words, for the Korean and
// its romanization alike. Every line is centred on its words: the punctuation that ends a word (！, ?)
// hangs to the right of it, as a full-width mark is a wide cell with little ink.
//
// The Korean is drawn in the widget's font, the romanization in a share of its size
// (kRomanizationScale) in romanizationColor.
class TInterlinearLabel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor romanizationColor READ romanizationColor WRITE setRomanizationColor)
public:
    struct Word {
        QString korean;
        QString romanization;
    };
    using Line = QList<Word>;

    static constexpr double kRomanizationScale = 0.55;

    explicit TInterlinearLabel(QWidget* parent = nullptr);

    void setLines(const QList<Line>& lines);
    const QList<Line>& lines() const { return lines_; }

    // The room the gloss needs with its Korean in `font`, its lines broken to fit `width`.
    QSize neededSize(const QFont& font, int width) const;

    QColor romanizationColor() const { return romanizationColor_; }
    void setRomanizationColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<Line> lines_;
    QColor romanizationColor_;
};
