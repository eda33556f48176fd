/*
 * Turns a device's identity reply into a model name and tests model names against fixed family
 * lists. ModelFromIdentity first walks kIdentityTable, which translates reply codes into model
 * names. It then accepts the result only when it is in KnownModels, so a reply that no row matches
 * passes only if it already is a known name. The family tests are exact matches through ModelIn.
 */
#include "serial/DeviceModels.h"

#include <algorithm>
#include <initializer_list>

#include "core/TextRoutines.h"
#include "serial/ConnectedDevice.h"

namespace {
// One row can list several reply codes for the same model. Its trimmed flag picks the raw or the
// trimmed reply for the comparison.
struct IdentityRow {
    std::initializer_list<const char*> replies;
    const char* model;
    bool trimmed;  // compare the reply without its leading and trailing blanks
};

// The first matching row names the model.
const IdentityRow kIdentityTable[] = {
    {{"JG-ZOB"}, "JG-ZOB-xxxx", false}, {{"GAFLOY"}, "HNZ-58", false},
    {{"GAFHNZ"}, "HNZ-59", false},      {{"DMX"}, "DMX/JG-RUF-537", false},
    {{"DMXxxx"}, "Dure Rozid", false},  {{"KR-858", "KR858", "GAF858"}, "KR858-xx", true},
    {{"MZKD-8"}, "MZKD-xx", true},      {{"GAFZU", "NYB-8"}, "NYB-8", true},
    {{"LQT36XX"}, "LQT36xx", true},     {{"LQT3055"}, "LQT30xx", true},
    {{"LQT3485"}, "LQT3485", true},     {{"LQT3435"}, "LQT3435", true},
    {{"LQT3433"}, "LQT3433", true},     {{"KR805X"}, "LQT805x", true},
    {{"LQT6655"}, "LQT6655", true},     {{"DMX-588"}, "DMX-588", true},
};

}  // namespace

bool ModelIn(const QString& model, std::initializer_list<const char*> names) {
    return std::any_of(names.begin(), names.end(),
                       [&](const char* name) { return model == QLatin1String(name); });
}

const QStringList& KnownModels() {
    static const QStringList kModels = {
        "KR8285",  "KR6155",   "KR6255",  "KR6285",      "KR6235",  "LQT3355",        "LQT3385",
        "HNZ-58",  "HNZ-59",   "JG6xxx",  "JG-ZOB-xxxx", "NUM_PNL", "DMX/JG-RUF-537", "Dure Rozid",
        "HB-8XX",  "KR858-xx", "MZKD-xx", "NYB-8",       "LQT36xx", "LQT30xx",        "LQT3485",
        "LQT3435", "LQT3433",  "LQT805x", "LQT6655",     "DMX-588"};
    return kModels;
}

// Example: "  KR858 " is trimmed to "KR858", which matches the trimmed KR858-xx row, giving
// "KR858-xx". "KR6255" matches no row, stays as it is and is known. "GAFLOY " keeps its blank
// because that row is untrimmed, so it matches no row and gives "N/A".
QString ModelFromIdentity(const QString& cleanedReply) {
    // An empty reply never reaches the table.
    if (cleanedReply.isEmpty()) return kNoDeviceModel;
    QString model = cleanedReply;
    const QString trimmed = TrimBlanks(cleanedReply);
    for (const IdentityRow& row : kIdentityTable) {
        if (ModelIn(row.trimmed ? trimmed : cleanedReply, row.replies)) {
            model = QLatin1String(row.model);
            break;
        }
    }
    // A table result is always in KnownModels, so this check only turns away replies that no row
    // matched.
    return KnownModels().contains(model) ? model : kNoDeviceModel;
}

bool IsBaseStation(const QString& model) {
    return ModelIn(model, {"KR6155", "KR6255", "KR6285", "KR6235"});
}

bool IsBaseStationAlt(const QString& model) { return IsBaseStation(model); }

bool IsSystemDevice(const QString& model) {
    return ModelIn(model, {"KR8285", "KR6155", "KR6255", "KR6285", "KR6235", "LQT6655"});
}

bool IsMessagingSystem(const QString& model) {
    return ModelIn(model, {"KR8285", "KR6255", "KR6285", "KR6235"});
}

bool ReturnFalse(const QString&) { return false; }
