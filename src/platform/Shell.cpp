#include "platform/Shell.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

void ShellOpen(const QString& address)
{
    // StrictMode: the address is built by the program from fixed parts and must reach the browser
    // exactly as built, not "repaired".
    QDesktopServices::openUrl(QUrl(address, QUrl::StrictMode));
}
