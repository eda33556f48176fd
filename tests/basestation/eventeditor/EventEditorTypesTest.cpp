/*
 * Checks the editor row by row for each of the 13 event types: which rows Add and Edit mode show,
 * how typed or pasted text is filtered, which list entries are preselected, which rows are
 * ghosted, how stored records decode into rows, and that saving an unchanged record keeps its file
 * bytes and sends the expected upload line. kTypeNames and kTypeLabels hold the expected names and
 * row labels by type number, and ExpectedRows builds the full key and caption lists from them.
 * EventEditorTypesTest adds helpers that type into a row, write and open a stored record, and
 * build records of a given type.
 */
#include <QApplication>
#include <QTest>

#include "basestation/eventeditor/EventEditorFixture.h"
#include "basestation/system/StationRecordLines.h"

namespace {

// Indexed by event type number; entry 0 is empty so that the index equals the type.
const char* const kTypeNames[] = {"",
                                  "Voice Paging",
                                  "Stored Tone/Voice/Alert",
                                  "Beacon Light",
                                  "Message Board",
                                  "Corridor Light",
                                  "Intercom Station",
                                  "Two-Way Radio",
                                  "Digital Pager",
                                  "Dial-Out Message",
                                  "SMS Text Message",
                                  "Multimedia",
                                  "Sequential Group",
                                  "Email Text Message"};

// The labels of each type's rows, I1 first; "Code Increment" is I2 of the
// types that carry a code.
const QStringList kTypeLabels[] = {
    {},
    {"Code", "Code Increment", "Alert Type", "Repeat", "Pause", "Pre-Tone", "Pre-Tone Repeat",
     "Alert Volume", "Timeout", "Pre-Record", "TX Channel", "Noise Reduction Filter"},
    {"Code", "Code Increment", "Pre-Programmed Alert", "Length", "Repeat", "Pause", "Pre-Tone",
     "Pre-Tone Repeat", "Alert Volume", "TX Channel"},
    {"Code", "Code Increment", "Color", "Intensity", "Pattern", "Timeout (Seconds)", "Buzzer Mode",
     "TX Channel"},
    {"Code", "Code Increment", "Slot", "Display Format", "Font", "Alignment", "Intensity",
     "Scroll Speed", "Pre-Scroll Delay (Seconds)", "Post-Scroll Delay (Seconds)", "Flash Mode",
     "Row Location", "On-Screen Time", "Timeout (Seconds)", "Buzzer Mode", "Message", "TX Channel"},
    {"Code", "Code Increment", "Lens", "Assigned Color", "Intensity", "Pattern",
     "Timeout (Seconds)", "Buzzer Mode", "TX Channel"},
    {"Code", "Code Increment", "Mode", "Answer Mode", "Alert Volume", "Station Volume",
     "Audio Output Mode", "Timeout (Seconds)", "Station Squelch Level", "Console Squelch Level",
     "Alert Event", "TX Channel"},
    {"Alert Type", "Repeat", "Pause", "CTCSS", "Console Volume", "TX Channel"},
    {"Code", "Code Increment", "Pager Type", "Baud Rate", "Function", "Message", "TX Channel"},
    {"Pre-Programmed Alert", "Repeat", "Telephone Number"},
    {"Telephone Number", "Message", "Mode"},
    {"Code", "Code Increment", "Voice Event", "Pre-Programmed Alert Event", "Beacon Event",
     "Message Board Event"},
    {"Event 1", "Event 2", "Event 3", "Event 4", "Event 5", "Event 6", "Event 7", "Event 8"},
    {"Email Address", "Message"},
};

// A type carries a code exactly when its second label is "Code Increment". QStringList::value
// returns an empty string past the end, so short lists give false; this holds for types 1-6, 8 and
// 11.
bool HasCode(int type) { return kTypeLabels[type].value(1) == QLatin1String("Code Increment"); }

// Keys and captions the list should hold: the common rows, then the type rows.
void ExpectedRows(int type, bool addMode, QStringList& keys, QStringList& captions) {
    // Add mode starts with six common rows, C1-C6; Edit mode has four, C1, C4, C5 and C6.
    const QStringList common =
        addMode ? QStringList{"From Event ID", "To Event ID", "Copy Settings from Event ID",
                              "Description",   "Event Type",  "Event Mode"}
                : QStringList{"Event ID", "Description", "Event Type", "Event Mode"};
    const QStringList commonKeys = addMode ? QStringList{"C1", "C2", "C3", "C4", "C5", "C6"}
                                           : QStringList{"C1", "C4", "C5", "C6"};
    keys = commonKeys;
    QStringList labels = common;
    for (int n = 1; n <= kTypeLabels[type].size(); ++n) {
        // Edit mode drops the "Code Increment" row of types with a code, but the keys keep their
        // numbers, so type 1 goes I1, I3, I4 and so on.
        if (n == 2 && HasCode(type) && !addMode) continue;
        keys << QStringLiteral("I%1").arg(n);
        labels << kTypeLabels[type][n - 1];
    }
    captions.clear();
    for (int i = 0; i < labels.size(); ++i)
        captions << QStringLiteral("%1 - %2").arg(i + 1, 2, 10, QLatin1Char('0')).arg(labels[i]);
}

class EventEditorTypesTest : public EventEditorTest {
  protected:
    QStringList Keys() const {
        QStringList keys;
        for (int i = 0; i < editor->Rows().Count(); ++i) keys << editor->Rows().At(i).key;
        return keys;
    }
    QStringList Captions() const {
        QStringList captions;
        for (int i = 0; i < editor->Rows().Count(); ++i) captions << editor->Rows().Caption(i);
        return captions;
    }
    // Types the keys into the selected row's text box (or pastes the text) and applies.
    void Type(const QString& key, const QString& keys, bool paste = false) {
        const int index = editor->Rows().IndexOf(key);
        ASSERT_GE(index, 0) << key.toStdString();
        editor->editor->SelectRow(index);
        // Type only works on text rows; a row that shows the combo fails here.
        ASSERT_FALSE(editor->txtSettingsOptionsValue->isHidden()) << key.toStdString();
        editor->txtSettingsOptionsValue->clear();
        // keyClicks sends each character through the box's key handling one at a time; setText
        // puts the whole string in at once, as a paste would.
        if (paste)
            editor->txtSettingsOptionsValue->setText(keys);
        else
            QTest::keyClicks(editor->txtSettingsOptionsValue, keys);
        editor->cmdApplySettingsOptions->click();
    }
    // Writes the event as record 7 and opens it in Edit mode.
    void OpenStored(const EventRecord& event, int id = 7) {
        // Edit mode loads the event from the file by the selected ID, so the record is written
        // first.
        ASSERT_TRUE(WriteRecordAt(gSettings.EventFile.Trimmed(), id, event));
        system.selectedId = id;
        OpenEditor(SystemWindowAccess::kModeEdit);
    }
    void Close() {
        delete editor;
        editor = nullptr;
    }
    // Every record made here uses ID 7, code 1234 and mode "1"; only the type, the settings and
    // the message vary.
    static EventRecord Event(int type, const QString& settings, const QString& message = {}) {
        EventRecord e;
        e.EventID = 7;
        e.Description.Set(QStringLiteral("Stored"));
        e.Code = 1234;
        e.EventType = int16_t(type);
        e.EventMode.Set(QStringLiteral("1"));
        e.Settings.Set(settings);
        e.Message.Set(message);
        e.InUse = true;
        return e;
    }
};

}  // namespace

