#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "data/DeviceEventFiles.h"
#include "serial/Paging.h"

// The base station whose list holds events, not devices: the coverage test
// pages its event IDs.
inline const QString kEventSystemModel = QStringLiteral("KR6235");

// The coverage test's page request: written by the coverage test window
// before each page, sent by the main window's SendCoverPager. It keeps the
// last page's request after the window closes.
extern PageRequest gCoverPageRecord;

// The repeat times of the coverage test, in list order (text, seconds).
struct CoverRepeatTime {
    const char* text;
    int seconds;
};
inline constexpr std::array<CoverRepeatTime, 16> kCoverRepeatTimes{{
    {"5 Sec.", 5},
    {"10 Sec.", 10},
    {"15 Sec.", 15},
    {"20 Sec.", 20},
    {"25 Sec.", 25},
    {"30 Sec.", 30},
    {"35 Sec.", 35},
    {"40 Sec.", 40},
    {"45 Sec.", 45},
    {"50 Sec.", 50},
    {"55 Sec.", 55},
    {"1 Min.", 60},
    {"2 Min.", 120},
    {"3 Min.", 180},
    {"4 Min.", 240},
    {"5 Min.", 300},
}};
inline constexpr int kDefaultCoverRepeat = 5;  // "30 Sec."

// How the page timer runs for a repeat time: up to a minute the timer fires
// once per page; longer times fire every minute and page every n-th firing.
struct CoverTimerPlan {
    int intervalSeconds;
    int ticksPerPage;  // 0: every firing pages
};
CoverTimerPlan CoverTimerPlanFor(int seconds);

// Counts the timer's firings between pages.
class CoverPageCounter {
  public:
    void Restart(int ticksPerPage);
    // One firing; true when a page is due (the count starts again).
    bool Tick();

  private:
    int ticks_ = 0;
    int ticksPerPage_ = 0;
};

// The time stamp a page may carry: "MM/DD/YY HH:NN:SS", 24-hour.
QString CoverPageTimeStamp(const QDateTime& local);

// The numeric value of an ID text (its leading digits, 0 when none) as three
// digits: "" gives "000", "7" gives "007".
QString ThreeDigitId(const QString& text);

// The row (1 to rowCount) drawn by a pseudo-random number from 0 up to 1;
// 0 when there is no row to draw.
int DrawRow(double random, int rowCount);

// What one page of the coverage test comes to.
enum class CoverPageOutcome {
    Send,            // send the request
    NoId,            // ID 000 (or no three-digit ID): nothing is sent
    VoicePaging,     // a voice-paging event: nothing is sent
    EventNotLoaded,  // the event ID lies beyond the open event file
};
struct CoverPagePlan {
    CoverPageOutcome outcome = CoverPageOutcome::Send;
    PageRequest request;
};

// Builds one page: the ID as three digits, the message with the time stamp
// when one is given. With a KR6235 connected the ID names an event of the
// open event table, whose type decides whether the text goes and whether
// the page goes at all.
CoverPagePlan PlanCoverPage(const QString& deviceId, const QString& message,
                            const std::optional<QDateTime>& timeStamp, const QString& detectedModel,
                            const std::vector<EventRecord>* eventTable);

// What the coverage test reads of the base-station window that opens it.
struct CoverPageSource {
    // The ID column ("Device ID" / "Event ID") of each row of its list.
    std::function<QStringList()> memberIds;
    // The records of the open event file (record n at index n - 1).
    const std::vector<EventRecord>* eventTable = nullptr;
};

// The texts the coverage test shows when it cannot page as asked.
QString NoRowsToDrawText(bool events);
QString EventNotLoadedText(const QString& eventId);
