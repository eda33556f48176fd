#pragma once

// The list rows of the message pages: the texts of a record's columns, by
// the model of the window.

#include <QString>
#include <QStringList>

#include "data/MessageFiles.h"

QStringList AlarmRowTexts(const AlarmMessageRecord& record, const QString& windowModel);
QStringList PabxRowTexts(const MessageTextRecord& record);
// Fast keys are numbered by their position in the table (from 1).
QStringList FastKeyRowTexts(const MessageTextRecord& record, int position);

QStringList FreeTextRowTexts(const FreeTextMessageRecord& record, int position);
QStringList WirelessRowTexts(const WirelessMessageRecord& record, const QString& windowModel);

// "None" for 0, else the number and " Sec." / " Min.".
QString DelayText(int seconds);
QString RepeatTimeText(int minutes);