TEST_F(EventEditorTypesTest, RowsOfEveryTypeInAddMode) {
    OpenEditor(SystemWindowAccess::kModeAdd);
    Apply("C1", "10");
    Apply("C2", "12");
    Apply("C4", "Hall");
    // Every type in turn, each replacing the rows of the one before.
    for (int type : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 4, 9}) {
        Apply("C5", kTypeNames[type]);
        QStringList keys, captions;
        ExpectedRows(type, true, keys, captions);
        EXPECT_EQ(Keys(), keys) << type;
        EXPECT_EQ(Captions(), captions) << type;
        EXPECT_EQ(editor->Rows().Value("C5"), kTypeNames[type]);
        EXPECT_EQ(editor->Rows().Code("C5"), QString::number(type));
        EXPECT_EQ(editor->Rows().Value("C1"), "010") << type;
        EXPECT_EQ(editor->Rows().Value("C2"), "012") << type;
        EXPECT_EQ(editor->Rows().Value("C4"), "Hall") << type;
        for (int i = 0; i < editor->Rows().Count(); ++i) {
            const SettingsRow& row = editor->Rows().At(i);
            // Ghosted rows are skipped because they hold a forced value rather than an empty one.
            if (!row.key.startsWith('I') || row.ghosted) continue;
            const bool increment = HasCode(type) && row.key == "I2";
            // Every shown type row starts empty, except the increment, which starts at "001".
            EXPECT_EQ(row.value, increment ? "001" : "") << type << " " << row.key.toStdString();
        }
    }
    // The last change, 4 -> 9: three empty rows from 07.
    EXPECT_EQ(editor->Rows().Count(), 9);
    EXPECT_EQ(Captions().mid(6),
              QStringList({"07 - Pre-Programmed Alert", "08 - Repeat", "09 - Telephone Number"}));
}

