#pragma once

#include "platform/Form.h"

#include "core/FindResults.h"
#include "core/Topics.h"

#include <QString>

#include <memory>
#include <string>
#include <vector>

class QAction;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QWidget;
class TFindBar;
class TLargeDisplay;
class TListHint;
class TTopicMenu;
class TLabel;
class TListBox;
class TMediaPlayer;
class TSkinData;
class PhraseListModel;

namespace Ui {
class TForm1;
}

namespace sorvanto {
class PhraseBook;
class Player;
} // namespace sorvanto

// The product code the maker's web site knows this program by; empty until the main window is created.
extern QString ProductCode;

// The program's one window: the phrase list, the About page, the web links and Exit.
class TForm1 : public TForm {
    Q_OBJECT
public:
    // `player` plays the recordings; MediaPlayer1 owns it.
    explicit TForm1(std::unique_ptr<sorvanto::Player> player, QWidget* parent = nullptr);
    ~TForm1() override;

    QStatusBar* StatusBar1;
    QPushButton* Button1;
    QLineEdit* Edit_SoftVer;
    QPushButton* Button2;
    QTabWidget* PageControl1;
    QWidget* TabSheet1;
    TListBox* ListBox1;
    TSkinData* SkinData1;
    TMediaPlayer* MediaPlayer1;
    QWidget* TabSheet2;
    TLabel* Label1;
    TLabel* Label2;

    void FormCreate(QObject* sender);
    void Button1Click(QObject* sender);
    void Button2Click(QObject* sender);
    void ListBox1Click(QObject* sender);
    void Label2Click(QObject* sender);

    // Beyond selecting: the list's popup menu and keys, and the find bar. Each acts on the selected
    // item and does nothing while there is none.
    void MenuPlayClick(QObject* sender);        // Enter, Space: plays it again
    void MenuPlaySlowClick(QObject* sender);    // Shift+Enter: plays it slowly, at the same pitch
    void MenuShowLargeClick(QObject* sender);   // Ctrl+Enter
    void MenuCopyRowClick(QObject* sender);     // Ctrl+C: the row as the list shows it
    void MenuCopyChineseClick(QObject* sender); // a half as the large display shows it
    void MenuCopyKoreanClick(QObject* sender);
    void MenuCopyRomanizationClick(QObject* sender);  // of the Korean as the large display shows it
    void ActionFindExecute(QObject* sender);          // Ctrl+F
    void ActionTopicsExecute(QObject* sender);        // Ctrl+T: the topics' menu, by the selected row
    void ActionNextTopicExecute(QObject* sender);     // Ctrl+Page Down
    void ActionPreviousTopicExecute(QObject* sender); // Ctrl+Page Up
    void ListBox1KeyPress(const QString& text);
    void FindBar1Change(QObject* sender);
    void FindBar1Next(QObject* sender);
    void FindBar1Previous(QObject* sender);
    void FindBar1ShowLarge(QObject* sender); // Ctrl+Enter: the selected match, or the next one
    void FindBar1SaySlowly(QObject* sender); // Shift+Enter
    void FindBar1Closed(QObject* sender);

private:
    void openSelectedRecording();
    const sorvanto::PhraseBook& book() const;
    void copyToClipboard(const std::string& text);
    void goToMatch(int row);
    void showFindCount();
    void selectionChanged();

    void showFindBar(const QString& typed);
    void goToTopic(int row);
    void stepSelection(int by);

    std::unique_ptr<Ui::TForm1> ui_;
    TFindBar* FindBar1;
    PhraseListModel* phrases_;           // ListBox1's, which owns it
    std::vector<QAction*> itemCommands_; // the popup menu's entries
    sorvanto::FindResults findResults_;  // of the find bar's text
    TTopicMenu* TopicMenu1;              // MenuTopics', which the window owns
    TListHint* ListHint1;                // TabSheet1's
};

extern TForm1* Form1;
