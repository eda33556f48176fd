#pragma once

// The rows of the gateway's subscriber editor without widgets: the four rows,
// their values from a stored record, the checks of Save in their order, the
// record written from the rows and the gateway list's row texts.

#include <QString>
#include <QStringList>
#include <optional>

#include "basestation/settingslist/SettingsRows.h"
#include "data/GatewayFiles.h"

namespace gw {

// "I1" Subscriber No., "I2" Description, "I3" Type, "I4" Contact Details.
void AddSubscriberRows(SettingsRows& rows);
// The rows' values from a stored record: the number as three digits, the
// trimmed texts, the type's text with the stored character as its code (a
// character that is no type shows as the first type, its code kept).
void PutSubscriberRecord(SettingsRows& rows, const SubscriberRecord& record);
// The Add-mode reset: number, description and contact blank, the type "SMS
// Text Message" (code "1").
void ClearSubscriberRows(SettingsRows& rows);

// The text of a row after validation: Subscriber No. zero-filled to three
// digits ("7" gives "007", "" gives "000"); the other rows as typed.
QString ValidateSubscriberText(const QString& key, const QString& text);
// Whether the contact takes digits only: the type's code is 1.
bool ContactTakesDigitsOnly(const SettingsRows& rows);

struct RowRefusal {
    QString key;
    QString message;
};
// The checks of Save in order: an empty row (Description excepted), the
// number outside 1..maxSubscribers, a contact that is not numeric unless the
// type's code is 2, and in Add mode a number the gateway list already shows
// (listNumbers: the texts of its rows).
std::optional<RowRefusal> CheckSubscriberRows(const SettingsRows& rows, int maxSubscribers,
                                              bool addMode, const QStringList& listNumbers);

// The record from the rows over the stored one: number, description, type
// (the code's one character), contact and InUse set; every other byte kept.
SubscriberRecord SubscriberFromRows(const SettingsRows& rows, SubscriberRecord stored);
// The gateway list's row: number "000", description, type text, contact.
QStringList SubscriberListTexts(const SettingsRows& rows);

}  // namespace gw
