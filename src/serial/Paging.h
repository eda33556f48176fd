#pragma once

#include <QString>
#include <cstdint>

// Pages and tone activations sent through the connected device.
//
// SendPage and SendToneActivation are whole exchanges and hold their own
// LinkSession (sessions nest): a window calls them directly; the
// scheduled-paging timer and the coverage test first take
// LinkSession::TryForTimer() and skip the firing when it is null.

// A text page to a device or zone.
struct PageRequest {
    QString DeviceID;   // three digits, "001" to "999"
    bool Skip = false;  // nothing is sent
    QString Text;
};

// A tone or bell activation.
struct ToneActivationRecord {
    int16_t Number = 0;  // zone or device number (base stations: 1 to 999)
    uint8_t Type = 0;    // 9 / 98 and 10 / 99 become pages on base stations
    uint8_t Parameter1 = 0;
    uint8_t Parameter2 = 0;
    uint8_t Parameter3 = 0;
    uint8_t Parameter4 = 0;
};

// A number as a DeviceID: three digits with leading zeros ("007").
QString DeviceIdText(int number);

// Sends "P" + DeviceID + Text (line breaks as blanks), two tries. True only
// when the device acknowledged the page. When it did not, the device is woken
// once more; if it stays silent the reconnection notices are shown. A
// DeviceID that is not three digits from 001 to 999 is refused before
// anything is sent. Leaves the port closed.
bool SendPage(const PageRequest& Request);

// Starts a tone or bell on the connected device (gDetectedModel). With
// CheckScheduleSupport the activation is refused unless the device supports
// a weekly or a calendar schedule. True when the device acknowledged it.
// Restores the port's open state. Shows no message.
bool SendToneActivation(const ToneActivationRecord& Activation, bool CheckScheduleSupport);

// The command word and parameter SendToneActivation sends for the connected
// model, or a page (asPage true, page filled) for the base-station page forms.
struct ToneCommand {
    QString command;
    QString parameter;
    bool asPage = false;
    PageRequest page;
    bool valid = true;  // false: the number is outside 1-999, or the type above 99
};
ToneCommand BuildToneCommand(const QString& model, const ToneActivationRecord& Activation);