TEST_F(EventEditorTypesTest, RowsOfEveryTypeInEditMode) {
    for (int type = 1; type <= 13; ++type) {
        OpenStored(Event(type, QString()));
        QStringList keys, captions;
        ExpectedRows(type, false, keys, captions);
        EXPECT_EQ(Keys(), keys) << type;
        EXPECT_EQ(Captions(), captions) << type;
        EXPECT_EQ(editor->Rows().SelectedKey(), "C4") << type;
        // I2 exists in Edit mode only for types without a code, where it is an ordinary row rather
        // than the dropped increment.
        EXPECT_EQ(editor->Rows().Has("I2"), !HasCode(type)) << type;
        Close();
    }
    OpenStored(Event(1, QString()));
    EXPECT_EQ(editor->Rows().Caption(4), "05 - Code");
    // The Event ID is shown locked and light grey.
    editor->editor->SelectRow(editor->Rows().IndexOf("C1"));
    EXPECT_TRUE(editor->Rows().Find("C1")->ghosted);
    EXPECT_TRUE(editor->txtSettingsOptionsValue->isReadOnly());
    // The locked row's text box is read-only with a light grey base.
    EXPECT_EQ(editor->txtSettingsOptionsValue->palette().color(QPalette::Base),
              QColor(224, 224, 224));
    // Worked number: the four common rows plus the 11 type-1 rows left after dropping the
    // increment make 15.
    EXPECT_EQ(editor->Rows().Caption(editor->Rows().Count() - 1), "15 - Noise Reduction Filter");
}

TEST_F(EventEditorTypesTest, TypedValuesAfterApply) {
    struct Case {
        int type;
        const char* before;  // a list row set first ("I3=Numeric"), or ""
        const char* key;
        QString keys;
        QString value;
        bool paste = false;
    };
    // Examples: C1 "0" or empty becomes "001" and "a7" becomes "007"; To "5" below a From of "010"
    // becomes "010"; I1 keeps digits only, up to seven; a type-1 increment of 250 becomes "100";
    // message rows are cut to 96 (type 4) or 64 (type 13) characters.
    const Case cases[] = {
        {1, "", "C1", "0", "001"},
        {1, "", "C1", "", "001"},
        {1, "", "C1", "a7", "007"},
        {1, "C1=010", "C2", "5", "010"},
        {1, "", "C2", "5", "005"},
        {1, "", "C3", "", "000"},
        {1, "", "I1", "12x34", "0001234"},
        {1, "", "I1", "123456789", "1234567"},
        {1, "", "I2", "250", "100"},
        {1, "", "I2", "0", "000"},
        {2, "", "I2", "99", "099"},
        {3, "", "I6", "12", "00012"},
        {4, "", "I14", "9s", "00009"},
        {4, "", "I16", QString(100, 'm'), QString(96, 'm')},
        {5, "", "I7", "30", "00030"},
        {6, "", "I11", "7x", "007"},
        {8, "", "I6", "12ab", "12ab"},  // no pager type chosen yet
        {8, "I3=Numeric", "I6", "12ab", "12"},
        {8, "I3=Alphanumeric", "I6", "12ab", "12ab"},
        {9, "", "I3", "1,(-) a2", "1,(-) 2"},
        {10, "", "I1", "(555) 12-3,4x", "(555) 12-3,4"},
        {10, "", "I2", "Ab, 1!", "Ab, 1!"},
        {10, "", "I2", "one\ttwo\r\n", "onetwo", true},
        {11, "", "I3", "4b", "004"},
        {11, "", "I6", "", "000"},
        {12, "", "I1", "5a", "005"},
        {12, "", "I8", "1234", "123"},
        {12, "", "C4", "Ab1", "Ab1"},
        {13, "", "I1", "desk@example.org", "desk@example.org"},
        {13, "", "I1", "a@b\n.c", "a@b.c", true},
        {13, "", "I2", QString(70, 'x'), QString(64, 'x')},
        {13, "", "I2", "Fire\r\ndrill", "Firedrill", true},
    };
    for (const Case& c : cases) {
        // A fresh editor for each case, so no value carries over from the case before.
        OpenEditor(SystemWindowAccess::kModeAdd);
        Apply("C5", kTypeNames[c.type]);
        // An empty before string splits into one part, so no row is set first.
        const QStringList before = QString::fromLatin1(c.before).split('=');
        if (before.size() == 2) {
            // C1 is a text row, so it is typed; the other before rows are list rows, applied by
            // entry text.
            if (before[0] == "C1")
                Type(before[0], before[1]);
            else
                Apply(before[0], before[1]);
        }
        Type(c.key, c.keys, c.paste);
        EXPECT_EQ(editor->Rows().Value(c.key), c.value)
            << c.type << " " << c.key << " " << c.keys.toStdString();
        Close();
    }
}

