#pragma once

// The main() of a Qt Test program that needs the program's own application object, set up as the
// program sets it up, so error boxes carry its title. The program then speaks English whatever the
// machine's locale, as the tests read its texts. A program with a skipped function ends with exit
// code 77 (Skip.h).

#include "platform/Application.h"
#include "platform/Translations.h"
#include "support/Skip.h"

#include <QString>
#include <QTest>

namespace sorvanto::test {

template <class Test> int runGuiTest(int argc, char** argv)
{
    TApplication app(argc, argv);
    Application->Initialize();
    sorvanto::useLanguage(sorvanto::Language::English);
    Application->setTitle(QStringLiteral("Sorvanto"));
    Test test;
    return exitCodeAfterSkips(QTest::qExec(&test, argc, argv));
}

} // namespace sorvanto::test
