/*
 * Computes the coverage test's steps that need no window. These are how the page timer runs for a
 * repeat time, when a firing pages, the three-digit ID, the random row and the request for one
 * page. The timer plan feeds CoverPageCounter::Restart, and Tick then tells each firing whether to
 * page. PlanCoverPage turns an ID and message into a request and an outcome that says whether to
 * send it.
 */
#include "serial/CoverPageLogic.h"

#include <algorithm>

PageRequest gCoverPageRecord;

namespace {
constexpr int kSecondsPerMinute = 60;

// Event types of the system-events base station and what a page to them
// carries: the text (message board, digital pager, SMS, e-mail) or not.
constexpr int kVoicePaging = 1;
constexpr int kTextEventTypes[] = {4, 8, 10, 13};
}  // namespace

// Example: 30 s gives a 30 s interval and 0 ticks per page; 120 s gives a 60 s interval paging
// every 2nd firing. A time above a minute loses any part that is not a whole minute, so 90 s would
// page every 60 s.
CoverTimerPlan CoverTimerPlanFor(int seconds) {
    if (seconds <= kSecondsPerMinute) return {seconds, 0};
    return {kSecondsPerMinute, seconds / kSecondsPerMinute};
}

void CoverPageCounter::Restart(int ticksPerPage) {
    ticks_ = 0;
    ticksPerPage_ = ticksPerPage;
}

// With ticksPerPage 0 or 1, every firing pages, since the count reaches 1 at once.
bool CoverPageCounter::Tick() {
    ++ticks_;
    if (ticks_ < ticksPerPage_) return false;
    ticks_ = 0;
    return true;
}

QString CoverPageTimeStamp(const QDateTime& local) {
    return local.toString(QStringLiteral("MM/dd/yy HH:mm:ss"));
}

QString ThreeDigitId(const QString& text) {
    const QString trimmed = text.trimmed();
    qsizetype digits = 0;
    // Only ASCII digits count, so a digit from another script ends the number.
    while (digits < trimmed.size() && trimmed.at(digits).isDigit() &&
           trimmed.at(digits).unicode() < 128)
        ++digits;
    // Leading zeros do not count; more digits than an int holds is no ID.
    const QString value = trimmed.left(digits);
    bool ok = false;
    // toInt fails past the int range; that case and an empty digit run both come to
    // DeviceIdText(0). "007" reads as 7.
    const int number = value.isEmpty() ? 0 : value.toInt(&ok);
    return DeviceIdText(ok || value.isEmpty() ? number : 0);
}

int DrawRow(double random, int rowCount) {
    if (rowCount <= 0) return 0;
    // Example: random 0.5 with 4 rows gives int(3.0) = 3. The clamp keeps a random of 1.0 or more
    // at the last row and a negative one at row 1.
    const int row = static_cast<int>(random * rowCount + 1);
    return std::clamp(row, 1, rowCount);
}

CoverPagePlan PlanCoverPage(const QString& deviceId, const QString& message,
                            const std::optional<QDateTime>& timeStamp, const QString& detectedModel,
                            const std::vector<EventRecord>* eventTable) {
    CoverPagePlan plan;
    // The request carries the first three characters even when the outcome below is NoId.
    plan.request.DeviceID = deviceId.left(3);
    plan.request.Skip = false;
    plan.request.Text = message;
    if (timeStamp)
        plan.request.Text += QStringLiteral(". Date & Time: ") + CoverPageTimeStamp(*timeStamp);

    const int id = plan.request.DeviceID.toInt();
    // toInt gives 0 for text that is not a number. So letters, "000" and any ID text not exactly
    // three characters long all end as NoId.
    if (id <= 0 || deviceId.size() != 3) {
        plan.outcome = CoverPageOutcome::NoId;
        return plan;
    }
    // For any other model, the request goes out unchanged with outcome Send.
    if (detectedModel != kEventSystemModel) return plan;

    // A null table, or an ID past its end (ID 12 with 10 records), cannot be looked up; the ID is
    // at least 1 here.
    if (!eventTable || id > static_cast<int>(eventTable->size())) {
        plan.outcome = CoverPageOutcome::EventNotLoaded;
        return plan;
    }
    const int type = (*eventTable)[id - 1].EventType;
    // An event type outside kTextEventTypes pages without the text.
    if (std::find(std::begin(kTextEventTypes), std::end(kTextEventTypes), type) ==
        std::end(kTextEventTypes))
        plan.request.Text.clear();
    // Voice paging still returns the request, already without text; the outcome tells the caller
    // not to send it.
    if (type == kVoicePaging) plan.outcome = CoverPageOutcome::VoicePaging;
    return plan;
}

QString NoRowsToDrawText(bool events) {
    return events ? QStringLiteral("The list holds no events to draw a random Event ID from.")
                  : QStringLiteral("The list holds no devices to draw a random Device ID from.");
}

QString EventNotLoadedText(const QString& eventId) {
    return QStringLiteral("Event ID ") + eventId +
           QStringLiteral(" is not in the open event file. No page was sent.");
}