// Selecting C5 for the first time fills it with its first entry, Voice Paging with code "1", and
// adds that type's rows: 6 + 12 = 18.
TEST_F(EventEditorTypesTest, FirstShowOfTheListRows) {
    OpenEditor(SystemWindowAccess::kModeAdd);
    editor->editor->SelectRow(editor->Rows().IndexOf("C5"));
    EXPECT_EQ(editor->cmbSettingsOptionsValue->count(), 13);
    EXPECT_EQ(editor->cmbSettingsOptionsValue->itemText(10), "Email Text Message");
    EXPECT_EQ(editor->Rows().Value("C5"), "Voice Paging");
    EXPECT_EQ(editor->Rows().Code("C5"), "1");
    EXPECT_EQ(editor->Rows().Count(), 18);
    EXPECT_EQ(editor->Rows().Value("I2"), "001");
    editor->editor->SelectRow(editor->Rows().IndexOf("C6"));
    // C6 takes its preselected entry "Auto" with code "2" when first selected.
    EXPECT_EQ(editor->Rows().Value("C6"), "Auto");
    EXPECT_EQ(editor->Rows().Code("C6"), "2");
    // The stored alerts: eight embedded tones, then stored messages from 9.
    Apply("C5", "Stored Tone/Voice/Alert");
    editor->editor->SelectRow(editor->Rows().IndexOf("I3"));
    // 99 alerts: eight embedded tones at indexes 0-7, then stored messages numbered from 9.
    EXPECT_EQ(editor->cmbSettingsOptionsValue->count(), 99);
    EXPECT_EQ(editor->cmbSettingsOptionsValue->itemText(7), "Embedded 8 - School Bell");
    EXPECT_EQ(editor->cmbSettingsOptionsValue->itemText(8), "Stored Message 9");
    EXPECT_EQ(editor->Rows().Value("I3"), "Embedded 1 - Single Tone");
    EXPECT_EQ(editor->Rows().Code("I3"), "1");
    Apply("C5", "Voice Paging");
    // "Alert Volume" shows its preselected entry but stays empty until applied.
    editor->editor->SelectRow(editor->Rows().IndexOf("I8"));
    EXPECT_EQ(editor->cmbSettingsOptionsValue->currentText(), "2");
    // Selecting the row shows the preselected "2" in the combo, but the row's value stays empty
    // until Apply.
    EXPECT_EQ(editor->Rows().Value("I8"), "");
    editor->cmdApplySettingsOptions->click();
    EXPECT_EQ(editor->Rows().Value("I8"), "2");
    EXPECT_EQ(editor->Rows().Code("I8"), "2");
}

TEST_F(EventEditorTypesTest, VoicePagingGhostsPauseAndPreRecord) {
    OpenEditor(SystemWindowAccess::kModeAdd);
    Apply("C5", "Voice Paging");
    // Repeat "None" ghosts Pause, forces it to "None" with code "0", and makes Apply && Next pass
    // over it to I6.
    Apply("I4", "None");
    const SettingsRow* pause = editor->Rows().Find("I5");
    EXPECT_TRUE(pause->ghosted);
    EXPECT_EQ(pause->value, "None");
    EXPECT_EQ(pause->code, "0");
    EXPECT_EQ(editor->Rows().SelectedKey(), "I6");  // "Pause" passed over
    Apply("I3", "Stored Message 5");
    // A stored message as alert type ghosts Pre-Record and forces "No"; switching back to "Live"
    // removes the ghosting but keeps "No".
    EXPECT_TRUE(editor->Rows().Find("I10")->ghosted);
    EXPECT_EQ(editor->Rows().Value("I10"), "No");
    EXPECT_EQ(editor->Rows().Code("I10"), "0");
    Apply("I3", "Live");
    EXPECT_FALSE(editor->Rows().Find("I10")->ghosted);
    EXPECT_EQ(editor->Rows().Value("I10"), "No");
    // A ghosted row selected by a click is locked.
    Apply("I4", "None");
    editor->editor->SelectRow(editor->Rows().IndexOf("I5"));
    // A ghosted row selected by a click locks its combo as well.
    EXPECT_TRUE(editor->editor->ComboLocked());
}

TEST_F(EventEditorTypesTest, VoicePagerLocksTheMessage) {
    OpenEditor(SystemWindowAccess::kModeAdd);
    Apply("C5", "Digital Pager");
    // With the "Voice" pager type the message row is read-only and grey; "Numeric" makes it
    // editable again.
    Apply("I3", "Voice");
    editor->editor->SelectRow(editor->Rows().IndexOf("I6"));
    EXPECT_TRUE(editor->txtSettingsOptionsValue->isReadOnly());
    EXPECT_EQ(editor->txtSettingsOptionsValue->palette().color(QPalette::Base),
              QColor(224, 224, 224));
    Apply("I3", "Numeric");
    editor->editor->SelectRow(editor->Rows().IndexOf("I6"));
    EXPECT_FALSE(editor->txtSettingsOptionsValue->isReadOnly());
}

