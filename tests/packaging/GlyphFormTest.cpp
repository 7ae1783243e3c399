// The window's face is a Windows one that Linux lacks. With the font the program carries in its place,
// the list must draw Chinese in its Simplified forms and Hangul in Korean design: fontconfig on its own
// falls back to the Japanese face for Han and draws 骨, 门 and the like in their Japanese forms.

#include "ui/Unit1.h"

#include "platform/Application.h"
#include "platform/ListBox.h"
#include "support/GuiTestMain.h"
#include "support/RecordingAudioOutput.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <memory>

namespace {

// The text as `font` draws it, glyph fallback included, on a white strip.
QImage draw(const QFont& font, const QString& text)
{
    QImage image(40 * int(text.size()) + 20, 3 * font.pixelSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(image.rect(), Qt::AlignLeft | Qt::AlignVCenter, text);
    return image;
}

QFont face(const QString& family, const QFont& like)
{
    QFont font(family);
    font.setPixelSize(like.pixelSize());
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

} // namespace

class GlyphFormTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void listDrawsSimplifiedHanAndKoreanHangul_data();
    void listDrawsSimplifiedHanAndKoreanHangul();

private:
    std::unique_ptr<TForm1> form;
};

void GlyphFormTest::initTestCase()
{
    for (const char* family : {"Noto Sans CJK SC", "Noto Sans CJK KR", "Noto Sans CJK JP"})
        QVERIFY2(QFontDatabase::hasFamily(QString::fromLatin1(family)), family); // Debian: fonts-noto-cjk
    Application->CreateForm(Form1, sorvanto::test::unheardPlayer());
    form.reset(Form1);
}

void GlyphFormTest::listDrawsSimplifiedHanAndKoreanHangul_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expectedFace");
    QTest::addColumn<QString>("wrongFace");
    // Characters whose Simplified Chinese and Japanese forms differ, punctuation included.
    QTest::newRow("Han") << "直骨关说门，对不起。"
                         << "Noto Sans CJK SC"
                         << "Noto Sans CJK JP";
    // Hangul is one design in every Noto CJK face; it must not come from a face without Hangul.
    QTest::newRow("Hangul") << "안녕하세요 죄송합니다"
                            << "Noto Sans CJK KR"
                            << "DejaVu Sans";
}

void GlyphFormTest::listDrawsSimplifiedHanAndKoreanHangul()
{
    QFETCH(QString, text);
    QFETCH(QString, expectedFace);
    QFETCH(QString, wrongFace);
    const QFont listFont = form->ListBox1->font();
    QCOMPARE(listFont.family(), QStringLiteral(SORVANTO_FONT_FAMILY));
    QCOMPARE(QFontInfo(listFont).family(), QStringLiteral(SORVANTO_FONT_FAMILY));
    const QImage shown = draw(listFont, text);
    // The wrong face must draw differently, or the comparison below would prove nothing.
    QVERIFY(draw(face(expectedFace, listFont), text) != draw(face(wrongFace, listFont), text));
    QVERIFY2(shown == draw(face(expectedFace, listFont), text),
             qPrintable(QStringLiteral("the list does not draw \"%1\" as %2 does").arg(text, expectedFace)));
}

int main(int argc, char** argv)
{
    return sorvanto::test::runGuiTest<GlyphFormTest>(argc, argv);
}

#include "GlyphFormTest.moc"
