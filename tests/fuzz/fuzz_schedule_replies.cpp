// Events-schedule replies (templates, weekly and calendar assignments): any
// value parses without fault, and the tables read build their upload lines.

#include <cstring>

#include "FuzzInput.h"
#include "basestation/eventschedule/ScheduleModel.h"

namespace {

// The default tables are built once: building the 99 templates of 99 events,
// or even copying them, costs far more than a parse.
const evs::DailyTable& DefaultDaily() {
    static const evs::DailyTable table = evs::DefaultDailyTemplates();
    return table;
}

const evs::WeeklyTable& DefaultWeekly() {
    static const evs::WeeklyTable table = evs::DefaultWeeklyAssignments();
    return table;
}

const evs::CalendarTable& DefaultCalendar() {
    static const evs::CalendarTable table = evs::DefaultCalendarAssignments(2028);
    return table;
}

// A reply parses into one working table; the template it wrote is put back
// afterwards, so every input starts from the defaults.
void TemplateReply(const QString& value, int templateNo) {
    static evs::DailyTable table = DefaultDaily();
    if (!evs::ParseTemplateReply(value, templateNo, table)) return;
    FUZZ_CHECK(templateNo >= 1 && templateNo <= kDailyTemplates);
    evs::TemplateParameter(table, templateNo);
    for (int e = 1; e <= kDailyTemplateEvents; ++e) {
        const auto i = std::size_t(evs::TemplateElement(templateNo, e));
        table[i] = DefaultDaily()[i];
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    const int piece = input.ConsumeIntegralInRange(0, 3);
    const int templateNo = input.ConsumeIntegralInRange(-1, 100);
    const QString value = RestText(input);
    switch (piece) {
        case 0:
            TemplateReply(value, templateNo);
            break;
        case 1: {
            evs::WeeklyTable table = DefaultWeekly();
            if (evs::ParseWeeklyReply(value, table)) evs::WeeklyParameter(table, 1);
            break;
        }
        case 2: {
            evs::CalendarTable table = DefaultCalendar();
            if (evs::ParseCalendarReply(value, table)) evs::CalendarParameter(table);
            break;
        }
        default: {
            // Times and dates typed or read back.
            const RecordDate time = evs::TimeFromText(value);
            evs::TimeText(time);
            double number = 0;
            const QByteArray bytes = value.toLatin1().leftJustified(8, '\0');
            std::memcpy(&number, bytes.constData(), sizeof number);
            evs::RecordDateToDate(number);
            evs::TimeText(number);
            break;
        }
    }
    return 0;
}
