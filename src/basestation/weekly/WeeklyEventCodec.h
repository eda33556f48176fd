#pragma once

// The weekly event entry: the text after "PE" that writes one event, and
// the reply to "?E" that reads one back. Both depend on the model group;
// the reply also on whether the device gives the repeat and pause digits.

#include <QString>

#include "basestation/weekly/WeeklyTable.h"

// Day code of a table day (0 = Monday): Monday .. Saturday "2".."7", Sunday "1".
QChar WeeklyDayCode(int day);

// The entry of table position n (0-335): 15 characters for base stations
// and the DMX unit, 13 for the PA devices, 16 for other models. Every field
// keeps its width: digits above 9 and durations too long for their digits
// are clamped; a countdown is rounded to whole minutes once.
QString EncodeWeeklyToneEvent(const WeeklyToneRecord& entry, int index, WeeklyGroup group);

// The entry of table position n read from an event reply's payload (the
// value QueryDevice returns): the default entry with the fields the reply
// carries. False when the payload does not have the group's width.
bool ParseWeeklyToneReply(const QString& payload, int index, WeeklyGroup group, bool extended,
                          WeeklyToneRecord& entry);
