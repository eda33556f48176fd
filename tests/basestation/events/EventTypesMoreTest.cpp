/*
 * Covers event types 6 to 13 at two levels. Table-driven round trips load a record into full-mode
 * SettingsRows, compare the values and codes of the type rows, then rebuild the record unchanged
 * and compare the padded Settings and the trimmed Message. Quick-list cases check which of these
 * types can rebuild with keep-base. The EventEditorHost fixture wraps a list, rules and a
 * SettingsValueEditor around a fresh load for each case, and tests key filtering, validation,
 * ghosting and the read-only pager message row.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include <memory>

#include "basestation/events/EventSettingsList.h"
#include "basestation/events/EventTestSupport.h"

TEST(EventTypesMoreTest, IntercomRadioAndPagerRoundTrips) {
    // Each case's built string leaves out the six trailing blanks that CheckRoundTrip adds. Blank
    // settings load as defaults and rebuild as digits, for example "011" plus 21 zeros for type 6.
    // The first value, "0000123", is the record's Code 123, zero-filled to seven digits. An empty
    // code marks a free-text row.
    const TypeCase cases[] = {
        {"type 6 blank",
         6,
         Blanks(30),
         {},
         {"0000123", "Two-Way", "Default", "1 - Low", "1 - Low", "Speaker", "30 Sec.", "1", "1",
          "000", "Default"},
         {"", "0", "0", "0", "0", "0", "0", "0", "0", "", "0"},
         "011" + Zeros(21),
         {}},
        {"type 6 filled",
         6,
         QStringLiteral("21134211593042"),
         {},
         {"0000123", "Monitor", "Auto+", "3", "4 - High", "Handset", "2 Min.", "5", "9", "042",
          "Channel 3"},
         {"", "2", "1", "3", "4", "1", "2", "5", "9", "", "3"},
         "21134211593042" + Zeros(10),
         {}},
        {"type 6 unlisted mode",
         6,
         QStringLiteral("71134211593042"),
         {},
         {"0000123", "Two-Way", "Auto+", "3", "4 - High", "Handset", "2 Min.", "5", "9", "042",
          "Channel 3"},
         {"", "7", "1", "3", "4", "1", "2", "5", "9", "", "3"},
         "71134211593042" + Zeros(10),
         {}},
        {"type 7 blank",
         7,
         Blanks(30),
         {},
         {"Live", "None", "None", "None", "1 - Low", "Default"},
         {"0", "0", "0", "0", "0", "0"},
         Zeros(24),
         {}},
        {"type 7 filled",
         7,
         QStringLiteral("12434230"),
         {},
         {"Stored Message 12", "2", "3", "254.1", "4 - High", "Default"},
         {"12", "2", "3", "43", "4", "0"},
         "12434230" + Zeros(16),
         {}},
        {"type 8 blank",
         8,
         Blanks(30),
         {},
         {"0000123", "Alphanumeric", "512", "0", "", "Default"},
         {"", "0", "0", "0", "", "0"},
         Zeros(24),
         {}},
        {"type 8 voice pager",
         8,
         QStringLiteral("2132"),
         QStringLiteral("  Voice text"),
         {"0000123", "Voice", "1200", "3", "Voice text", "Channel 2"},
         {"", "2", "1", "3", "", "2"},
         "2132" + Zeros(20),
         QStringLiteral("Voice text")},
    };
    // The "unlisted mode" case shows that a mode code with no list entry displays the first entry,
    // "Two-Way", but keeps code 7, so the rebuild writes 7 back instead of the displayed entry's
    // code.
    for (const TypeCase& c : cases) CheckRoundTrip(c);
}

TEST(EventTypesMoreTest, MessageMultimediaAndGroupRoundTrips) {
    const QString address = QStringLiteral("a@b.c");
    // Type 10 takes its SMS text from Message and writes it back there. Type 13 splits Message at
    // offset 64 into text and address. In full mode the address row comes first and the text row
    // second.
    const TypeCase cases[] = {
        {"type 9 blank",
         9,
         Blanks(30),
         {},
         {"Stored Message 1", "None", ""},
         {"0", "0", ""},
         Blanks(12) + Zeros(12),
         {}},
        {"type 9 filled",
         9,
         QStringLiteral("12345678    052"),
         {},
         {"Stored Message 5", "2", "12345678"},
         {"5", "2", ""},
         "12345678    052" + Zeros(9),
         {}},
        {"type 10 blank",
         10,
         Blanks(30),
         {},
         {"", "", "Local"},
         {"", "", "0"},
         Blanks(15) + Zeros(9),
         {}},
        {"type 10 filled",
         10,
         QStringLiteral("1234567890123451"),
         QStringLiteral("SMS text"),
         {"123456789012345", "SMS text", "Remote"},
         {"", "", "1"},
         "1234567890123451" + Zeros(8),
         QStringLiteral("SMS text")},
        {"type 11 filled",
         11,
         QStringLiteral("0010020030040"),
         {},
         {"0000123", "001", "002", "003", "004"},
         {"", "", "", "", ""},
         "0010020030040" + Zeros(11),
         {}},
        {"type 12 filled",
         12,
         QStringLiteral("001002003004005006007008"),
         {},
         {"001", "002", "003", "004", "005", "006", "007", "008"},
         {"", "", "", "", "", "", "", ""},
         QStringLiteral("001002003004005006007008"),
         {}},
        {"type 13 text and address",
         13,
         Blanks(30),
         QStringLiteral("Hello").leftJustified(64) + address,
         {address, "Hello"},
         {"", ""},
         Zeros(24),
         QStringLiteral("Hello").leftJustified(64) + address},
        {"type 13 address only",
         13,
         Blanks(30),
         Blanks(64) + address,
         {address, ""},
         {"", ""},
         Zeros(24),
         address},
    };
    for (const TypeCase& c : cases) CheckRoundTrip(c);
}

TEST(EventTypesMoreTest, EmailAddressKeepsItsPlaceWhenTheTextIsEmpty) {
    SettingsRows rows;
    SetupEventSettingsList(rows, true, 2);
    // With 64 blanks before the address, the text row loads empty.
    const EventRecord e = MakeEvent(13, Blanks(30), Blanks(64) + QStringLiteral("x@y.z"));
    LoadEventSettings(rows, e, true, 2);
    EventRecord built = e;
    ASSERT_TRUE(BuildEventRecordFromList(rows, built, false));
    // The address must stay at offset 64 when the text is empty; it must not move to the front of
    // Message.
    EXPECT_EQ(built.Message.Text().mid(64, 5), QStringLiteral("x@y.z"));
    EXPECT_EQ(built.Message.Text().left(64), Blanks(64));
}

// Quick lists (full set to false) rebuild only with keep-base, which copies what the quick list
// leaves out from the base record. Types 6 and 10 still refuse, while 7, 8 and 13 return the
// stored Settings and Message unchanged.
TEST(EventTypesMoreTest, QuickListsWithKeepBase) {
    struct Case {
        int type;
        QString settings;
        QString message;
        bool builds;
        QString built;
        QString builtMessage;
    };
    const QString stored =
        QStringLiteral("Stored text").leftJustified(64) + QStringLiteral("m@n.o");
    const Case cases[] = {
        {6, QStringLiteral("21134211593042"), {}, false, {}, {}},
        {7, QStringLiteral("12434235"), {}, true, "12434235" + Zeros(16), {}},
        {8, QStringLiteral("2137"), QStringLiteral("Kept message"), true, "2137" + Zeros(20),
         QStringLiteral("Kept message")},
        {10, QStringLiteral("1234567890123451"), QStringLiteral("SMS"), false, {}, {}},
        {13, Blanks(30), stored, true, Zeros(24),
         QStringLiteral("Stored text").leftJustified(64) + QStringLiteral("m@n.o")},
    };
    for (const Case& c : cases) {
        SettingsRows rows;
        SetupEventSettingsList(rows, false, 2);
        const EventRecord e = MakeEvent(c.type, c.settings, c.message);
        LoadEventSettings(rows, e, false, 2);
        EventRecord built = e;
        // ASSERT ends the test at the first type whose result differs, since comparing its output
        // would mean nothing.
        ASSERT_EQ(BuildEventRecordFromList(rows, built, true), c.builds) << c.type;
        if (!c.builds) continue;
        EXPECT_EQ(built.Settings.Text(), c.built + Blanks(6)) << c.type;
        EXPECT_EQ(built.Message.Trimmed(), c.builtMessage) << c.type;
    }
}

namespace {

// The full-mode event list with its value editor, as the event editor has it.
class EventEditorHost : public ::testing::Test {
  protected:
    // Each call builds a new host, so the cases of one test share no rows or editor state.
    void Load(int type, const QString& settings, const QString& message = {}, int mMode = 1) {
        mode = mMode;
        // The host is replaced before rows and rules, so the old editor is destroyed with its
        // parent before the old rows and rules it points to are freed.
        host = std::make_unique<QWidget>();
        host->resize(700, 500);
        list = new QTreeWidget(host.get());
        list->setGeometry(0, 0, 600, 250);
        rows = std::make_unique<SettingsRows>();
        // The rules read mode through this callback on each call, so they follow the mode given to
        // Load.
        rules = std::make_unique<EventSettingsRules>(true, [this] { return mode; });
        editor = new SettingsValueEditor(host.get(), list, rows.get(), rules.get(),
                                         EventListPolicy(true));
        AddEventSettingsColumns(list);
        SetupEventSettingsList(*rows, true, mode);
        LoadEventSettings(*rows, MakeEvent(type, settings, message), true, mode);
        host->show();
        ShowEventSettingEditor(*editor, true);
    }
    void Select(const char* key) { editor->SelectRow(rows->IndexOf(QString::fromLatin1(key))); }
    // Sends real key events, so the row's key filter runs; the returned text is what the filter
    // kept.
    QString Typed(const char* key, const char* keys) {
        Select(key);
        editor->txtSettingsOptionsValue->clear();
        QTest::keyClicks(editor->txtSettingsOptionsValue, QString::fromLatin1(keys));
        return editor->txtSettingsOptionsValue->text();
    }
    // setText bypasses the key filter, and ValidateTextBox alone decides the padding or capping.
    QString Validated(const char* key, const char* typed) {
        Select(key);
        editor->txtSettingsOptionsValue->setText(QString::fromLatin1(typed));
        editor->ValidateTextBox();
        return editor->txtSettingsOptionsValue->text();
    }

    int mode = 1;
    std::unique_ptr<QWidget> host;
    QTreeWidget* list = nullptr;
    std::unique_ptr<SettingsRows> rows;
    std::unique_ptr<EventSettingsRules> rules;
    SettingsValueEditor* editor = nullptr;
};

}  // namespace

TEST_F(EventEditorHost, KeyFiltersByTypeAndRow) {
    struct Case {
        int type;
        const char* settings;
        const char* key;
        const char* keys;
        const char* kept;
    };
    // Type 8's message row (I6) keeps only digits when the first settings character is "1" and
    // lets letters through when it is "0"; type 12's C4 row accepts letters.
    const Case cases[] = {
        {9, "", "I3", "1,(-) a", "1,(-) "}, {10, "", "I1", "(5)x,", "(5),"},
        {12, "", "I1", "1a2", "12"},        {12, "", "C4", "Ab1", "Ab1"},
        {11, "", "I3", "4b", "4"},          {8, "1", "I6", "12ab", "12"},
        {8, "0", "I6", "12ab", "12ab"},     {6, "", "I11", "7x", "7"},
    };
    for (const Case& c : cases) {
        Load(c.type, QString::fromLatin1(c.settings));
        EXPECT_EQ(Typed(c.key, c.keys), QString::fromLatin1(c.kept))
            << c.type << " " << c.key << " " << c.keys;
    }
}

TEST_F(EventEditorHost, ValidationZeroFillsAndCaps) {
    struct Case {
        int type;
        const char* key;
        const char* typed;
        const char* result;
    };
    // For example, "250" in type 11's I2 is capped to "100", "7" in type 6's I11 becomes "007", an
    // empty type-12 I8 becomes "000", and type 10's " 5 " is left as typed.
    const Case cases[] = {
        {6, "I11", "7", "007"}, {11, "I2", "250", "100"}, {11, "I3", "1", "001"},
        {12, "I8", "", "000"},  {9, "I3", "12", "12"},    {8, "I1", "123", "0000123"},
        {1, "C1", "0", "001"},  {10, "I1", " 5 ", " 5 "},
    };
    for (const Case& c : cases) {
        Load(c.type, QString());
        EXPECT_EQ(Validated(c.key, c.typed), QString::fromLatin1(c.result))
            << c.type << " " << c.key << " " << c.typed;
    }
}

TEST_F(EventEditorHost, TwoWayRadioRepeatGhostsPause) {
    // Loads with mMode 2 for these rows.
    Load(7, QStringLiteral("12434230"), {}, 2);
    Select("I2");
    editor->cmbSettingsOptionsValue->setCurrentIndex(0);  // "None"
    editor->ApplyAndNext();
    EXPECT_TRUE(rows->Find(QStringLiteral("I3"))->ghosted);
    EXPECT_EQ(rows->Value(QStringLiteral("I3")), QStringLiteral("None"));
    EXPECT_EQ(rows->SelectedKey(), QStringLiteral("I4"));  // "Pause" passed
    Select("I2");
    editor->cmbSettingsOptionsValue->setCurrentIndex(3);  // "3"
    // Setting Repeat to "3" clears the ghost on Pause but keeps its "None" value, and Apply &&
    // Next now stops on I3 instead of passing it.
    editor->ApplyAndNext();
    EXPECT_FALSE(rows->Find(QStringLiteral("I3"))->ghosted);
    EXPECT_EQ(rows->Value(QStringLiteral("I3")), QStringLiteral("None"));
    EXPECT_EQ(rows->SelectedKey(), QStringLiteral("I3"));
}

TEST_F(EventEditorHost, VoicePagerMessageOpensLockedAndIsWrittenAgain) {
    Load(8, QStringLiteral("2132"), QStringLiteral("Stored words"), 2);
    Select("I6");
    EXPECT_FALSE(editor->txtSettingsOptionsValue->isHidden());
    // For the voice pager the message row is shown read-only with a grey base, so the stored text
    // can be seen but not edited.
    EXPECT_TRUE(editor->txtSettingsOptionsValue->isReadOnly());
    EXPECT_EQ(editor->txtSettingsOptionsValue->palette().color(QPalette::Base),
              QColor(0xE0, 0xE0, 0xE0));
    EXPECT_NE(rows->Find(QStringLiteral("I6"))->colour, RowColour::Ghost);  // flag only
    editor->ApplyAndNext();
    EventRecord built;
    // Applying the locked row still keeps the stored message, so the built Message holds it again.
    ASSERT_TRUE(BuildEventRecordFromList(*rows, built, false));
    EXPECT_EQ(built.Message.Trimmed(), QStringLiteral("Stored words"));
    EXPECT_FALSE(rows->Find(QStringLiteral("I6"))->ghosted);  // the next state update clears it
}

TEST_F(EventEditorHost, PagerMessageWithoutAPagerTypeCodeShowsNoEditor) {
    Load(8, QStringLiteral("2132"), {}, 2);
    // Clearing the I3 code leaves the pager message row with no editor to show.
    rows->Set(QStringLiteral("I3"), QString(), QString());
    Select("I6");
    EXPECT_EQ(editor->VisibleEditor(), nullptr);
    // In this state the key filter passes 'a' through unchanged.
    EXPECT_EQ(FilterEventSettingKey(*rows, 'a'), 'a');
}
