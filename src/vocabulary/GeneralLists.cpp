/*
 * Defines the general setting lists as statics built on first call, together with their
 * converters. Off/On and Off/Low/Med/High convert through ConvertOption with their tables. The
 * zero-to-nine and zero-to-eight converters return the value unchanged in both directions, and
 * NoneTo99Text handles its one special code itself.
 */
#include "vocabulary/GeneralLists.h"

#include "vocabulary/NumberFormat.h"
#include "vocabulary/RadioLists.h"

namespace vocab {

namespace {
const QString kNone = QStringLiteral("None");
const QString kNoneCode = QStringLiteral("00");
}  // namespace

const OptionTable& OffOnTable() {
    static const OptionTable table{
        {{0, "Off"}, {1, "On"}}, QStringLiteral("Off"), 0, CodeForm::kDecimal, Others::kDefault};
    return table;
}

const QList<OptionEntry>& ZeroToNineEntries() {
    static const QList<OptionEntry> entries = NumberEntries(0, 9);
    return entries;
}

const QList<OptionEntry>& ZeroToEightEntries() {
    static const QList<OptionEntry> entries = NumberEntries(0, 8);
    return entries;
}

const OptionTable& OffLowMedHighTable() {
    // "0 - Off", then the levels of the transmitter power list.
    static const OptionTable table{QList<OptionEntry>{{0, "0 - Off"}} + LowMedHighTable().entries,
                                   QString(), 0, CodeForm::kDecimal, Others::kUnchanged};
    return table;
}

const QList<OptionEntry>& NoneTo99Entries() {
    static const QList<OptionEntry> entries =
        QList<OptionEntry>{{0, kNone}} + NumberEntries(1, 99, 2);
    return entries;
}

const QList<OptionEntry>& DefaultOneToFourEntries() {
    static const QList<OptionEntry> entries =
        QList<OptionEntry>{{0, "0 - Default", Listing::kOptional}} + NumberEntries(1, 4);
    return entries;
}

}  // namespace vocab

using namespace vocab;

QString OffOnText(const QVariant& value, bool toText, bool* ok) {
    return ConvertOption(OffOnTable(), value, toText, ok);
}

QString ZeroToNineText(const QVariant& value, bool /*toText*/, bool* ok) {
    return UnchangedText(value, ok);
}

QString ZeroToEightText(const QVariant& value, bool /*toText*/, bool* ok) {
    return UnchangedText(value, ok);
}

QString OffLowMedHighText(const QVariant& value, bool toText, bool* ok) {
    return ConvertOption(OffLowMedHighTable(), value, toText, ok);
}

QString NoneTo99Text(const QVariant& value, bool toText, bool* ok) {
    // ok is always set to true: no value is rejected.
    SetOk(ok, true);
    const QString text = ValueText(value);
    // Only the exact text "00" maps to "None", and only "None" maps back; "none" and "0" fall
    // through and are padded, so "7" becomes "07".
    if (toText && text == kNoneCode) return kNone;
    if (!toText && text == kNone) return kNoneCode;
    return AtLeastTwoDigits(value);
}
