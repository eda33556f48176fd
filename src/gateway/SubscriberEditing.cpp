/*
 * Maps between a stored subscriber record, the editor's four keyed rows and the gateway list's row
 * texts. PutSubscriberRecord or ClearSubscriberRows fill the rows, ValidateSubscriberText and
 * ContactTakesDigitsOnly act while the user types, and CheckSubscriberRows gates Save.
 * SubscriberFromRows and SubscriberListTexts then turn the rows back into a record and a list row.
 * The type row carries both a shown text and a code, and the code is what gets stored and checked.
 */
#include "gateway/SubscriberEditing.h"

#include "core/FrequencyRoutines.h"
#include "core/TextRoutines.h"
#include "vocabulary/CodedList.h"

namespace gw {

namespace {

constexpr int kSubscriberTypeList = 31;
const QString kNumberKey = QStringLiteral("I1");
const QString kDescriptionKey = QStringLiteral("I2");
const QString kTypeKey = QStringLiteral("I3");
const QString kContactKey = QStringLiteral("I4");

QString TypeText(const QString& code) {
    // A code that is not a number reaches CodedListText as 0.
    return CodedListText(code.toInt(), true, kSubscriberTypeList);
}

}  // namespace

void AddSubscriberRows(SettingsRows& rows) {
    rows.Add(kNumberKey, QStringLiteral("Subscriber No."));
    rows.Add(kDescriptionKey, QStringLiteral("Description"));
    rows.Add(kTypeKey, QStringLiteral("Type"));
    rows.Add(kContactKey, QStringLiteral("Contact Details"));
}

void PutSubscriberRecord(SettingsRows& rows, const SubscriberRecord& r) {
    rows.ClearValues();
    // The width of arg is a minimum: 7 gives "007", while a four-digit number is kept whole.
    rows.Set(kNumberKey, QStringLiteral("%1").arg(r.SubscriberNo, 3, 10, QLatin1Char('0')));
    rows.Set(kDescriptionKey, r.Description.Trimmed());
    const QString code = r.Type.Text();
    // The type row shows the list text but keeps the stored character as its code, so Save writes
    // back the same character even when the text is a fallback.
    rows.Set(kTypeKey, TypeText(code), code);
    rows.Set(kContactKey, r.ContactDetails.Trimmed());
}

void ClearSubscriberRows(SettingsRows& rows) {
    for (const QString& key : {kNumberKey, kDescriptionKey, kContactKey}) rows.Set(key, QString());
    // The type is reset to code "1" rather than blanked like the other rows.
    rows.Set(kTypeKey, TypeText(QStringLiteral("1")), QStringLiteral("1"));
}

QString ValidateSubscriberText(const QString& key, const QString& text) {
    return key == kNumberKey ? ZeroFilled(text, 3) : text;
}

bool ContactTakesDigitsOnly(const SettingsRows& rows) {
    // This tests the numeric code against 1, while Save refuses a non-numeric contact for every
    // code other than "2".
    return LenientNumber(rows.Code(kTypeKey)) == 1;
}

std::optional<RowRefusal> CheckSubscriberRows(const SettingsRows& rows, int maxSubscribers,
                                              bool addMode, const QStringList& listNumbers) {
    // Rows are checked top to bottom, so the first empty row is the one reported; only Description
    // may stay blank.
    for (int i = 0; i < rows.Count(); ++i)
        if (rows.At(i).key != kDescriptionKey && rows.At(i).value.isEmpty())
            return RowRefusal{rows.At(i).key, QStringLiteral("Please select applicable value.")};
    const qint64 n = LenientNumber(rows.Value(kNumberKey));
    // With maxSubscribers 250, a typed "251" is refused here.
    if (n == 0 || n > maxSubscribers)
        return RowRefusal{kNumberKey, QStringLiteral("Subscriber No. must be between 1 and ") +
                                          QString::number(maxSubscribers) + QLatin1Char('.')};
    // Only an e-mail contact may hold other characters; a type that is no
    // code of the list is checked as the SMS it shows as.
    if (rows.Code(kTypeKey).trimmed() != QLatin1String("2") &&
        !IsNumericText(rows.Value(kContactKey)))
        return RowRefusal{kContactKey, QStringLiteral("This field requires numeric value.")};
    // Re-zero-filling makes a typed "7" compare as "007", the form SubscriberListTexts gives the
    // list rows.
    const QString number = QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
    // Only Add mode checks for duplicates, because in Edit mode the list already holds the row's
    // own number.
    if (addMode && listNumbers.contains(number))
        return RowRefusal{
            kNumberKey, QStringLiteral("Subscriber ") + number + QStringLiteral(" already exist.")};
    return std::nullopt;
}

// The stored record is taken by value, so every field the rows do not set carries over unchanged.
SubscriberRecord SubscriberFromRows(const SettingsRows& rows, SubscriberRecord r) {
    // There is no range check here; the range comes from CheckSubscriberRows.
    r.SubscriberNo = int16_t(LenientNumber(rows.Value(kNumberKey)));
    r.Description.Set(rows.Value(kDescriptionKey).trimmed());
    r.Type.Set(rows.Code(kTypeKey).trimmed());
    r.ContactDetails.Set(rows.Value(kContactKey).trimmed());
    r.InUse = true;
    return r;
}

QStringList SubscriberListTexts(const SettingsRows& rows) {
    return {
        QStringLiteral("%1").arg(LenientNumber(rows.Value(kNumberKey)), 3, 10, QLatin1Char('0')),
        rows.Value(kDescriptionKey).trimmed(), rows.Value(kTypeKey),
        rows.Value(kContactKey).trimmed()};
}

}  // namespace gw
