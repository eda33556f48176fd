#pragma once

#include <QString>

#include "basestation/weekly/WeeklyTable.h"

// Width of an event reply's payload ("?E") for a group, plain or extended
// (with the repeat and pause digits): B and D 14 / 16, P 12 / 14, O 15 / 17.
int WeeklyEventReplyWidth(WeeklyGroup group, bool extended);

// The format probe of a freshly woken device: "?E101" (Sunday, event 1)
// expecting the extended width (40 ticks for base stations and the DMX unit,
// 20 for the LQT3355 and other models); the LQT3385, LQT30xx and LQT805x
// are not asked and count as extended. True when the extended reply came.
bool ProbeExtendedToneFormat(const QString& model);
