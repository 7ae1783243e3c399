#include "platform/Translations.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTranslator>

#include <array>

namespace sorvanto {

namespace {

// The translators in use: the program's own and Qt's. Children of the application object, so they go
// with it.
std::array<QPointer<QTranslator>, 2> installed;

void install(std::size_t slot, const QString& file)
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(file)) {
        // Only a broken build lacks them; its texts then stay English.
        delete translator;
        return;
    }
    QCoreApplication::installTranslator(translator);
    installed[slot] = translator;
}

} // namespace

Language systemLanguage()
{
    std::vector<std::string> tags;
    for (const QString& tag : QLocale::system().uiLanguages())
        tags.push_back(tag.toStdString());
    return chooseLanguage(tags);
}

void useLanguage(Language language)
{
    if (QCoreApplication::instance() == nullptr)
        return;
    for (QPointer<QTranslator>& translator : installed)
        delete translator.data(); // leaves the application's list as it goes
    if (language == Language::SimplifiedChinese) {
        // Qt's own texts, such as the error box's button, from the translations Qt ships; embedded
        // from the build machine's Qt so the program needs no other package to speak Chinese.
        install(0, QStringLiteral(":/i18n/qtbase_zh_CN.qm"));
        install(1, QStringLiteral(":/i18n/sorvanto_zh_CN.qm"));
    }
}

} // namespace sorvanto
