/*
 * Builds the alert-number and tone-function lists and converts between their codes and texts. Both
 * draw on the same pieces: AlertNumbers gives per-number texts and gates, NamedToneFunctions gives
 * the few tone functions with texts of their own, and EmbeddedForm or CustomForm writes every
 * other number. DeviceFunctionEntries and DeviceFunctionText work on alert numbers directly.
 * ToneFunctionEntries and ToneFunctionText first turn a schedule code into its function number.
 * Duration, activation action and week day are plain tables or lists.
 */
#include "vocabulary/ToneLists.h"

namespace vocab {

namespace {

// Which alert numbers a function list lets in.
enum class Gate { kAlways, kNever, kUserMessage, kSpecials };

// An empty text makes AlertNumberText fall back to the generic form. Numbers 91 to 94 use that
// form with gate kNever, so they convert but are never listed.
struct AlertNumber {
    int number;
    QString text;  // empty: the embedded or custom form
    Gate gate;
};

// Alert numbers with texts or gates of their own; every other number is listed
// always, in the embedded form up to 8 and in the custom form above.
const QList<AlertNumber>& AlertNumbers() {
    static const QList<AlertNumber> numbers = {
        {9, "09 - Alert 09", Gate::kNever},
        {10, "10 - Alert 10", Gate::kNever},
        {91, "", Gate::kNever},
        {92, "", Gate::kNever},
        {93, "", Gate::kNever},
        {94, "", Gate::kNever},
        {95, "95 - Activate FM Receiver", Gate::kSpecials},
        {96, "96 - Deactivate FM Receiver", Gate::kSpecials},
        {97, "97 - User Defined Message", Gate::kUserMessage},
        {98, "98 - Start Countdown", Gate::kSpecials},
        {99, "99 - Device Activation", Gate::kSpecials},
    };
    return numbers;
}

// Tone functions with texts of their own (function number, code, text).
struct ToneFunction {
    int function;
    int code;
    QString text;
};

// The code column follows ToneFunctionEntries' rule (function + 48 above 9), for example 95 gives
// 143. Entries above 90 are appended after the requested range.
const QList<ToneFunction>& NamedToneFunctions() {
    static const QList<ToneFunction> functions = {
        {9, 9, "09 - Alert 09 / Countdown"},
        {10, 58, "10 - Device Activation"},
        {95, 143, "95 - Activate FM Receiver"},
        {96, 144, "96 - Deactivate FM Receiver"},
    };
    return functions;
}

constexpr int kToneFunctionShift = 48;    // code = function + 48 from function 10 on
// One less than this, 58, is the lowest code above 9 that ToneFunctionText maps back to a function
// (10).
constexpr int kFirstCustomToneCode = 59;  // function 11
constexpr int kNoToneFunction = 999;
constexpr int kLastEmbeddedTone = 8;

const AlertNumber* FindAlertNumber(int n) {
    for (const AlertNumber& alert : AlertNumbers())
        if (alert.number == n) return &alert;
    return nullptr;
}

QString EmbeddedForm(int n) {
    return TwoDigits(n) + QStringLiteral(" - Embedded") + EmbeddedToneName(n);
}

QString CustomForm(int n) {
    return TwoDigits(n) + QStringLiteral(" - Alert ") + TwoDigits(n) + QStringLiteral(" (Custom)");
}

// For example, 97 gives its own text; 91 has an empty text and so gives "91 - Alert 91 (Custom)";
// 3 gives "03 - Embedded - Lock Down Emergency"; 0 gives "00 - Embedded - ".
QString AlertNumberText(int n) {
    const AlertNumber* alert = FindAlertNumber(n);
    if (alert && !alert->text.isEmpty()) return alert->text;
    return n > kLastEmbeddedTone ? CustomForm(n) : EmbeddedForm(n);
}

bool GateOpen(Gate gate, bool includeUserMessage, bool includeSpecials) {
    switch (gate) {
        case Gate::kAlways:
            return true;
        case Gate::kNever:
            return false;
        case Gate::kUserMessage:
            return includeUserMessage;
        case Gate::kSpecials:
            return includeSpecials;
    }
    // Reached only for a value outside the four enumerators.
    return false;
}

QString ToneFunctionEntryText(int function) {
    for (const ToneFunction& named : NamedToneFunctions())
        if (named.function == function) return named.text;
    // Only functions 9, 10, 95 and 96 have texts of their own; 1 to 8 take the embedded form.
    return function > kLastEmbeddedTone ? CustomForm(function) : EmbeddedForm(function);
}

}  // namespace

const OptionTable& ActivationActionTable() {
    // Form and Others stay at their defaults, kDecimal and kRefuseNonNumber, as they do in
    // DurationTable.
    static const OptionTable table{
        {{1, "Activate"}, {2, "Activate Until Deactivated"}, {3, "Deactivate"}},
        QStringLiteral("Activate"),
        1};
    return table;
}

const OptionTable& DurationTable() {
    // Built once by a lambda: None, 1 Second, 2 to 8 Seconds, then code 9, which reads "20
    // Seconds", not 9.
    static const OptionTable table = [] {
        OptionTable t{{{0, "None"}, {1, "1 Second"}}, QStringLiteral("1 Second"), 1};
        for (int code = 2; code <= 8; ++code)
            t.entries.append({code, QStringLiteral("%1 Seconds").arg(code)});
        t.entries.append({9, "20 Seconds"});
        return t;
    }();
    return table;
}

const QList<OptionEntry>& WeekDayEntries() {
    static const QList<OptionEntry> entries{{1, "Monday"},   {2, "Tuesday"}, {3, "Wednesday"},
                                            {4, "Thursday"}, {5, "Friday"},  {6, "Saturday"},
                                            {7, "Sunday"}};
    return entries;
}

// Each number must pass the gate of its AlertNumber, or kAlways when it has none. So 9, 10 and 91
// to 94 never appear, 97 appears only with includeUserMessage, and 95, 96, 98 and 99 only with
// includeSpecials. allCustom changes only numbers up to 8: 3 becomes "03 - Alert 03 (Custom)".
QList<OptionEntry> DeviceFunctionEntries(int from, int to, bool includeUserMessage,
                                         bool includeSpecials, bool allCustom) {
    QList<OptionEntry> entries;
    for (int n = from; n <= to; ++n) {
        const AlertNumber* alert = FindAlertNumber(n);
        if (!GateOpen(alert ? alert->gate : Gate::kAlways, includeUserMessage, includeSpecials))
            continue;
        entries.append(
            {n, allCustom && n <= kLastEmbeddedTone ? CustomForm(n) : AlertNumberText(n)});
    }
    return entries;
}

// Codes follow the schedule's numbering: function 9 gives code 9, 10 gives 58, and 11 gives 59 in
// the custom form. The FM receiver entries 143 and 144 come last whatever the range.
QList<OptionEntry> ToneFunctionEntries(int from, int to) {
    QList<OptionEntry> entries;
    for (int function = from; function <= to; ++function) {
        const int code = function <= 9 ? function : function + kToneFunctionShift;
        // In the range only 9 and 10 have texts of their own; above 10 the custom form.
        entries.append(
            {code, function > 10 ? CustomForm(function) : ToneFunctionEntryText(function)});
    }
    for (const ToneFunction& named : NamedToneFunctions())
        if (named.function > 90) entries.append({named.code, named.text});
    return entries;
}

}  // namespace vocab

