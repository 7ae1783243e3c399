#include "platform/FileErrorText.h"

#include <QCoreApplication>
#include <QString>

QString fileErrorText(const QString& sentences, const QString& path)
{
    //: The last line of an error box about a file; %1 is the file's path in quotes.
    const QString fileLine = QCoreApplication::translate("FileErrorText", "File: %1")
                                 .arg(QLatin1Char('"') + path + QLatin1Char('"'));
    return sentences + QLatin1Char('\n') + fileLine;
}