TEST_F(EventEditorTypesTest, VoicePagingToTwoWayRadioReplacesTheRows) {
    OpenEditor(SystemWindowAccess::kModeAdd);
    Apply("C5", "Voice Paging");
    Apply("I1", "1234");
    Apply("I3", "Stored Message 7");
    // Changing the type rebuilds all type rows from empty. Two-Way Radio has no code, so its I3
    // "Repeat" is ghosted at "None" until the alert type is set.
    Apply("C5", "Two-Way Radio");
    QStringList keys, captions;
    ExpectedRows(7, true, keys, captions);
    EXPECT_EQ(Captions(), captions);
    EXPECT_EQ(captions.mid(6, 1), QStringList{"07 - Alert Type"});
    EXPECT_EQ(captions.last(), "12 - TX Channel");
    EXPECT_EQ(editor->Rows().Value("I1"), "");        // nothing carried over
    EXPECT_TRUE(editor->Rows().Find("I3")->ghosted);  // "Repeat" has no code yet
    EXPECT_EQ(editor->Rows().Value("I3"), "None");
    Close();

    // The same in Edit mode on a stored voice paging event.
    OpenStored(Event(1, QStringLiteral("21100010530010")));
    Apply("C5", "Two-Way Radio");
    ExpectedRows(7, false, keys, captions);
    EXPECT_EQ(Captions(), captions);
    // In Edit mode the description loaded from the record survives the type change.
    EXPECT_EQ(editor->Rows().Value("C4"), "Stored");
}

TEST_F(EventEditorTypesTest, EnterKeysAndTheLastRow) {
    OpenEditor(SystemWindowAccess::kModeAdd);
    editor->activateWindow();
    // The window must be active for focus and key events to reach its widgets.
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
    Apply("C5", "Email Text Message");
    editor->editor->SelectRow(editor->Rows().IndexOf("C4"));
    editor->txtSettingsOptionsValue->setText("Typed");
    editor->lvwSettingsOptions->setFocus();
    // A list value set by code while the list has the focus does not make
    // Apply && Next the default.
    editor->editor->SelectRow(editor->Rows().IndexOf("C6"));
    editor->lvwSettingsOptions->setFocus();
    editor->cmbSettingsOptionsValue->setCurrentIndex(1);
    // Setting the combo from code while the list has the focus must not make Apply && Next the
    // default button, or Return in the list would apply.
    EXPECT_FALSE(editor->cmdApplySettingsOptions->isDefault());
    editor->editor->SelectRow(editor->Rows().IndexOf("C4"));
    editor->txtSettingsOptionsValue->setText("Typed");
    editor->lvwSettingsOptions->setFocus();
    // Return in the list moves the focus away without applying the typed C4 text.
    QTest::keyClick(editor->lvwSettingsOptions, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), editor->lvwSettingsOptions);
    EXPECT_EQ(editor->Rows().Value("C4"), "");
    EXPECT_EQ(editor->Rows().SelectedKey(), "C4");

    editor->txtSettingsOptionsValue->setFocus();
    editor->txtSettingsOptionsValue->clear();
    QTest::keyClicks(editor->txtSettingsOptionsValue, "Hall");
    // Return in the text box applies the value and moves on to C5.
    QTest::keyClick(editor->txtSettingsOptionsValue, Qt::Key_Return);
    EXPECT_EQ(editor->Rows().Value("C4"), "Hall");
    EXPECT_EQ(editor->Rows().SelectedKey(), "C5");

    editor->editor->SelectRow(editor->Rows().IndexOf("I2"));  // the last row
    editor->txtSettingsOptionsValue->setFocus();
    QTest::keyClicks(editor->txtSettingsOptionsValue, "Leave now");
    // On the last row Return applies but stays on I2, and the focus goes back to the list.
    QTest::keyClick(editor->txtSettingsOptionsValue, Qt::Key_Return);
    EXPECT_EQ(editor->Rows().Value("I2"), "Leave now");
    EXPECT_EQ(editor->Rows().SelectedKey(), "I2");
    EXPECT_EQ(QApplication::focusWidget(), editor->lvwSettingsOptions);
}