using namespace vocab;

QString EmbeddedToneName(int n) {
    static const QStringList kNames = {
        "Single Tone",       "Dual Tone Siren", "Lock Down Emergency", "Evacuation Emergency",
        "Emergency Cleared", "Lock Down Drill", "Multi Tone Beep",     "School Bell"};
    const QString dash = QStringLiteral(" - ");
    // kNames holds eight names, so only 1 to 8 get a name; any other n gives the dash alone.
    return n >= 1 && n <= kNames.size() ? dash + kNames.at(n - 1) : dash;
}

QString DeviceFunctionText(const QVariant& value, bool toText, bool* ok) {
    // Any whole number is accepted. Text to code pads to two digits, so 7 gives "07" and 123 stays
    // "123".
    const std::optional<int> number = WholeNumber(value);
    if (!number) return Refuse(ok);
    SetOk(ok, true);
    return toText ? AlertNumberText(*number) : TwoDigits(*number);
}

QString ToneFunctionText(const QVariant& value, bool toText, bool* ok) {
    const std::optional<int> number = WholeNumber(value);
    if (!number) return Refuse(ok);
    SetOk(ok, true);
    const int code = *number;
    // The function a code stands for; 0 is no function, codes 10 to 57 name none.
    int function = -1;
    // Worked cases: 59 gives function 11; 58 gives 10; 30 gives -1, which becomes "00" back and
    // the empty text forward; 999 gives 951, caught by the kNoToneFunction check.
    if (code >= 0 && code <= 9)
        function = code;
    else if (code >= kFirstCustomToneCode - 1)
        function = code - kToneFunctionShift;

    if (!toText) {
        if (function < 0) return QStringLiteral("00");
        // Function 9 is written "9", not "09".
        return function == 9 ? QStringLiteral("9") : TwoDigits(function);
    }
    if (code == kNoToneFunction || function < 0) return QString();
    return ToneFunctionEntryText(function);
}

QString DurationText(const QVariant& value, bool toText, bool* ok) {
    return ConvertOption(DurationTable(), value, toText, ok);
}

QString ActivationActionText(const QVariant& value, bool toText, bool* ok) {
    return ConvertOption(ActivationActionTable(), value, toText, ok);
}
