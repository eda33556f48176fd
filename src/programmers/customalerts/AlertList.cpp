/*
 * Stateless rules the custom alerts window applies to its list. They cover the caption base looked
 * up by opener window name, the model groups that number from 1 or have undivided memory, first-ID
 * ranges and ID limit checks. They also cover duplicate counting and the memory configuration
 * value. The window passes in its own row count, combo values, paths and opener name.
 */
#include "programmers/customalerts/AlertList.h"

#include <algorithm>

#include "serial/DeviceModels.h"

namespace alerts {

const std::vector<AlertOpener>& AlertOpeners() {
    static const std::vector<AlertOpener> openers{
        {"KX_GEN_LQT33xxProgrammer", 11}, {"KX_GEN_LQT30xxProgrammer", 11},
        {"KX_GEN_LQT36xxProgrammer", 11}, {"KX_GEN_LQT80xxProgrammer", 11},
        {"KX_GEN_SpeakerProgrammer", 11},
    };
    return openers;
}

// Any name that is not in AlertOpeners, an empty one included, gets base 1.
int CaptionBase(const QString& openerName) {
    for (const AlertOpener& o : AlertOpeners())
        if (openerName == QLatin1String(o.windowName)) return o.captionBase;
    return 1;
}

bool OpenedByBaseStation(const QString& openerName) {
    return openerName == QLatin1String("KX_PPM_MainSystem") ||
           openerName == QLatin1String("KX_PPM_MainMessages");
}

// Row 0 reads "Alert 11 (Custom)" under a programmer opener and "Alert 01 (Custom)" under any
// other.
QString AlertRowCaption(int index, const QString& openerName) {
    return QStringLiteral("Alert %1 (Custom)")
        .arg(index + CaptionBase(openerName), 2, 10, QLatin1Char('0'));
}

bool NumbersAlertsFromOne(const QString& model) {
    return ModelIn(model, {"KR6285", "KR6155", "KR6235"});
}

bool HasUndividedMemory(const QString& model) { return model == QLatin1String("KR6235"); }

AlertIdRange FirstAlertRange(const QString& selectedModel) {
    if (ModelIn(selectedModel, {"KR6285", "KR6155"})) return {1, 64};
    if (HasUndividedMemory(selectedModel)) return {1, 99};
    return {11, 74};
}

QString AlertIdText(int firstId, int position) {
    return QStringLiteral("%1").arg(firstId + position, 2, 10, QLatin1Char('0'));
}

// Example: with first ID 11, 64 rows and a maximum of 74, the last ID 74 fits, but adding tests 75
// and fails.
bool AlertIdsFit(int firstId, int rows, int maxId, bool adding) {
    const int tested = adding ? firstId + rows : firstId + rows - 1;
    return tested <= maxId;
}

int HighestFittingFirstId(int maxId, int rows) { return maxId - rows + 1; }

// When editing, the selected row's own match is passed over only while nothing has counted yet.
// For example, with paths A, B, A and row 2 selected, rows 0 and 2 both count.
std::vector<int> CountedDuplicates(const QStringList& paths, const QString& path, bool adding,
                                   int selectedRow) {
    std::vector<int> counted;
    for (int row = 0; row < paths.size(); ++row) {
        if (paths[row] != path) continue;
        if (adding || row != selectedRow || !counted.empty()) counted.push_back(row);
    }
    return counted;
}

int MemoryValueLength(const QString& selectedModel) {
    return HasUndividedMemory(selectedModel) ? 10 : 6;
}

QString MemoryConfigurationValue(int memoryKb, int partitions) {
    return QStringLiteral("%1%2")
        .arg(memoryKb, 4, 10, QLatin1Char('0'))
        .arg(partitions, 2, 10, QLatin1Char('0'));
}

// A divided memory's "409616" is read from "4096", giving 4096.
double MemorySizeOf(const QString& value, bool undivided) {
    bool ok = false;
    const double size = (undivided ? value : value.left(4)).trimmed().toDouble(&ok);
    return ok ? size : 0;
}

}  // namespace alerts