TEST_F(EventEditorTypesTest, CopyFromAMessageBoardEventInUse) {
    EventRecord board =
        Event(4, QStringLiteral("4203051116240579100024003"), QStringLiteral("Assembly at ten"));
    board.EventID = 5;
    board.Description.Set(QStringLiteral("Board"));
    *FindEventRecord(5) = board;
    OpenEditor(SystemWindowAccess::kModeAdd);
    Apply("C1", "20");
    Apply("C2", "22");
    Apply("C3", "5");
    QStringList keys, captions;
    ExpectedRows(4, true, keys, captions);
    EXPECT_EQ(Captions(), captions);
    // Worked count: six common rows plus the 17 message-board rows make 23.
    EXPECT_EQ(editor->Rows().Count(), 23);
    EXPECT_EQ(editor->Rows().Value("C1"), "020");
    EXPECT_EQ(editor->Rows().Value("C2"), "022");
    // C3 is cleared after a copy; From and To keep the values typed before it.
    EXPECT_EQ(editor->Rows().Value("C3"), "");
    EXPECT_EQ(editor->Rows().Value("C4"), "Board");
    EXPECT_EQ(editor->Rows().Value("C5"), "Message Board");
    EXPECT_EQ(editor->Rows().Value("C6"), "Manual");
    EXPECT_EQ(editor->Rows().Value("I1"), "0001234");
    EXPECT_EQ(editor->Rows().Value("I2"), "001");
    EXPECT_EQ(editor->Rows().Value("I3"), "42");
    EXPECT_EQ(editor->Rows().Value("I16"), "Assembly at ten");
    EXPECT_EQ(editor->Rows().SelectedKey(), "C4");
    Close();

    // An ID past the event table copies nothing.
    gEventTable.resize(10);
    OpenEditor(SystemWindowAccess::kModeAdd);
    Apply("C1", "20");
    Apply("C3", "500");
    EXPECT_EQ(editor->Rows().Value("C3"), "500");
    EXPECT_EQ(editor->Rows().Value("C4"), "");
    EXPECT_EQ(editor->Rows().Count(), 6);
    EXPECT_EQ(editor->Rows().SelectedKey(), "C4");
}

TEST_F(EventEditorTypesTest, TheReservedEventQuestionByRangeAndMode) {
    Station();
    system.offline->setChecked(true);
    const QString question = "Event 897 is system reserved and will not be programmed. Continue ?";
    struct Case {
        const char* from;
        const char* to;
        bool asks;
    } cases[] = {
        {"890", "900", true}, {"897", "897", true}, {"898", "900", false}, {"880", "896", false}};
    for (const Case& c : cases) {
        OpenEditor(SystemWindowAccess::kModeAdd);
        FillVoicePaging(c.from, c.to, "100");
        messages.clear();
        // No is answered only where the question comes; the other ranges save offline without a
        // question.
        if (c.asks) Answer(7);
        editor->cmdSave->click();
        EXPECT_EQ(Texts().contains(question), c.asks) << c.from << "-" << c.to;
        // No writes nothing; a range without 897 is written.
        EventRecord r;
        // The To record is read back: a range answered No leaves it unwritten, and a range without
        // 897 has it in use.
        const bool written =
            ReadRecordAt(gSettings.EventFile.Trimmed(), QString::fromLatin1(c.to).toInt(), r) &&
            r.InUse;
        EXPECT_EQ(written, !c.asks) << c.from << "-" << c.to;
        Close();
    }
    // Editing 897 asks nothing.
    OpenStored(Event(1, QStringLiteral("21100010530010")), 897);
    messages.clear();
    editor->cmdSave->click();
    EXPECT_FALSE(Texts().contains(question));
    EXPECT_FALSE(editor->isVisible());
}

// Every type saved offline from the editor with its "Message" row left empty:
// only an empty required row stops the save.
TEST_F(EventEditorTypesTest, SaveOfEveryTypeWithTheMessageLeftEmpty) {
    Station();
    system.offline->setChecked(true);
    const QString path = gSettings.EventFile.Trimmed();
    // Indexed by type: the key of the type's message row (I16 for type 4, I6 for 8, I2 for 10 and
    // 13), or empty where the type has none.
    const QString messageRows[] = {"", "", "", "", "I16", "", "", "", "I6", "", "I2", "", "", "I2"};
    for (int type = 1; type <= 13; ++type) {
        // Each type saves to its own ID, 101-113, so the records do not overwrite one another.
        const QString id = QString::number(100 + type);
        OpenEditor(SystemWindowAccess::kModeAdd);
        Apply("C1", id);
        Apply("C2", id);
        Apply("C5", kTypeNames[type]);
        // Text rows get "1", except the message row, which is left empty; list rows take their
        // preselected entry.
        for (int i = editor->Rows().IndexOf("C6"); i < editor->Rows().Count(); ++i) {
            editor->editor->SelectRow(i);
            if (!editor->txtSettingsOptionsValue->isHidden())
                editor->txtSettingsOptionsValue->setText(
                    editor->Rows().At(i).key == messageRows[type] ? QString() : "1");
            editor->cmdApplySettingsOptions->click();
        }
        messages.clear();
        editor->cmdSave->click();
        EXPECT_FALSE(Texts().contains("Please select applicable value.")) << type;
        EventRecord r;
        ASSERT_TRUE(ReadRecordAt(path, id.toInt(), r)) << type;
        EXPECT_TRUE(r.InUse) << type;
        EXPECT_EQ(r.EventType, type);
        Close();
    }
    // A telephone number is required.
    OpenEditor(SystemWindowAccess::kModeAdd);
    Apply("C1", "120");
    Apply("C2", "120");
    Apply("C5", "Dial-Out Message");
    Apply("I1", "Stored Message 3");
    Apply("I2", "2");
    messages.clear();
    editor->cmdSave->click();
    // The empty required phone number row stops the save and is selected.
    EXPECT_TRUE(Texts().contains("Please select applicable value."));
    EXPECT_EQ(editor->Rows().SelectedKey(), "I3");
    EXPECT_TRUE(editor->isVisible());
}

