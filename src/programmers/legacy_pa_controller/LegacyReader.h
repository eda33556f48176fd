#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

class OptionListModel;

// What a read of a legacy PA controller leaves for the window besides the
// list cells. An empty optional leaves its field as it was.
struct LegacyReadResult {
    bool accepted = false;  // the device answered and was accepted
    QString version;        // "0.000"
    QString serial;         // eight digits
    std::optional<QString> rx1Frequency;
    QString rx1Rssi;        // "-85", or "N/A"
    int alignment = 0;      // held to -9 .. +9
    QString alignmentText;  // "+3", "-3", "+0"
    QString securityKey;    // three digits
    std::optional<QString> pairedCapcode;
    std::optional<QString> notifyFrequency;
    std::optional<QString> notifyCapcode;
    std::vector<bool> configuration = std::vector<bool>(12, false);
    std::vector<bool> options = std::vector<bool>(16, false);
    // Item data to select in the power, deviation and IF bandwidth lists
    // (-1: no selection).
    int power = -1;
    int deviation = -1;
    int ifBandwidth = -1;
    std::optional<QString> tx1Frequency;
    std::optional<QString> rx2Frequency;
    std::optional<QString> tx2Frequency;
    // The Tx baud list: an entry text to select, "" for no selection.
    std::optional<QString> txBaud;
    QString rx2Rssi;  // "-85", or "N/A"
    int16_t secondaryCount = 0;
    std::optional<QString> plTone;
};

// Where the legacy PA controller's firmware offers a word: the Rx repeater
// ID, the notified device, the secondary frequency list and PL tone, the
// secondary Tx frequency and the four-digit options word.
bool LegacyRepeaterIdOffered();
bool LegacyNotifiedDeviceOffered();
bool LegacySecondaryListOffered();
bool LegacyTx2Offered();
bool LegacyFourDigitOptions();

// The read of a legacy PA controller: wakes, identifies and checks the
// device, then queries every setting in the device's order into the two
// lists (options and capcodes) and the result. The port is left open.
LegacyReadResult ReadLegacyPaController(OptionListModel* options, OptionListModel* capcodes,
                                        const QString& currentSerial);
