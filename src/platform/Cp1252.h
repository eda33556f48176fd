#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>

namespace platform {

// Windows-1252 <-> Unicode. All 256 bytes round-trip: the five bytes the code
// page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls
// of the same value. A character outside the code page becomes '?'.
QString FromCp1252(const QByteArray& bytes);
QByteArray ToCp1252(const QString& text);
QChar Cp1252Char(unsigned char byte);
char Cp1252Byte(QChar ch);

}  // namespace platform
