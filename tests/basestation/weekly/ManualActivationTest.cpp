/*
 * Tests manual tone and bell activation. First come the rules that turn settings rows I1..I9 into
 * a ToneActivationRecord or a refusal; then the dialog itself, which shows defaults, ghosts rows
 * by alert type, sends to a simulated station and remembers defaults. Rows builds a full row set
 * like the dialog's, and ApplyRow from the weekly fixture changes one row as a user would.
 * OpenDialog shows each dialog over one shared opener widget, which must be enabled again once the
 * dialog closes.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>

#include "WeeklyFixture.h"
#include "basestation/weekly/KX_GEN_ToneManualActivation.h"
#include "basestation/weekly/ManualActivation.h"
#include "support/UnnamedControls.h"
#include "vocabulary/ToneLists.h"

using devsim::ScriptedReply;
using Kind = devsim::ScriptedReply::Kind;

namespace {

// Rows for a type, action, duration and the tone codes.
SettingsRows Rows(int type, int action, const QString& duration, int level = 1, int length = 0,
                  int repeat = 0, int pause = 0) {
    SettingsRows rows;
    // Starts from the manual row set, then sets zone 007 and each row's shown text with its stored
    // value; I1 and I8 get only a text.
    manual::AddManualRows(rows);
    rows.Set("I1", "007");
    rows.Set("I2", DeviceFunctionText(type, true), QString::number(type));
    rows.Set("I3", QString::number(level), QString::number(level));
    rows.Set("I4", QString::number(length), QString::number(length));
    rows.Set("I5", QString::number(repeat), QString::number(repeat));
    rows.Set("I6", QString::number(pause), QString::number(pause));
    rows.Set("I7", ActivationActionText(action, true), QString::number(action));
    rows.Set("I8", duration);
    rows.Set("I9", "No", "0");
    return rows;
}

std::string LineDigits(const ToneActivationRecord& r) {  // Length, Level, Pause, Repeat
    // Digits go in the order Parameter1, 2, 4, 3, so the last case reads length 2, level 3, pause
    // 1, repeat 4 as "2314".
    return std::to_string(r.Parameter1) + std::to_string(r.Parameter2) +
           std::to_string(r.Parameter4) + std::to_string(r.Parameter3);
}

TEST(ManualActivationRulesTest, ParameterDigits) {
    struct Case {
        SettingsRows rows;
        std::string line;
    };
    // Type 98 with 01:10:00 gives 7000, and type 99 with 00:01:30 gives 1090; every record carries
    // zone 7 from row I1.
    const Case cases[] = {
        {Rows(98, 1, "01:10:00"), "7000"},    {Rows(99, 1, "00:01:30"), "1090"},
        {Rows(99, 2, "00:00:00"), "1000"},    {Rows(99, 3, "00:00:00"), "0000"},
        {Rows(95, 1, "01:30:00", 2), "0290"}, {Rows(95, 2, "00:00:00", 2), "9299"},
        {Rows(96, 1, "00:00:00", 0), "0000"}, {Rows(3, 1, "00:00:00", 3, 2, 4, 1), "2314"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows.Value("I2").toStdString() + " " + c.rows.Value("I7").toStdString());
        const ToneActivationRecord r = manual::ManualActivationFromRows(c.rows);
        EXPECT_EQ(LineDigits(r), c.line);
        EXPECT_EQ(r.Number, 7);
    }
}

TEST(ManualActivationRulesTest, RowChecks) {
    struct Case {
        SettingsRows rows;
        QString key;
        QString message;
    };
    SettingsRows zone = Rows(1, 1, "00:00:00");
    zone.Set("I1", "000");
    // For type 98, 79 minutes is 01:19:00 and is accepted, while one second more or zero is
    // refused. Type 99 is refused at 00:00:00, action 3 does not apply to type 95, and zone 000
    // fails on I1.
    const Case cases[] = {
        {Rows(98, 1, "00:00:00"), "I8", "This Alert Type requires a Duration value of 0 to 79"},
        {Rows(98, 1, "01:19:00"), "", ""},
        {Rows(98, 1, "01:19:01"), "I8", "This Alert Type requires a Duration value of 0 to 79"},
        {Rows(99, 1, "00:00:00"), "I8", "This Alert Type requires a Duration value of 1 second"},
        {Rows(95, 3, "00:00:00"), "I7", "This Action is not applicable"},
        {zone, "I1", "An active event requires a Zone / Device between 1 and 999."},
    };
    for (const Case& c : cases) {
        const auto refusal = manual::CheckManualRows(c.rows);
        if (c.key.isEmpty()) {
            EXPECT_FALSE(refusal);
            continue;
        }
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->key, c.key);
        // Only the start of the message is compared.
        EXPECT_TRUE(refusal->message.startsWith(c.message));
    }
}

class ManualActivationTest : public WeeklyTest {
  protected:
    KX_GEN_ToneManualActivation* OpenDialog() {
        // The opener is made once per test and kept shown, so every dialog has a visible owner.
        if (!opener) {
            opener = std::make_unique<QWidget>();
            opener->show();
        }
        auto* dialog = new KX_GEN_ToneManualActivation();
        // Delete-on-close makes close() free the dialog.
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        platform::ShowTaskWindow(dialog, opener.get());
        return dialog;
    }
};

TEST_F(ManualActivationTest, EveryVisibleControlHasAnAccessibleName) {
    EXPECT_EQ(UnnamedControls(OpenDialog()), QStringList());
}

TEST_F(ManualActivationTest, NewSettingsShowTheDefaultsWithTheirGhosts) {
    Device("KR6285");
    KX_GEN_ToneManualActivation* d = OpenDialog();
    EXPECT_EQ(d->windowTitle(), "Manual Tone & Bell Activation");
    const SettingsRows& rows = d->Rows();
    EXPECT_EQ(rows.Value("I1"), "001");
    EXPECT_EQ(rows.Value("I2"), "01 - Embedded - Single Tone");
    EXPECT_EQ(rows.Value("I3"), "1");
    EXPECT_EQ(rows.Value("I4"), "None");
    EXPECT_EQ(rows.Value("I6"), "None");
    EXPECT_TRUE(rows.Find("I6")->ghosted);
    EXPECT_TRUE(rows.Find("I7")->ghosted);
    EXPECT_TRUE(rows.Find("I8")->ghosted);
    EXPECT_EQ(rows.Value("I9"), "No");
    EXPECT_EQ(rows.SelectedKey(), "I1");
    EXPECT_EQ(d->tlbMenu->actions().at(0)->text(), "&Send     ");
}

TEST_F(ManualActivationTest, TypeChangeGhostsAndJumps) {
    Device("KR6285");
    KX_GEN_ToneManualActivation* d = OpenDialog();
    ApplyRow(d, "I2", "98 - Start Countdown");
    // Choosing type 98 moves the selection to Duration, ghosts I3 to I6 as None, and sets Activate
    // with 00:00:00.
    EXPECT_EQ(d->Rows().SelectedKey(), "I8");
    for (const char* key : {"I3", "I4", "I5", "I6"}) {
        EXPECT_TRUE(d->Rows().Find(key)->ghosted) << key;
        EXPECT_EQ(d->Rows().Value(key), "None");
    }
    EXPECT_EQ(d->Rows().Value("I7"), "Activate");
    EXPECT_EQ(d->Rows().Value("I8"), "00:00:00");
    // The time editor stops at 01:20, one minute past the 79-minute limit in RowChecks.
    EXPECT_EQ(d->dtpSettingsOptionsValue->maximumTime(), QTime(1, 20));

    ApplyRow(d, "I2", "03 - Embedded - Lock Down Emergency");
    ApplyRow(d, "I5", "3");
    // On Lock Down, a repeat of 3 makes Pause editable again, still at None.
    EXPECT_FALSE(d->Rows().Find("I6")->ghosted);
    EXPECT_EQ(d->Rows().Value("I6"), "None");
}

TEST_F(ManualActivationTest, SendsAndRemembers) {
    devsim::DeviceSimulator& sim = Device("KR6285");
    gSupportedDevices = {AcceptedDevice("KR6285", 1.00)};
    KX_GEN_ToneManualActivation* d = OpenDialog();
    ApplyRow(d, "I1", "7");
    EXPECT_EQ(d->Rows().Value("I1"), "007");
    ApplyRow(d, "I2", "01 - Embedded - Single Tone");
    ApplyRow(d, "I3", "3");
    ApplyRow(d, "I4", "2");
    ApplyRow(d, "I5", "4");
    ApplyRow(d, "I6", "1 Seconds");
    messages.clear();
    EXPECT_TRUE(d->Save());
    // The tone line holds 2314 in the ParameterDigits order and ends with zone 007; success gives
    // one message, and the dialog stays open.
    EXPECT_EQ(sim.LastAccepted(devsim::Feature::Tone), "GM012314007");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Activation command sent.");
    EXPECT_EQ(messages[0].icon, 48);
    EXPECT_TRUE(d->isVisible());

    // A countdown with Default "Yes": the page and the remembered defaults.
    ApplyRow(d, "I2", "98 - Start Countdown");
    ApplyRow(d, "I8", "01:10:00");
    ApplyRow(d, "I9", "Yes");
    messages.clear();
    EXPECT_TRUE(d->Save());
    EXPECT_EQ(sim.LastAccepted(devsim::Feature::Page), "P00797000");
    // A successful send with Default Yes resets I9 to No and writes the remembered values into the
    // settings file at offset 5800.
    EXPECT_EQ(d->Rows().Value("I9"), "No");
    QFile settings(SettingsFilePath());
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    const QByteArray bytes = settings.readAll().mid(5800, 12);
    EXPECT_EQ(bytes, QByteArray("\x07\x00\x62\x00\x00\x00\x00\x01\x68\x10\x00\x00", 12));

    // A refused send: the failure text, nothing remembered, Default stays.
    sim.SetFeatureReply(devsim::Feature::Page, Kind::Refuse);
    ApplyRow(d, "I8", "00:30:00");
    ApplyRow(d, "I9", "Yes");
    messages.clear();
    EXPECT_FALSE(d->Save());
    ASSERT_FALSE(messages.empty());
    EXPECT_TRUE(messages.back().text.startsWith("Activation command failed."));
    // Still 4200 seconds, the 01:10:00 saved above rather than the refused 00:30:00, and Default
    // keeps its Yes.
    EXPECT_EQ(gSettings.ManualDuration, 4200);
    EXPECT_EQ(d->Rows().Value("I9"), "Yes");

    d->close();
    // Closing the dialog must leave its opener enabled.
    EXPECT_TRUE(opener->isEnabled());
}

TEST_F(ManualActivationTest, RefusedRowSendsNothing) {
    devsim::DeviceSimulator& sim = Device("KR6285");
    gSupportedDevices = {AcceptedDevice("KR6285", 1.00)};
    KX_GEN_ToneManualActivation* d = OpenDialog();
    ApplyRow(d, "I1", "");
    // An empty zone is shown as 000, and the send is then refused on I1.
    EXPECT_EQ(d->Rows().Value("I1"), "000");
    sim.ClearTranscript();
    messages.clear();
    EXPECT_FALSE(d->Save());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "An active event requires a Zone / Device between 1 and 999.");
    EXPECT_EQ(d->Rows().SelectedKey(), "I1");
    // rfind with position 0 tests whether a line starts with GM; no such line may have gone out.
    for (const std::string& line : Commands(sim)) EXPECT_NE(line.rfind("GM", 0), 0u) << line;
    EXPECT_FALSE(sim.LastAccepted(devsim::Feature::Tone));
}

}  // namespace
