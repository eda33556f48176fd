// Events-schedule replies (templates, weekly and calendar assignments): any
// value parses without fault, and the tables read build their upload lines.

#include <cstring>

#include "FuzzInput.h"
#include "basestation/eventschedule/ScheduleModel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const int piece = input.ConsumeIntegralInRange(0, 3);
    const int templateNo = input.ConsumeIntegralInRange(-1, 100);
    const QString value = RestText(input);
    switch (piece) {
        case 0: {
            evs::DailyTable table = evs::DefaultDailyTemplates();
            if (evs::ParseTemplateReply(value, templateNo, table) && templateNo >= 1 &&
                templateNo <= 99)
                evs::TemplateParameter(table, templateNo);
            break;
        }
        case 1: {
            evs::WeeklyTable table = evs::DefaultWeeklyAssignments();
            if (evs::ParseWeeklyReply(value, table)) evs::WeeklyParameter(table, 1);
            break;
        }
        case 2: {
            evs::CalendarTable table = evs::DefaultCalendarAssignments(2028);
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
