#include "platform/Shell.h"

#include <QString>

#ifdef _WIN32
#include <windows.h>

#include <shellapi.h>
#else
#include <QDesktopServices>
#include <QUrl>
#endif

void ShellOpen(const QString& address)
{
#ifdef _WIN32
    // The shell opens the address with the user's browser, as any Windows program's link does.
    ShellExecuteW(nullptr, L"open", address.toStdWString().c_str(), nullptr, nullptr, SW_SHOWNORMAL);
#else
    // StrictMode: the address is built by the program from fixed parts and must reach the browser
    // exactly as built, not "repaired".
    QDesktopServices::openUrl(QUrl(address, QUrl::StrictMode));
#endif
}
