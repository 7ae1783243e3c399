#include "ui/Unit1.h"

// uic names setupUi's parameter after the form, which shadows the program-wide Form1.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
#include "ui_Unit1.h"
#pragma GCC diagnostic pop

#include "audio/Player.h"
#include "core/Caption.h"
#include "core/Identity.h"
#include "core/PhraseBook.h"
#include "core/PhraseHalves.h"
#include "core/PhraseSearch.h"
#include "core/ProductSite.h"
#include "core/SoundPath.h"
#include "core/Topics.h"
#include "core/WebAddress.h"
#include "files/FileName.h"
#include "platform/Application.h"
#include "platform/MediaPlayer.h"
#include "platform/Shell.h"
#include "platform/SkinData.h"
#include "ui/FindBar.h"
#include "ui/KeySheet.h"
#include "ui/LargeDisplay.h"
#include "ui/ListHint.h"
#include "ui/MatchMarkDelegate.h"
#include "ui/PhraseListModel.h"
#include "ui/TopicMenu.h"

#include <QAbstractButton>
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>
#include <QSignalBlocker>
#include <QTimer>

#include <chrono>

QString ProductCode;
TForm1* Form1 = nullptr;

namespace {

QString fromView(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Slow replay: slow enough to follow each syllable, still fast enough to sound like speech.
constexpr double kSlowSpeed = 0.7;
constexpr std::chrono::milliseconds kPrepareSearchAfter{500}; // start-up has drawn the window by then

} // namespace

TForm1::TForm1(std::unique_ptr<sorvanto::Player> player, QWidget* parent)
    : TForm(parent)
    , ui_(std::make_unique<Ui::TForm1>())
{
    ui_->setupUi(this);
    applyDescription();

    StatusBar1 = ui_->StatusBar1;
    Button1 = ui_->Button1;
    Edit_SoftVer = ui_->Edit_SoftVer;
    Button2 = ui_->Button2;
    PageControl1 = ui_->PageControl1;
    TabSheet1 = ui_->TabSheet1;
    ListBox1 = ui_->ListBox1;
    phrases_ = new PhraseListModel(sorvanto::PhraseBook::shipped(), ListBox1);
    ListBox1->setModel(phrases_);
    ListBox1->setItemDelegate(new MatchMarkDelegate(ListBox1));
    ListHint1 = new TListHint(ListBox1); // before the skin, which draws it
    MediaPlayer1 = ui_->MediaPlayer1;
    MediaPlayer1->setPlayer(std::move(player));
    TabSheet2 = ui_->TabSheet2;
    Label1 = ui_->Label1;
    Label2 = ui_->Label2;

    SkinData1 = new TSkinData(this);
    SkinData1->setSkinFile(QStringLiteral(":/skin.qss"));
    SkinData1->setActive(true);

    bindEvent(Button1, &QAbstractButton::clicked, &TForm1::Button1Click);
    bindEvent(Button2, &QAbstractButton::clicked, &TForm1::Button2Click);
    bindEvent(Label2, &TLabel::Click, &TForm1::Label2Click);
    bindEvent(ListBox1, &TListBox::Click, &TForm1::ListBox1Click);

    // The list's popup menu and its keys. The first key of each is the one the menu shows; Enter is
    // both the main keyboard's and the keypad's.
    FindBar1 = ui_->FindBar1;
    ui_->MenuPlay->setShortcuts({Qt::Key_Enter, Qt::Key_Return, Qt::Key_Space});
    ui_->MenuPlaySlow->setShortcuts({Qt::SHIFT | Qt::Key_Enter, Qt::SHIFT | Qt::Key_Return});
    ui_->MenuShowLarge->setShortcuts({Qt::CTRL | Qt::Key_Enter, Qt::CTRL | Qt::Key_Return});
    ui_->MenuCopyRow->setShortcuts(QKeySequence::Copy);
    ui_->ActionFind->setShortcuts(QKeySequence::Find);
    ui_->ActionTopics->setShortcut(Qt::CTRL | Qt::Key_T);
    ui_->ActionNextTopic->setShortcut(Qt::CTRL | Qt::Key_PageDown);
    ui_->ActionPreviousTopic->setShortcut(Qt::CTRL | Qt::Key_PageUp);
    ui_->ActionKeys->setShortcuts(QKeySequence::HelpContents);
    connect(ui_->ActionKeys, &QAction::triggered, this, [this] { TKeySheet::showFor(this); });
    for (QAction* before : {ui_->MenuCopyRow, ui_->MenuTopics, ui_->ActionKeys}) {
        auto* separator = new QAction(this);
        separator->setSeparator(true);
        ListBox1->insertAction(before, separator);
    }
    TopicMenu1 = new TTopicMenu(sorvanto::shippedTopics(book()), ListBox1, this);
    connect(TopicMenu1, &TTopicMenu::TopicChosen, this, &TForm1::goToTopic);
    ui_->MenuTopics->setMenu(TopicMenu1);
    // A submenu's entry has no key of its own; it names the one that opens the same menu.
    ui_->MenuTopics->setText(ui_->MenuTopics->text() + QLatin1Char('\t') +
                             ui_->ActionTopics->shortcut().toString(QKeySequence::NativeText));
    itemCommands_ = {ui_->MenuPlay,        ui_->MenuPlaySlow,   ui_->MenuShowLarge,       ui_->MenuCopyRow,
                     ui_->MenuCopyChinese, ui_->MenuCopyKorean, ui_->MenuCopyRomanization};
    bindEvent(ui_->MenuPlay, &QAction::triggered, &TForm1::MenuPlayClick);
    bindEvent(ui_->MenuPlaySlow, &QAction::triggered, &TForm1::MenuPlaySlowClick);
    bindEvent(ui_->MenuShowLarge, &QAction::triggered, &TForm1::MenuShowLargeClick);
    bindEvent(ui_->MenuCopyRow, &QAction::triggered, &TForm1::MenuCopyRowClick);
    bindEvent(ui_->MenuCopyChinese, &QAction::triggered, &TForm1::MenuCopyChineseClick);
    bindEvent(ui_->MenuCopyKorean, &QAction::triggered, &TForm1::MenuCopyKoreanClick);
    bindEvent(ui_->MenuCopyRomanization, &QAction::triggered, &TForm1::MenuCopyRomanizationClick);
    bindEvent(ui_->ActionFind, &QAction::triggered, &TForm1::ActionFindExecute);
    bindEvent(ui_->ActionTopics, &QAction::triggered, &TForm1::ActionTopicsExecute);
    bindEvent(ui_->ActionNextTopic, &QAction::triggered, &TForm1::ActionNextTopicExecute);
    bindEvent(ui_->ActionPreviousTopic, &QAction::triggered, &TForm1::ActionPreviousTopicExecute);
    bindEvent(FindBar1, &TFindBar::Change, &TForm1::FindBar1Change);
    bindEvent(FindBar1, &TFindBar::Next, &TForm1::FindBar1Next);
    bindEvent(FindBar1, &TFindBar::Previous, &TForm1::FindBar1Previous);
    bindEvent(FindBar1, &TFindBar::ShowLarge, &TForm1::FindBar1ShowLarge);
    bindEvent(FindBar1, &TFindBar::SaySlowly, &TForm1::FindBar1SaySlowly);
    bindEvent(FindBar1, &TFindBar::Closed, &TForm1::FindBar1Closed);
    connect(ListBox1, &TListBox::KeyPress, this, &TForm1::ListBox1KeyPress);
    // Worked out for the row the pointer rests on, never for the whole list at start-up.
    ListBox1->setRowNote([this](int row) { return QString::fromStdString(book().romanization(row)); });
    connect(ListBox1, &TListBox::ItemIndexChanged, this, &TForm1::selectionChanged);
    selectionChanged();
    // The search is made aside once the window is up, so the first key typed into it does not wait.
    // So is the sound output: the first selection then finds it connected, and is heard at once.
    QTimer::singleShot(kPrepareSearchAfter, this, [this] {
        findResults_.prepare();
        MediaPlayer1->player().prepareOutput();
    });
    FormCreate(this);
}

TForm1::~TForm1() = default;

void TForm1::FormCreate(QObject*)
{
    ProductCode = fromView(sorvanto::kProductCode);
    const std::string version = Edit_SoftVer->text().toStdString();
    setWindowTitle(QString::fromStdString(sorvanto::windowCaption(sorvanto::kProductTitle, version)));
}

void TForm1::Button1Click(QObject*)
{
    close();
}

void TForm1::Button2Click(QObject*)
{
    const std::string version = Edit_SoftVer->text().toStdString();
    ShellOpen(QString::fromStdString(
        sorvanto::updateAddress(sorvanto::kProductSite, ProductCode.toStdString(), version)));
}

void TForm1::Label2Click(QObject*)
{
    const std::string version = Edit_SoftVer->text().toStdString();
    ShellOpen(QString::fromStdString(
        sorvanto::moreSoftwareAddress(sorvanto::kProductSite, ProductCode.toStdString(), version)));
}

void TForm1::ListBox1Click(QObject*)
{
    openSelectedRecording();
    MediaPlayer1->Play();
}

void TForm1::openSelectedRecording()
{
    // The path is built from the system's own bytes, so a folder whose name is not UTF-8 is kept.
    const std::string path =
        sorvanto::soundPath(systemFileName(Application->ExeName()), ListBox1->ItemIndex());
    MediaPlayer1->setFileName(fileNameFromSystem(path));
    MediaPlayer1->Open();
}

const sorvanto::PhraseBook& TForm1::book() const
{
    return phrases_->book();
}

void TForm1::selectionChanged()
{
    const bool selected = ListBox1->ItemIndex() >= 0;
    for (QAction* command : itemCommands_)
        command->setEnabled(selected);
    if (FindBar1->isVisible())
        showFindCount();
}

void TForm1::MenuPlayClick(QObject*)
{
    if (ListBox1->ItemIndex() >= 0)
        ListBox1Click(ListBox1);
}

void TForm1::MenuPlaySlowClick(QObject*)
{
    if (ListBox1->ItemIndex() < 0)
        return;
    openSelectedRecording();
    MediaPlayer1->player().setSpeed(kSlowSpeed);
    MediaPlayer1->Play();
}

void TForm1::MenuShowLargeClick(QObject*)
{
    const int row = ListBox1->ItemIndex();
    if (row < 0)
        return;
    auto* display = new TLargeDisplay(this); // goes away when closed
    connect(display, &TLargeDisplay::Say, this, [this] { MenuPlayClick(ListBox1); });
    connect(display, &TLargeDisplay::SaySlowly, this, [this] { MenuPlaySlowClick(ListBox1); });
    connect(display, &TLargeDisplay::Copy, this, [this] { MenuCopyRowClick(ListBox1); });
    connect(display, &TLargeDisplay::CopyKorean, this, [this] { MenuCopyKoreanClick(ListBox1); });
    connect(display, &TLargeDisplay::Step, this, &TForm1::stepSelection);
    connect(display, &TLargeDisplay::StepTopic, this, [this](int by) {
        by < 0 ? ActionPreviousTopicExecute(ListBox1) : ActionNextTopicExecute(ListBox1);
    });
    auto* topics = new TTopicMenu(TopicMenu1->topics(), ListBox1, display);
    connect(topics, &TTopicMenu::TopicChosen, this, &TForm1::goToTopic);
    display->setTopicMenu(topics);
    // It shows the list's selection, wherever the keys above move it.
    connect(ListBox1, &TListBox::ItemIndexChanged, display, [this, display] {
        if (ListBox1->ItemIndex() >= 0)
            display->showPhrase(book().halves(ListBox1->ItemIndex()));
    });
    display->showPhrase(book().halves(row));
    display->show();
    // Said as it opens, unless the selection that led here is still being heard.
    const auto mode = MediaPlayer1->mode();
    using Mode = TMediaPlayer::Mode;
    if (mode != Mode::Opening && mode != Mode::Starting && mode != Mode::Playing)
        MenuPlayClick(ListBox1);
}

// The item before or after is selected, which says it, as the list's own arrows would; at either end
// of the list the selection stays.
void TForm1::stepSelection(int by)
{
    const int row = ListBox1->ItemIndex() + by;
    if (row < 0 || row >= ListBox1->count())
        return;
    ListBox1->setItemIndex(row);
    ListBox1->scrollToRow(row);
}

void TForm1::copyToClipboard(const std::string& text)
{
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

void TForm1::MenuCopyRowClick(QObject*)
{
    if (ListBox1->ItemIndex() >= 0)
        copyToClipboard(book().text(ListBox1->ItemIndex()));
}

void TForm1::MenuCopyChineseClick(QObject*)
{
    if (ListBox1->ItemIndex() >= 0)
        copyToClipboard(book().halves(ListBox1->ItemIndex()).chinese);
}

void TForm1::MenuCopyKoreanClick(QObject*)
{
    if (ListBox1->ItemIndex() >= 0)
        copyToClipboard(sorvanto::koreanAsWritten(book().halves(ListBox1->ItemIndex()).korean));
}

void TForm1::MenuCopyRomanizationClick(QObject*)
{
    if (ListBox1->ItemIndex() >= 0)
        copyToClipboard(book().romanization(ListBox1->ItemIndex()));
}

void TForm1::ActionFindExecute(QObject*)
{
    PageControl1->setCurrentWidget(TabSheet1);
    showFindBar(QString());
    showFindCount();
}

void TForm1::ActionTopicsExecute(QObject*)
{
    PageControl1->setCurrentWidget(TabSheet1);
    ListBox1->setFocus(Qt::ShortcutFocusReason);
    TopicMenu1->popupAtList();
}

void TForm1::ActionNextTopicExecute(QObject*)
{
    goToTopic(sorvanto::nextTopicRow(TopicMenu1->topics(), ListBox1->ItemIndex()));
}

void TForm1::ActionPreviousTopicExecute(QObject*)
{
    goToTopic(sorvanto::previousTopicRow(TopicMenu1->topics(), ListBox1->ItemIndex()));
}

// A topic's first row is selected and said, as any selection is, and shown at the top of the list
// with its topic below it.
void TForm1::goToTopic(int row)
{
    if (row < 0)
        return; // before the first topic or after the last: nowhere to go
    PageControl1->setCurrentWidget(TabSheet1);
    ListBox1->setFocus(Qt::ShortcutFocusReason);
    ListBox1->scrollToRow(row, QAbstractItemView::PositionAtTop);
    if (row == ListBox1->ItemIndex())
        ListBox1Click(ListBox1);
    else
        ListBox1->setItemIndex(row);
}

void TForm1::ListBox1KeyPress(const QString& text)
{
    showFindBar(text);
}

void TForm1::showFindBar(const QString& typed)
{
    // The bar covers the list's bottom rows; the list keeps its rows, the selected one first, above it.
    ListBox1->setCoveredBottom(FindBar1->height());
    FindBar1->open(typed);
    phrases_->setMatches(findResults_.rows());
}

void TForm1::showFindCount()
{
    FindBar1->showMatches(findResults_, ListBox1->ItemIndex());
}

void TForm1::FindBar1Change(QObject*)
{
    findResults_.update(FindBar1->text().toStdString());
    phrases_->setMatches(findResults_.rows());
    showFindCount();
    // The match Enter would go to is brought into sight as the user types, neither selected nor played.
    const int ahead = findResults_.ahead(ListBox1->ItemIndex(), true);
    if (ahead >= 0 && findResults_.ordinal(ListBox1->ItemIndex()) == 0)
        ListBox1->scrollToRow(ahead, QAbstractItemView::PositionAtCenter);
}

void TForm1::goToMatch(int row)
{
    if (row < 0)
        return; // no match: the bar says so, and the selection stays
    // Centred in what the find bar leaves of the list.
    ListBox1->scrollToRow(row, QAbstractItemView::PositionAtCenter);
    if (row == ListBox1->ItemIndex())
        ListBox1Click(ListBox1); // the only match, already selected: heard again
    else
        ListBox1->setItemIndex(row); // plays it, as any selection does
}

void TForm1::FindBar1Next(QObject*)
{
    goToMatch(findResults_.ahead(ListBox1->ItemIndex(), true));
}

void TForm1::FindBar1Previous(QObject*)
{
    goToMatch(findResults_.ahead(ListBox1->ItemIndex(), false));
}

void TForm1::FindBar1ShowLarge(QObject*)
{
    if (findResults_.found().empty())
        return;
    if (findResults_.ordinal(ListBox1->ItemIndex()) == 0)
        FindBar1Next(FindBar1);
    MenuShowLargeClick(FindBar1);
}

// The match Enter would go to, or the selected one, is said slowly and only slowly: it is selected
// without the selection's own playing. With nothing typed yet, the selected row.
void TForm1::FindBar1SaySlowly(QObject*)
{
    const int selected = ListBox1->ItemIndex();
    int row = findResults_.current(selected);
    if (row < 0 && FindBar1->text().isEmpty())
        row = selected;
    if (row < 0)
        return; // no match: nothing else is said in its place
    if (row != selected) {
        const QSignalBlocker quiet(ListBox1);
        ListBox1->setItemIndex(row);
    }
    ListBox1->scrollToRow(row, QAbstractItemView::PositionAtCenter);
    selectionChanged();
    MenuPlaySlowClick(FindBar1);
}

void TForm1::FindBar1Closed(QObject*)
{
    phrases_->setMatches({});
    ListBox1->setCoveredBottom(0);
    ListBox1->setFocus(Qt::OtherFocusReason);
}
