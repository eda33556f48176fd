/*
 * Moves a wireless activation between a stored record and the editor's ten keyed rows "I1" to
 * "I10". Each list row holds its shown text and a numeric code, and each text row holds only its
 * value. A record comes into the rows for display, typed text is adjusted row by row, and the rows
 * become a record again and the list row's cells. The range copy works on the file alone: it reads
 * one record and writes numbered copies under the busy pointer.
 */
#include "gateway/ActivationEditing.h"

#include "core/BusyPointer.h"
#include "core/TextRoutines.h"
#include "data/FileLayer.h"
#include "data/RecordFile.h"
#include "vocabulary/CodedList.h"
#include "vocabulary/MessageDeviceLists.h"

namespace gw {

namespace {

// These are coded list numbers. The editor's combos use the same numbers, so a row's text matches
// one of the combo's entries.
constexpr int kRecipientTypes = 32;
constexpr int kYesNoList = 101;
constexpr int kGenerated = 102;
constexpr int kRepeatsColumn = 8;
constexpr int kMaxRecipientNo = 999;
// A source code at or above this is copied unchanged.
constexpr int32_t kMaxIncrementedCode = 9999999;

// Padded(7, 3) gives "007"; a wider value is not cut.
QString Padded(qint64 value, int width) {
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

// Built by hand to read like the delay combo's entries: 0 gives "None" and 15 gives "15 Sec.".
QString DelayText(int seconds) {
    return seconds == 0 ? QStringLiteral("None") : QString::number(seconds) + " Sec.";
}

QString PlanText(int plan) {
    return CodedListText(plan, true, kGenerated, {}, {}, 0, 9, QStringLiteral("None"));
}

}  // namespace

void AddActivationRows(SettingsRows& rows) {
    const char* labels[] = {"Button",          "Description",   "Code",    "Call Type",
                            "Recipient Type",  "Recipient No.", "Message", "Activation Delay",
                            "Activation Plan", "Supervised"};
    for (int i = 0; i < 10; ++i)
        rows.Add(QStringLiteral("I%1").arg(i + 1), QString::fromLatin1(labels[i]));
}

// Values are cleared first so nothing of a previously shown record stays. List rows get the text
// and the stored number as code.
void PutActivationRecord(SettingsRows& rows, const WirelessActivationRecord& r) {
    rows.ClearValues();
    rows.Set("I1", Padded(r.ButtonNo, 3));
    rows.Set("I2", r.Description.Trimmed());
    rows.Set("I3", Padded(r.Code, 7));
    rows.Set("I4", ButtonText(r.CallType, true), QString::number(r.CallType));
    rows.Set("I5", CodedListText(r.RecipientType, true, kRecipientTypes),
             QString::number(r.RecipientType));
    rows.Set("I6", Padded(r.RecipientNo, 3));
    rows.Set("I7", r.Message.Trimmed());
    rows.Set("I8", DelayText(r.ActivationDelay), QString::number(r.ActivationDelay));
    rows.Set("I9", PlanText(r.ActivationPlan), QString::number(r.ActivationPlan));
    const int supervised = r.Supervised ? 1 : 0;
    rows.Set("I10", CodedListText(supervised, true, kYesNoList), QString::number(supervised));
}

// Only Code and Recipient No. change. With recipient type code "1" and maxSubscribers 250, "400"
// becomes "250"; code "2" uses maxGroups instead.
QString ValidateActivationText(const SettingsRows& rows, const QString& key, const QString& text,
                               int maxSubscribers, int maxGroups) {
    if (key == QLatin1String("I3")) return ZeroFilled(text, 7);
    if (key != QLatin1String("I6")) return text;
    qint64 n = LenientNumber(text);
    const QString type = rows.Code("I5");
    if (type == QLatin1String("1") && n > maxSubscribers) n = maxSubscribers;
    if (type == QLatin1String("2") && n > maxGroups) n = maxGroups;
    return ZeroFilled(QString::number(n), 3);
}

// List rows are read by code and text rows by value. Fields that no row edits are set here, so
// nothing stale is kept.
WirelessActivationRecord ActivationFromRows(const SettingsRows& rows) {
    WirelessActivationRecord r;
    r.ButtonNo = int16_t(LenientNumber(rows.Value("I1")));
    r.Description.Set(rows.Value("I2"));
    r.Code = int32_t(LenientNumber(rows.Value("I3")));
    r.CallType = uint8_t(LenientNumber(rows.Code("I4")));
    r.RecipientType = uint8_t(LenientNumber(rows.Code("I5")));
    r.RecipientNo = int16_t(LenientNumber(rows.Value("I6")));
    r.RepeatTime = 0;
    r.ActivationDelay = int16_t(LenientNumber(rows.Code("I8")));
    r.ActivationPlan = int16_t(LenientNumber(rows.Code("I9")));
    // Supervised only when the yes/no code is exactly 1.
    r.Supervised = LenientNumber(rows.Code("I10")) == 1;
    r.Active = r.Code != 0;
    r.Message.Set(rows.Value("I7"));
    r.Reserved145.Blank();
    return r;
}

QStringList ActivationListTexts(const SettingsRows& rows) {
    QStringList texts{rows.Value("I1"), rows.Value("I2").trimmed(), rows.Value("I3"),
                      rows.Value("I4"), rows.Value("I5"),           rows.Value("I6"),
                      rows.Value("I7"), rows.Value("I8"),           QString(),
                      rows.Value("I9"), rows.Value("I10")};
    // The null cell must sit at the Repeats column, or the opener would leave the wrong cell
    // unchanged.
    Q_ASSERT(texts[kRepeatsColumn].isNull());
    return texts;
}

CopyResult CopyActivationRange(const QString& path, int source, int from, int to,
                               bool incrementRecipient, bool incrementCode, int* written) {
    if (written) *written = 0;
    if (!data::FileExists(path)) return CopyResult::NoFile;
    ShowBusyPointer();
    WirelessActivationRecord original;
    if (!ReadRecordAt(path, source, original)) {
        ShowDefaultPointer();
        return CopyResult::Failed;
    }
    // Checked before any write: RecipientNo 995 copied to 2..6 needs 995 + 5 = 1000, over 999, so
    // nothing is written.
    if (incrementRecipient && original.RecipientNo + (to - from + 1) > kMaxRecipientNo) {
        ShowDefaultPointer();
        return CopyResult::RecipientOverflow;
    }
    for (int i = from; i <= to; ++i) {
        // k starts at 1: source recipient 10 and code 100 copied to 5..7 give recipients 11, 12,
        // 13 and codes 101, 102, 103.
        const int k = i - from + 1;
        WirelessActivationRecord copy = original;
        if (incrementRecipient) copy.RecipientNo = int16_t(original.RecipientNo + k);
        if (incrementCode && original.Code < kMaxIncrementedCode) copy.Code = original.Code + k;
        copy.ButtonNo = int16_t(i);
        // A failed write stops the run. Earlier records stay written and *written counts them.
        if (!WriteRecordAt(path, i, copy)) {
            ShowDefaultPointer();
            return CopyResult::Failed;
        }
        if (written) ++*written;
    }
    ShowDefaultPointer();
    return CopyResult::Done;
}

}  // namespace gw
