#pragma once

// Tells which words of a text are not in the language the program should be speaking: for English, any
// Chinese character or punctuation; for Chinese, any word in Latin letters other than the names that
// a Chinese interface writes in Latin too. A Chinese text must also hold Chinese.
//
// The two lists below are those names. Add a word only when Chinese software really writes it so (as
// Qt's own Chinese translations do), never to let an untranslated text pass; CONTRIBUTING.md says more.

#include "core/Language.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>

namespace sorvanto::test {

// Names written the same in Chinese, in any case ("5.mp3" is a file's name): sound formats, and the
// maker's name in the About line.
inline const QStringList kNamesInEveryLanguage{
    QStringLiteral("MP3"), QStringLiteral("MP1"),  QStringLiteral("MP2"),    QStringLiteral("WAV"),
    QStringLiteral("Ogg"), QStringLiteral("FLAC"), QStringLiteral("Velmora")};

// Key names as they stand on the keyboard and in Chinese menus and shortcuts ("Shift+回车", "Esc"), in
// this case only: "end" or "tab" in lower case is an English word left untranslated. A shortcut's
// letter ("Ctrl+F") is a key name too.
inline const QStringList kKeyNames{
    QStringLiteral("Ctrl"), QStringLiteral("Shift"), QStringLiteral("Alt"),       QStringLiteral("Meta"),
    QStringLiteral("Esc"),  QStringLiteral("Tab"),   QStringLiteral("Enter"),     QStringLiteral("Space"),
    QStringLiteral("Del"),  QStringLiteral("Ins"),   QStringLiteral("Backspace"), QStringLiteral("Home"),
    QStringLiteral("End"),  QStringLiteral("PgUp"),  QStringLiteral("PgDown"),    QStringLiteral("F1"),
    QStringLiteral("F2"),   QStringLiteral("F3"),    QStringLiteral("F4"),        QStringLiteral("F5"),
    QStringLiteral("F6"),   QStringLiteral("F7"),    QStringLiteral("F8"),        QStringLiteral("F9"),
    QStringLiteral("F10"),  QStringLiteral("F11"),   QStringLiteral("F12")};

inline bool isChinese(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x2E80 && u <= 0x9FFF) || (u >= 0xF900 && u <= 0xFAFF) || (u >= 0xFF00 && u <= 0xFFEF);
}

inline QStringList foreignWords(const QString& text, Language language)
{
    QStringList foreign;
    if (language == Language::English) {
        for (const QChar c : text)
            if (isChinese(c))
                foreign << QString(c);
        return foreign;
    }
    static const QRegularExpression latinWord(QStringLiteral("[A-Za-z][A-Za-z0-9]*"));
    for (auto it = latinWord.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString word = match.captured();
        // The letter of a shortcut: "Ctrl+F".
        const bool shortcutLetter = word.size() == 1 && word[0].isUpper() && match.capturedStart() > 0 &&
                                    text[match.capturedStart() - 1] == QLatin1Char('+');
        if (!kNamesInEveryLanguage.contains(word, Qt::CaseInsensitive) && !kKeyNames.contains(word) &&
            !shortcutLetter)
            foreign << word;
    }
    if (!std::any_of(text.begin(), text.end(), isChinese))
        foreign << QStringLiteral("(no Chinese at all)");
    return foreign;
}

inline const char* languageName(Language language)
{
    return language == Language::English ? "English" : "Chinese";
}

} // namespace sorvanto::test
