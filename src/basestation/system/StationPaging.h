#pragma once

// The pieces of paging from the system window that need no window: the
// pager counts of a selection, the number test of the numeric check, and the
// texts of the check questions.

#include <QString>
#include <vector>

#include "data/DeviceEventFiles.h"

// Counts of the selected pagers by type code: Tone "2", Numeric "1", Voice
// "3", and NotVoice every code but "3".
struct PagerCounts {
    int tone = 0;
    int numeric = 0;
    int voice = 0;
    int notVoice = 0;
};
PagerCounts CountPagers(const std::vector<const DeviceRecord*>& devices);

// True when the text reads as a number: blanks around it, an optional sign,
// digits with at most one decimal point. An empty text is no number.
bool ReadsAsNumber(const QString& text);

// True for the event types whose activation carries the typed text.
bool EventCarriesText(int eventType);
inline constexpr int kVoicePagingEventType = 1;

// The three check questions of a Send.
QString PagerQuestionNoMessage();
QString PagerQuestionToneWithText();
QString PagerQuestionNumericWithText();
