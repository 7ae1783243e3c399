#pragma once

// How a test that cannot run here says so, the one way every test does: it prints "SKIPPED: <reason>"
// and its program ends with exit code 77, which ctest reports as skipped (tests/tools.cmake) and
// scripts/test.sh counts as a test left out. In a Qt Test program, SORVANTO_SKIP leaves the test
// function as QSKIP does, the other functions still run, and runGuiTest() turns the program's exit
// code into 77 at the end.

#include <QString>
#include <QStringList>
#include <QTest>

#include <cstdio>

namespace sorvanto::test {

inline constexpr int kSkippedExitCode = 77;

inline QStringList& skipReasons()
{
    static QStringList reasons;
    return reasons;
}

// What a program whose tests otherwise passed returns: 77 with the reasons when any was skipped.
inline int exitCodeAfterSkips(int status)
{
    if (status != 0 || skipReasons().isEmpty())
        return status;
    std::printf("SKIPPED: %s\n", qPrintable(skipReasons().join(QStringLiteral("; "))));
    return kSkippedExitCode;
}

} // namespace sorvanto::test

#define SORVANTO_SKIP(reason)                                                                                \
    do {                                                                                                     \
        sorvanto::test::skipReasons() << QStringLiteral("%1: %2").arg(                                       \
            QLatin1String(QTest::currentTestFunction()), QLatin1String(reason));                             \
        QSKIP(reason);                                                                                       \
    } while (false)