// Records of every type as the editor shows them.
TEST_F(EventEditorTypesTest, StoredEventsDecodeIntoTheRows) {
    const QString email = QStringLiteral("Hello all") + QString(55, ' ') + "desk@example.org";
    struct Case {
        int type;
        QString settings;
        QString message;
        const char* key;
        const char* value;
        const char* code;
    };
    // Each settings character's code is its character value minus '0', so ':' is 10, '=' is 13 and
    // ' ' is -16. For example, type 2 shows ':' in I5 as "20" and '=' as "240", while type 1 shows
    // "1005" in I9 as "16 Min." with code 5.
    const Case cases[] = {
        {1, "", "", "C1", "007", ""},
        {1, "", "", "I1", "0001234", ""},
        {1, "", "", "C6", "Manual", "1"},
        {1, "10000000000", "", "I3", "Live", "0"},
        {1, "1000000000", "", "I6", "None", "0"},
        {1, "10000003", "", "I11", "Channel 3", "3"},
        {1, "10000000", "", "I11", "Default", "0"},
        {1, "1000", "", "I9", "1 Min.", "0"},
        {1, "1005", "", "I9", "16 Min.", "5"},
        {1, "4", "", "I8", "4 - High", "4"},
        {2, "05", "", "I3", "Embedded 5 - Emergency Cleared", "5"},
        {2, "12", "", "I3", "Stored Message 12", "12"},
        {2, "00", "", "I3", "Embedded 1 - ", "0"},
        {2, "0000005", "", "I5", "5", "5"},
        {2, "000000:", "", "I5", "20", "10"},
        {2, "000000=", "", "I5", "240", "13"},
        {2, "000000 ", "", "I5", "None", "-16"},
        {3, "", "", "I4", "8", "0"},
        {3, "00000", "", "I4", "8", "0"},
        {3, " ", "", "I5", "Off", "0"},
        {3, "7", "", "I5", "On", "7"},
        {3, "1003400045612", "", "I6", "00456", ""},
        {4, "99", "", "I3", "Any", "99"},
        {4, "42", "", "I3", "42", "42"},
        {4, "00", "", "I3", "Clear Display", "0"},
        {4, "0000000", "", "I4", "1", "0"},
        {4, "00000", "", "I13", "5 Seconds", "0"},
        {4, "00007", "", "I13", "15 Seconds", "7"},
        {4, "", "  Board text  ", "I16", "Board text", ""},
        {5, "000000", "", "I5", "8", "0"},
        {5, "0004", "", "I3", "4", "4"},
        {6, "0000005", "", "I7", "Speaker", "5"},
        {6, "0000001", "", "I7", "Handset", "1"},
        {6, "000000000", "", "I9", "1", "0"},
        {6, "00000000000042", "", "I11", "042", ""},
        {7, "12434230", "", "I4", "254.1", "43"},
        {7, "12", "", "I1", "Stored Message 12", "12"},
        {8, "2132", "Page text", "I3", "Voice", "2"},
        {8, "2132", "Page text", "I6", "Page text", ""},
        {9, "5551234 (1)07", "", "I3", "5551234 (1)0", ""},
        {9, "5551234     073", "", "I1", "Stored Message 7", "7"},
        {10, "555,1234       1", "Text", "I1", "555,1234", ""},
        {10, "555,1234       1", "Text", "I3", "Remote", "1"},
        {10, "", "Sms body", "I2", "Sms body", ""},
        {11, "001002003004", "", "I5", "003", ""},
        {12, "001002003004005006007008999", "", "I8", "008", ""},
        {13, "", email, "I1", "desk@example.org", ""},
        {13, "", email, "I2", "Hello all", ""},
        {13, "", "", "I1", "", ""},
        {13, "", "", "I2", "", ""},
        {14, "", "", "C5", "Voice Paging", "14"},
    };
    for (const Case& c : cases) {
        OpenStored(Event(c.type, c.settings, c.message));
        const std::string what =
            std::to_string(c.type) + " " + c.key + " '" + c.settings.toStdString() + "'";
        ASSERT_TRUE(editor->Rows().Has(c.key)) << what;
        EXPECT_EQ(editor->Rows().Value(c.key), c.value) << what;
        EXPECT_EQ(editor->Rows().Code(c.key), c.code) << what;
        Close();
    }
    // Type 14: no type rows.
    OpenStored(Event(14, QString()));
    // Type 14 has no type rows, so only the four common rows remain.
    EXPECT_EQ(editor->Rows().Count(), 4);
    Close();

    // A slot never written, and a record past the end of the file.
    for (int id : {7, 60}) {
        // Each pass writes an empty record to slot 7; for ID 60 the editor then opens a record
        // past the end of the file.
        OpenStored(EventRecord{}, 7);
        if (id != 7) {
            Close();
            system.selectedId = id;
            OpenEditor(SystemWindowAccess::kModeEdit);
        }
        EXPECT_EQ(editor->Rows().Value("C1"), "000") << id;
        EXPECT_EQ(editor->Rows().Value("C5"), "Voice Paging") << id;
        // An empty record has type 0: C5 shows the first entry, but its code stays "0".
        EXPECT_EQ(editor->Rows().Code("C5"), "0") << id;
        EXPECT_EQ(editor->Rows().Value("C6"), "Auto") << id;
        EXPECT_EQ(editor->Rows().Count(), 4) << id;
        EXPECT_EQ(editor->Rows().SelectedKey(), "C4") << id;
        Close();
    }
}

