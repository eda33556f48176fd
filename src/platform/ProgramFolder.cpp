/*
 * Derives all paths from one override string; an empty override means the standard data and config
 * locations.
 */
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QStandardPaths>

namespace platform {
namespace {
QString& Override() {
    static QString path;
    return path;
}
}  // namespace

QString ProgramFolder() {
    QString folder = Override();
    if (folder.isEmpty()) {
        folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                 "/Zorvane/Orbek";
    }
    // mkpath runs on every call, so the folder exists whenever a path is returned.
    QDir().mkpath(folder);
    return QDir::cleanPath(folder);
}

QString PortsFolder() { return ProgramFolder() + "/ports"; }

QString RegistryFile() {
    // An override moves the registry file inside the overridden folder as well, away from the
    // config location.
    if (!Override().isEmpty()) return ProgramFolder() + "/registry.ini";
    QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return config + "/Zorvane/Orbek.ini";
}

void SetProgramFolderForTests(const QString& path) { Override() = path; }

}  // namespace platform
