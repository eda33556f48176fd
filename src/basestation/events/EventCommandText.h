#pragma once

#include <QString>

#include "basestation/settingslist/SettingsRows.h"

// The device command line(s) an event's rows stand for ("Copy Command"):
// "GM" for stored tones, "ST" + "CD" for beacon lights, "WS" with the
// message for message boards, "VSE" + "VS" for corridor lights, otherwise
// "Command Not Available". Each line ends in CR LF. Characters above "Z"
// are the Windows-1252 characters of their byte. A row the type reads but
// the list lacks reads as empty.
QString BuildEventCommandText(const SettingsRows& rows, const QString& text);
