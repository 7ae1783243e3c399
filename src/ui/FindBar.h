#pragma once

#include <QString>
#include <QWidget>

#include <memory>

namespace sorvanto {
class FindResults;
}

namespace Ui {
class TFindBar;
}

// The find bar over the bottom of the list page: the text to find, how many items it matches and a
// close button (FindBar.ui). It only tells what the user asks for; the window does the finding and
// hands back what it found (showMatches).
//
// In its text, Enter, F3 or Down asks for the next match, Shift+F3 or Up for the previous one,
// Ctrl+Enter to show the selected match large and Shift+Enter to say it slowly; Esc closes the bar.
class TFindBar : public QWidget {
    Q_OBJECT
public:
    explicit TFindBar(QWidget* parent = nullptr);
    ~TFindBar() override;

    QString text() const;

    // Shows the bar with the focus in its text. `typed` replaces the text; without it the text stays
    // and is selected, to be typed over.
    void open(const QString& typed = QString());

    // How many items the text matches ("6 matches") while the selected row is none of them; once it
    // is one, which of them it is: "n / m". With no match the bar says so; with no text it says
    // nothing. Matches that are only close to the text, not exact, are called so, and so are related
    // items ("3 related", "4 / 5 related").
    void showMatches(const sorvanto::FindResults& results, int selected);

signals:
    void Change();
    void Next();
    void Previous();
    void ShowLarge();
    void SaySlowly();
    void Closed(); // by Esc or the close button

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void dismiss();
    void keepCountWidth();
    static QString countText(int exact, int close);
    static QString ordinalText(int ordinal, int count, bool close, bool related);

    std::unique_ptr<Ui::TFindBar> ui_;
};
