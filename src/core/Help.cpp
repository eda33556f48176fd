#include "core/Help.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

#include "platform/ProgramFolder.h"

void OpenHelpFile(int /*helpContext*/) {
    const QString file = platform::HelpFolder() + QStringLiteral("/Orbek.pdf");
    if (QFileInfo::exists(file)) QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}
