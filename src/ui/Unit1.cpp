#include "ui/Unit1.h"

// uic names setupUi's parameter after the form, which shadows the program-wide Form1.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
#include "ui_Unit1.h"
#pragma GCC diagnostic pop

#include "core/Caption.h"
#include "core/Identity.h"
#include "core/ProductSite.h"
#include "core/SoundPath.h"
#include "core/WebAddress.h"
#include "platform/Application.h"
#include "platform/FileName.h"
#include "platform/Shell.h"
#include "platform/SkinData.h"

#include <QAbstractButton>

QString ProductCode;
TForm1* Form1 = nullptr;

namespace {

QString fromView(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

TForm1::TForm1(QWidget* parent)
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
    MediaPlayer1 = ui_->MediaPlayer1;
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
    // The path is built from the system's own bytes, so a folder whose name is not UTF-8 is kept.
    const std::string path =
        sorvanto::soundPath(systemFileName(Application->ExeName()), ListBox1->ItemIndex());
    MediaPlayer1->setFileName(fileNameFromSystem(path));
    MediaPlayer1->Open();
    MediaPlayer1->Play();
}
