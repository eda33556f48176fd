/*
 * Reads and programs the wired beacon light through the shared device exchange. The read fills its
 * outcome and the visual list; the programming run chains the serial number step and the visual
 * rows.
 */
#include "programmers/lights/WiredLightIO.h"

#include "programmers/framework/jobs/DeviceExchange.h"
#include "programmers/framework/jobs/OptionModel.h"
#include "serial/ConnectedDevice.h"

namespace {

// A silent "?S" keeps the box's text, zero-padded to eight digits when it is
// a number.
QString SerialOrKept(const QString& reply, const QString& current) {
    if (!reply.isEmpty()) return reply;
    bool number = false;
    // The box text is trimmed only to test for a number: " 42" gives "00000042", while "A12" comes
    // back unchanged.
    const long long value = current.trimmed().toLongLong(&number);
    return number ? QStringLiteral("%1").arg(value, 8, 10, QLatin1Char('0')) : current;
}

}  // namespace

ReadOutcome ReadWiredLight(OptionListModel* visual, const QString& currentSerial) {
    ReadOutcome r;
    if (!WakeIdentifyAndAccept()) return r;
    r.accepted = true;
    r.version = VersionText(gDetectedVersion);
    r.serial = SerialOrKept(Query("?S", "", 8).value, currentSerial);
    visual->ClearReadCells();
    ReadListRows(visual, {});
    return r;
}

RunOutcome ProgramWiredLight(OptionListModel* visual, ProgramView& view) {
    // PrepareRows runs once, before the steps are built. rowWork is captured by value, so the
    // visual step's work test sees that early answer.
    const bool rowWork = PrepareRows(visual);
    const std::vector<ProgramStep> steps = {
        SerialNumberStep(view),
        {"Programming Visual Indicators Settings... ", [] { return true; },
         [rowWork] { return rowWork; },
         [visual](ProgramRun& run, const char* caption) { run.Rows(visual, caption); }},
    };
    return ProgramRun(view).Go(steps);
}
