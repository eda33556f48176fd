/*
 * Checks the command text built for an event, with one table case per event type or setting
 * variation. CommandFor sets up a quick-mode settings list (full-mode flag false, mMode 2), loads
 * a record of the given type and settings into it, and renders the rows together with the optional
 * message text. Each expected string is compared whole, with its \r\n line endings, so a change in
 * padding, line order or separators fails the case.
 */
#include <gtest/gtest.h>

#include "basestation/events/EventCommandText.h"
#include "basestation/events/EventSettingsList.h"
#include "basestation/events/EventTestSupport.h"

namespace {

QString CommandFor(int type, const QString& settings, const QString& text = {}) {
    SettingsRows rows;
    SetupEventSettingsList(rows, false, 2);
    LoadEventSettings(rows, MakeEvent(type, settings), false, 2);
    return BuildEventCommandText(rows, text);
}

}  // namespace

TEST(EventCommandTextTest, CommandLinesByType) {
    struct Case {
        const char* name;
        int type;
        QString settings;
        QString text;
        QString expected;
    };
    // Types 3 and 5 each produce two lines, while type 4 produces one WS line with the message
    // text appended after the '*'. Types 0 and 1 yield only "Command Not Available", whatever
    // their settings.
    const Case cases[] = {
        {"stored tone, repeat 12",
         2,
         QStringLiteral("031132<44561"),
         {},
         QStringLiteral("GM0323"
                        "4C456\r\n")},
        {"stored tone, repeat 3",
         2,
         QStringLiteral("0511423000"),
         {},
         QStringLiteral("GM052403000\r\n")},
        {"beacon 90 s",
         3,
         QStringLiteral("21135100090"),
         {},
         QStringLiteral("ST Format: ST235000901*\r\nCD Format: CD20002*\r\n")},
        {"beacon 150 s",
         3,
         QStringLiteral("21135100150"),
         {},
         QStringLiteral("ST Format: ST235001501*\r\nCD Format: CD20002*\r\n")},
        {"beacon 30 s",
         3,
         QStringLiteral("21135100030"),
         {},
         QStringLiteral("ST Format: ST235000301*\r\nCD Format: CD20000*\r\n")},
        {"beacon 45 s",
         3,
         QStringLiteral("21135100045"),
         {},
         QStringLiteral("ST Format: ST235000451*\r\nCD Format: CD20001*\r\n")},
        {"board format 12 font 3", 4, QStringLiteral("0511112710321543300030"),
         QStringLiteral(" Hi "), QStringLiteral("WS Format: WS051C07132154300030* Hi \r\n")},
        {"board format 9, empty message",
         4,
         QStringLiteral("0511109000000000000000"),
         {},
         QStringLiteral("WS Format: WS051900000000000000*\r\n")},
        {"corridor lens 0",
         5,
         QStringLiteral("2110592000601"),
         {},
         QStringLiteral("VSE Format: VSEA259000602*\r\nVS Format: VSA2*\r\n")},
        {"corridor lens 3",
         5,
         QStringLiteral("2113592000601"),
         {},
         QStringLiteral("VSE Format: VSE3259000602*\r\nVS Format: VS32*\r\n")},
        {"voice paging", 1, Blanks(30), {}, QStringLiteral("Command Not Available\r\n")},
        {"no type", 0, Blanks(30), {}, QStringLiteral("Command Not Available\r\n")},
    };
    // The case name is streamed into the failure message, so a mismatch identifies which row of
    // the table broke.
    for (const Case& c : cases)
        EXPECT_EQ(CommandFor(c.type, c.settings, c.text), c.expected) << c.name;
}

TEST(EventCommandTextTest, FormatAboveZGivesTheWindowsCharacterOfItsByte) {
    // Display format 99 is byte 154, "š" in Windows-1252.
    const QString command = CommandFor(4, QStringLiteral("0511199"));
    // Index 16 is the first character after "WS Format: WS051", the slot that holds "9" for format
    // 9 in the table above.
    EXPECT_EQ(command.mid(16, 1), QString(QChar(0x0161)));
}
