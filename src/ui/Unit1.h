#pragma once

#include "platform/Form.h"

#include <QString>

#include <memory>

class QLineEdit;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QWidget;
class TLabel;
class TListBox;
class TMediaPlayer;
class TSkinData;

namespace Ui {
class TForm1;
}

// The product code the maker's web site knows this program by; empty until the main window is created.
extern QString ProductCode;

// The program's one window: the phrase list, the About page, the web links and Exit.
class TForm1 : public TForm {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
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

private:
    std::unique_ptr<Ui::TForm1> ui_;
};

extern TForm1* Form1;
