/*
 * Resolves a COM number to a device path, preferring an entry published in the ports folder over
 * the fixed ranges.
 */
#include "platform/ComPort.h"

#include <QFileInfo>

#include "platform/ProgramFolder.h"

namespace platform {

QString ResolveComPort(int comNumber) {
    if (comNumber <= 0) return {};
    const QString published = PortsFolder() + "/com" + QString::number(comNumber);
    // isSymLink is tested too because exists follows the link, so a dangling symlink still counts.
    if (QFileInfo(published).isSymLink() || QFileInfo::exists(published)) return published;
    struct Range {
        int first, last;
        const char* prefix;
        int base;
    };
    static constexpr Range kRanges[] = {
        {1, 4, "/dev/ttyS", 0}, {5, 12, "/dev/ttyUSB", 0}, {13, 16, "/dev/ttyACM", 0}};
    for (const Range& r : kRanges) {
        if (comNumber >= r.first && comNumber <= r.last)
            return QString(r.prefix) + QString::number(comNumber - r.first + r.base);
    }
    return {};
}

}  // namespace platform
