#pragma once

#include <QString>

namespace platform {

// The folder that holds Settings.cfg, Orbek.log, the Databases tree and the
// ports folder. Created on first use.
QString ProgramFolder();

// The folder in which COM ports may be published as symlinks "comN".
QString PortsFolder();

// The file behind the registry store.
QString RegistryFile();

// Test-only: points the program folder (and with it the ports folder and the
// registry file) at another directory. An empty path restores the default.
void SetProgramFolderForTests(const QString& path);

}  // namespace platform