// A record of every type made by the builder, opened for editing and saved
// unchanged online: the file keeps its bytes and the station gets the line
// the system window would upload for it.
TEST_F(EventEditorTypesTest, EveryTypeSavesUnchanged) {
    // The email message is a 64-character text part (padded with spaces) followed by the address.
    const QString email = QStringLiteral("Note") + QString(60, ' ') + "desk@example.org";
    const struct {
        int type;
        QString settings;
        QString message;
    } cases[] = {
        {1, "21130122334105", ""},
        {2, "03011:34052110", ""},
        {3, "2033160000120", ""},
        {4, "4200070171140362780123452", "Board words"},
        {5, "20344231000302", ""},
        {6, "21134211593042", ""},
        {7, "12434230", ""},
        {8, "1022", "8675309"},
        {9, "555 123-4567053", ""},
        {10, "(555),123     1", "Sms words"},
        {11, "001002003004", ""},
        {12, "001002003004005006007008", ""},
        {13, "", email},
    };
    devsim::DeviceSimulator& sim = Station();
    const QString path = gSettings.EventFile.Trimmed();
    for (const auto& c : cases) {
        // The builder's record of the type.
        SettingsRows rows;
        SetupEventSettingsList(rows, true, SystemWindowAccess::kModeEdit);
        EventRecord record = Event(c.type, c.settings, c.message);
        // Types without a code are given code 0, so the builder's record matches what a save would
        // produce.
        if (!eventeditor::TypeHasCode(c.type)) record.Code = 0;
        LoadEventSettings(rows, record, true, SystemWindowAccess::kModeEdit);
        // The rows are loaded from the record and built back into it, so the file and the
        // in-memory table hold the builder's form before the save.
        ASSERT_TRUE(BuildEventRecordFromList(rows, record, false)) << c.type;
        *FindEventRecord(7) = record;
        OpenStored(record);
        QByteArray before;
        // Record 7 sits at offset 6 * 500 in the file.
        ASSERT_TRUE(data::ReadFileAt(path, 6 * 500, 500, before).Ok());
        sim.ClearTranscript();
        // The tables are cleared so that the event log holds only the lines from this save.
        tables->Clear();
        editor->cmdSave->click();
        EXPECT_FALSE(editor->isVisible()) << c.type;
        QByteArray after;
        ASSERT_TRUE(data::ReadFileAt(path, 6 * 500, 500, after).Ok());
        EXPECT_EQ(after, before) << c.type;
        const std::vector<std::string> log = tables->EventLog();
        // An unchanged Edit save sends just "!FS", one "PEV" line and "!FD".
        ASSERT_EQ(log.size(), 3u) << c.type;
        EXPECT_EQ(log[0], "!FS");
        EXPECT_EQ(log[1], ("PEV" + BuildEventUpload(record)).toStdString()) << c.type;
        EXPECT_EQ(log[2], "!FD");
        Close();
    }
}
