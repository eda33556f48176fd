/*
 * Builds, for the transmitter and repeater models, the serial words of five blocks "DC01" to
 * "DC05". Query lists fix the position of each answer, and BuildBlockReplyText reads those answers
 * by position into a "!DCnn-" text, putting "|" runs where the firmware has no field. DC01 stores
 * the operation mode in the caller's variable and DC02 writes it as its first field, so DC01 must
 * be assembled first. BuildParameterSetList reads the window through FormView and turns each
 * locked or unusable field into an empty entry, so the other words keep their places. If a needed
 * code or frequency is missing, it returns nothing for the whole block.
 */
#include "programmers/transmitter/ParameterLists.h"

#include <QStringList>

#include "core/FrequencyRoutines.h"
#include "programmers/framework/jobs/FormView.h"
#include "programmers/framework/jobs/ProgrammerState.h"
#include "programmers/transmitter/TransmitterLists.h"

namespace transmitter {

namespace {

// Each builder compares the model text to these two strings, and for any other model returns an
// empty list or text.
const QString kTransmitter = QString::fromLatin1(kTransmitterModel);
const QString kRepeater = QString::fromLatin1(kRepeaterModel);

// One query or set word: command, reply length, description.
struct Word {
    // A null command gives an empty entry that only holds its position, because reply assembly
    // reads answers by index.
    const char* command;
    int length;
    const char* description;
};

// Narrows the reply length to int16_t; the longest length used here is 122.
SerialCommandEntry Entry(const QString& command, int length, const QString& description) {
    SerialCommandEntry entry;
    entry.Command = command;
    entry.ReplyLength = static_cast<int16_t>(length);
    entry.Description = description;
    return entry;
}

// Makes one entry per word in the same order, so answer k belongs to word k.
std::vector<SerialCommandEntry> Entries(const std::vector<Word>& words) {
    std::vector<SerialCommandEntry> list;
    for (const Word& w : words)
        list.push_back(w.command ? Entry(QString::fromLatin1(w.command), w.length,
                                         QString::fromLatin1(w.description))
                                 : SerialCommandEntry{});
    return list;
}

// Operation mode digits by transmitter mode.
struct OperationDigit {
    int mode;
    int digit;
};
// Mode codes below 10 are transmitter-side and codes above 10 are repeater-side. The table is read
// both ways: digit to mode on a read, mode to digit on a write; for example, mode 12 becomes "PO9"
// and digit 9 reads back as mode 12.
constexpr OperationDigit kOperationDigits[] = {{1, 0},  {2, 5},  {3, 7}, {11, 1},
                                               {12, 9}, {13, 2}, {14, 3}};

// Fill(7) is "|||||||", a field the firmware does not report.
QString Fill(int width) { return QString(width, QLatin1Char('|')); }

// An empty or non-numeric answer gives nullopt, so a missing answer (R gives an empty text) counts
// as absent.
std::optional<int> Number(const QString& text) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// The baud list code of a baud digit: "1" to "3" for 0 to 2, else empty.
QString BaudCode(int digit) {
    // For example, digit 1 gives "2"; digit 5 gives an empty field.
    return digit >= 0 && digit <= 2 ? QString::number(digit + 1) : QString();
}

// The code of the first receive range holding a frequency field, or a fill.
QString ReceiveRangeCode(const QString& field) {
    // A 7-digit answer is split after 3 digits, so "1234567" becomes "123.4567" before formatting;
    // the limits at position i pair with the list table's entry at the same position.
    const QString text = FormatFrequencyText(field.left(3) + QLatin1Char('.') + field.mid(3, 4));
    bool ok = false;
    const double mhz = text.toDouble(&ok);
    const std::vector<FrequencyRangeEntry> limits = RangeLimits(List::kRxFrequencyRange);
    const auto& entries = ListTable(List::kRxFrequencyRange).entries;
    for (size_t i = 0; ok && i < limits.size(); ++i)
        if (limits[i].Holds(mhz)) return QString::number(entries.at(static_cast<int>(i)).code);
    // Reached when the text is no number (the loop never runs) or when no range holds it.
    return Fill(2);
}

// Two(5) is "05" and Three(42) is "042"; wider numbers are not cut.
QString Two(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }
QString Three(int n) { return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')); }

// For example, block "DC05" with fields {"000","||","0","1"} gives "!DC05-000-||-0-1".
QString Joined(const QString& block, const QStringList& fields) {
    return QStringLiteral("!") + block + QLatin1Char('-') + fields.join(QLatin1Char('-'));
}

// Reading a window list's code; none without a selection.
std::optional<int> CodeOf(const FormView& view, const char* list) {
    return view.Code(QString::fromLatin1(list));
}

bool Locked(const FormView& view, const char* control) {
    return view.IsLocked(QString::fromLatin1(control));
}

QString Text(const FormView& view, const char* control) {
    return view.Text(QString::fromLatin1(control));
}

QString BaudWord(const char* word, std::optional<int> code) {
    // Turns list codes 1 to 3 back into digits 0 to 2: code 2 with "PFBT" gives "PFBT1". Anything
    // else gives an empty command, which add turns into an empty entry.
    if (!code || *code < 1 || *code > 3) return QString();
    return QString::fromLatin1(word) + QString::number(*code - 1);
}

}  // namespace

std::vector<SerialCommandEntry> BuildParameterQueryList(const QString& block,
                                                        const QString& model) {
    // Any model other than the two known ones gets no queries.
    const bool kr = model == kTransmitter;
    if (!kr && model != kRepeater) return {};
    if (block == QLatin1String("DC01"))
        return Entries({{"?VM", 6, "Model"},
                        {"?V", 4, "Version"},
                        {"?S", 8, "Serial Number"},
                        {"?O", 1, "Operation Mode"}});
    if (block == QLatin1String("DC02")) {
        if (kr)
            return Entries(
                {{"?FBT", 1, "Tx Baud Rate"}, {"?FD", 1, "Polarity"}, {"?TO", 1, "Timeout"}});
        return Entries({{"?FT1", 7, "Tx Frequency"},
                        {"?FI", 1, "Tx IF Bandwidth"},
                        {"?FD", 1, "Tx Deviation"},
                        {"?FP", 1, "Tx Power"},
                        {"?FBT", 1, "Tx Baud Rate"},
                        {"?FD", 1, "Polarity"}});
    }
    // The capcode limit queries exist only for the transmitter model; the repeater keeps empty
    // entries at positions 7 and 8 so that indexes 9 and 10 still mean squelch and RSSI.
    if (block == QLatin1String("DC03"))
        return Entries({{"?FR1", 7, "Rx Frequency"},
                        {"?FI", 1, "Rx IF Bandwidth"},
                        {"?FX", 1, "Rx Deviation"},
                        {"?FBR", 1, "Rx Baud Rate"},
                        {"?M", 1, "Rx Type"},
                        {"?FP", 1, "Rx Polarity"},
                        {"?M", 1, "Capcode Range Filter"},
                        {kr ? "?CS" : nullptr, 7, "Capcode Range Filter - Lower"},
                        {kr ? "?CL" : nullptr, 7, "Capcode Range Filter - Upper"},
                        {"?Q", 1, "Squelch Level"},
                        {"?FS", 3, "RSSI"}});
    if (block == QLatin1String("DC04")) {
        // The repeater reads its scanned list with one long query, padded with six empty entries
        // to the transmitter's seven positions.
        if (!kr)
            return Entries({{"?FRS", 122, "Scanned Frequencies Count"},
                            {nullptr, 0, nullptr},
                            {nullptr, 0, nullptr},
                            {nullptr, 0, nullptr},
                            {nullptr, 0, nullptr},
                            {nullptr, 0, nullptr},
                            {nullptr, 0, nullptr}});
        std::vector<SerialCommandEntry> list{
            Entry(QStringLiteral("?FN"), 1, QStringLiteral("Scanned Frequencies Count"))};
        for (int n = 2; n <= 7; ++n)
            list.push_back(
                Entry(QStringLiteral("?FR%1").arg(n), 7, QStringLiteral("Rx Frequency %1").arg(n)));
        return list;
    }
    if (block == QLatin1String("DC05"))
        return Entries({{"?O", 1, "Operation Mode"},
                        {"?RD", 1, "Delay before Tx (Seconds)"},
                        {"?RS", 2, "Delay before Tx (Multiplier)"},
                        {"?M", 1, "Ignore Repeaters"}});
    return {};
}

std::optional<QString> BuildBlockReplyText(const QString& block,
                                           const std::vector<SerialCommandEntry>& entries,
                                           const QString& model, int& operationMode) {
    const bool kr = model == kTransmitter;
    if (!kr && model != kRepeater) return QString();
    // Indexes past the list read as empty text, so N gives nullopt for them.
    auto R = [&entries](size_t k) { return k < entries.size() ? entries[k].Response : QString(); };
    auto N = [&R](size_t k) { return Number(R(k)); };
    if (block == QLatin1String("DC01")) {
        const std::optional<int> op = N(3);
        if (!op) return std::nullopt;
        // Only digits 0, 5 and 7 are transmitter modes. The type field is "0" only for the
        // transmitter model in such a mode.
        const bool transmitterMode = *op == 0 || *op == 5 || *op == 7;
        const QString type = !kr || !transmitterMode ? QStringLiteral("1") : QStringLiteral("0");
        const QString digit = R(3).trimmed();
        // Picks the mode whose digit matches and whose side matches: digit "5" gives mode 2 and
        // digit "1" gives mode 11. With no match, operationMode is left as it was.
        for (const OperationDigit& d : kOperationDigits)
            if (digit == QString::number(d.digit) && (d.mode < 10) == transmitterMode)
                operationMode = d.mode;
        // The model name is padded with spaces to 10 characters.
        return QStringLiteral("!DC01-") + model.leftJustified(10, QLatin1Char(' ')) +
               QLatin1Char('-') + QStringList{R(1), R(2), type}.join(QLatin1Char('-'));
    }
    if (block == QLatin1String("DC02")) {
        if (kr) {
            const std::optional<int> baud = N(0);
            const std::optional<int> timeout = N(2);
            if (!baud || !timeout) return std::nullopt;
            // The timeout answer counts 30-second steps, so 4 gives "120" and 0 gives "900".
            return Joined(
                block,
                {Two(operationMode), Fill(7), Fill(2), Fill(1), Fill(1), Fill(1), BaudCode(*baud),
                 Fill(1), Fill(1), R(1), Fill(4),
                 *timeout == 0 ? QStringLiteral("900") : QString::number(*timeout * 30), Fill(1)});
        }
        const std::optional<int> baud = N(4);
        if (!baud) return std::nullopt;
        // Repeater fields take the frequency, IF bandwidth, deviation, power and polarity answers
        // by their query positions.
        return Joined(block, {Two(operationMode), R(0), Fill(2), R(1), R(2), R(3), BaudCode(*baud),
                              Fill(1), Fill(1), R(5), Fill(4), Fill(3), Fill(1)});
    }
    if (block == QLatin1String("DC03")) {
        const std::optional<int> baud = N(3);
        const std::optional<int> type = N(4);
        const std::optional<int> filter = N(6);
        if (!baud || !type || !filter) return std::nullopt;
        // The receiver answer packs three settings: bit 0 is the type (even gives "1", odd gives
        // "2"), bit 1 set means repeaters are not ignored, and 4 to 7 mean the capcode filter is
        // on. Answer 7 therefore reads as type "2", filter "1".
        const QString typeCode = *type >= 0 && *type <= 7
                                     ? (*type % 2 == 0 ? QStringLiteral("1") : QStringLiteral("2"))
                                     : QString();
        // A missing RSSI answer is written as "000".
        const std::optional<int> rssi = N(10);
        return Joined(
            block, {R(0), ReceiveRangeCode(R(0)), R(1), R(2), BaudCode(*baud), typeCode, Fill(1),
                    R(5), *filter >= 4 && *filter <= 7 ? QStringLiteral("1") : QStringLiteral("0"),
                    R(7), R(8), Fill(4), R(9), Three(rssi.value_or(0))});
    }
    if (block == QLatin1String("DC04")) {
        const std::optional<int> count = N(0);
        // Only the transmitter's count is padded to two digits; the repeater's long answer passes
        // as it came.
        QStringList fields{count && kr ? Two(*count) : R(0)};
        for (size_t k = 1; k <= 6; ++k) fields << R(k);
        // Six frequency fields plus nine 7-wide fills make sixteen fields after the count.
        for (int k = 0; k < 9; ++k) fields << Fill(7);
        return Joined(block, fields);
    }
    if (block == QLatin1String("DC05")) {
        const std::optional<int> op = N(0);
        const std::optional<int> ignore = N(3);
        if (!op || !ignore) return std::nullopt;
        QString delay = QStringLiteral("000");
        // In operation 0 the delay is seconds times multiplier: 5 and 12 give "060". A missing
        // seconds answer passes the raw text; other operations give "000".
        if (*op == 0) {
            const std::optional<int> seconds = N(1);
            const std::optional<int> multiplier = N(2);
            if (seconds && !multiplier) return std::nullopt;
            delay = seconds ? Three(*seconds * *multiplier) : R(1);
        }
        // No query gives the repeater ID: the field is absent, never the
        // receiver digit.
        return Joined(block, {delay, Fill(2), *op == 2 ? R(2) : QStringLiteral("0"),
                              *ignore == 0 || *ignore == 1 || *ignore == 4 || *ignore == 5
                                  ? QStringLiteral("1")
                                  : QStringLiteral("0")});
    }
    return QString();
}

std::optional<std::vector<SerialCommandEntry>> BuildParameterSetList(
    const QString& block, const FormView& view, const ParameterContext& context) {
    std::vector<SerialCommandEntry> list;
    auto add = [&list](const QString& command, const char* description) {
        // Empty commands become empty entries, which keeps each word's position; every set word
        // expects a 1-character reply.
        list.push_back(command.isEmpty() ? SerialCommandEntry{}
                                         : Entry(command, 1, QString::fromLatin1(description)));
    };
    // A code the words need from a list without a selection stops the block.
    bool missing = false;
    // A missing code is flagged and replaced by 0 so the words can still be built; the whole list
    // is dropped at the end.
    auto code = [&](const char* listName) {
        const std::optional<int> c = CodeOf(view, listName);
        if (!c) missing = true;
        return c.value_or(0);
    };
    // A frequency the words need that is no number ("N/A" after a read)
    // stops the block too: it is never sent.
    auto frequency = [&](const char* box) {
        const QString text = Text(view, box).trimmed();
        bool ok = false;
        text.toDouble(&ok);
        if (!ok) missing = true;
        return QString(text).remove(QLatin1Char('.'));
    };
    // The family comes from the model found on the port, while DC01 compares the window's device
    // text instead.
    const bool kr = context.model == kTransmitter;
    if (block == QLatin1String("DC01")) {
        add(QStringLiteral("PS") + Text(view, "txtSerialNumber"), "Serial Number");
        const QString device = Text(view, "txtDevice");
        const std::optional<int> mode = CodeOf(view, "cmbTxConfigurationMode");
        QString word;
        // With no selected mode, or a mode from the other side of the table, no PO word is built
        // and only an empty entry remains; DC01 never sets the missing flag.
        for (const OperationDigit& d : kOperationDigits)
            if (mode == d.mode &&
                ((device == kTransmitter && d.mode < 10) || (device == kRepeater && d.mode > 10)))
                word = QStringLiteral("PO%1").arg(d.digit);
        add(word, "Operation Mode");
    } else if (block == QLatin1String("DC02")) {
        // Both families send the baud rate and the polarity the same way.
        auto baudAndPolarity = [&] {
            add(Locked(view, "cmbTxBaudRate")
                    ? QString()
                    : BaudWord("PFBT", std::optional<int>(code("cmbTxBaudRate"))),
                "Tx Baud Rate");
            add(Locked(view, "cmbTxPolarity") ? QString()
                                              : QStringLiteral("PFD%1").arg(code("cmbTxPolarity")),
                "Polarity");
        };
        if (kr) {
            baudAndPolarity();
            const int seconds = code("cmbTxTimeout");
            // Seconds of 240 or less are sent in 30-second steps (120 gives "PTO4"); larger
            // values, such as the 900 read back for 0, give "PTO0".
            add(QStringLiteral("PTO%1").arg(seconds <= 240 ? seconds / 30 : 0), "Timeout");
        } else {
            add(Locked(view, "txtTxFrequency")
                    ? QString()
                    : QStringLiteral("PFT1") + frequency("txtTxFrequency"),
                "Tx Frequency");
            // The repeater's set order matches its query order: frequency, IF bandwidth,
            // deviation, power, then baud rate and polarity.
            const std::pair<const char*, const char*> words[] = {
                {"cmbTxIFBandwidth", "PFI"}, {"cmbTxDeviation", "PFD"}, {"cmbTxPower", "PFP"}};
            const char* descriptions[] = {"Tx IF Bandwidth", "Tx Deviation", "Tx Power"};
            for (size_t i = 0; i < 3; ++i)
                add(Locked(view, words[i].first) ? QString()
                                                 : QString::fromLatin1(words[i].second) +
                                                       QString::number(code(words[i].first)),
                    descriptions[i]);
            baudAndPolarity();
        }
    } else if (block == QLatin1String("DC03")) {
        // The receive frequency is written without a lock check, so a non-numeric text always
        // stops the block.
        add(QStringLiteral("PFR1") + frequency("txtRxFrequency"), "Rx Frequency");
        add(Locked(view, "cmbRxIFBandwidth")
                ? QString()
                : QStringLiteral("PFI%1").arg(code("cmbRxIFBandwidth")),
            "Rx IF Bandwidth");
        add(Locked(view, "cmbRxDeviation") ? QString()
                                           : QStringLiteral("PFX%1").arg(code("cmbRxDeviation")),
            "Rx Deviation");
        add(Locked(view, "cmbRxBaudRate")
                ? QString()
                : BaudWord("PFBR", std::optional<int>(code("cmbRxBaudRate"))),
            "Rx Baud Rate");
        QString receiver;
        if (!Locked(view, "cmbRxType")) {
            const int type = code("cmbRxType");
            // For example, type 2 with "ignore repeaters" unchecked and the capcode box checked
            // gives 1+2+4, "PM7". Other types send no PM word.
            if (type == 1 || type == 2)
                receiver = QStringLiteral("PM%1").arg(
                    (type - 1) + (view.Checked(QStringLiteral("chkIgnoreRepeaters")) ? 0 : 2) +
                    (view.Checked(QStringLiteral("chkRxCapcodeRange")) ? 4 : 0));
        }
        add(receiver, "Rx Type, Capcode Filter, Ignore Repeaters");
        add(Locked(view, "cmbRxPolarity") ? QString()
                                          : QStringLiteral("PFP%1").arg(code("cmbRxPolarity")),
            "Polarity");
        // Capcode limits are sent only for the transmitter model, and their texts go out as typed.
        const bool capcodes = kr && view.Checked(QStringLiteral("chkRxCapcodeRange"));
        add(capcodes ? QStringLiteral("PCS") + Text(view, "txtCapcode_0") : QString(),
            "Capcode Range Filter - Lower");
        add(capcodes ? QStringLiteral("PCL") + Text(view, "txtCapcode_1") : QString(),
            "Capcode Range Filter - Upper");
        add(QStringLiteral("PQ%1").arg(code("cmbRxSquelchLevel")), "Squelch Level");
    } else if (block == QLatin1String("DC04")) {
        // Sends the window's count plus one: a count of 3 gives "PFN4".
        add(QStringLiteral("PFN%1").arg(context.secondaryCount + 1), "Scanned Frequencies Count");
        // Secondary frequencies 0 to 5 go out as PFR2 to PFR7 without the point; the temporary
        // description bytes last through each add call, which copies them.
        for (int n = 2; n <= 7; ++n)
            add(QStringLiteral("PFR%1").arg(n) +
                    QString(gSecondaryFrequencies[static_cast<size_t>(n - 2)])
                        .remove(QLatin1Char('.')),
                QStringLiteral("Rx Frequency %1").arg(n).toLatin1().constData());
    } else if (block == QLatin1String("DC05")) {
        // Mode 13 sends the clock sync slot through the same two delay words instead of a delay.
        if (CodeOf(view, "cmbTxConfigurationMode") == 13) {
            add(QStringLiteral("PRD0"), "Clock Sync Slot (step 1)");
            add(QStringLiteral("PRS") + Two(code("cmbClockSyncSlot")), "Clock Sync Slot (step 2)");
        } else {
            const int d = code("cmbDelayedActivation");
            if (d < 1) {
                add(QStringLiteral("PRD0"), "Delay before Tx (Seconds)");
                add(QStringLiteral("PRS00"), "Delay before Tx (Multiplier)");
            } else {
                // Looks for the largest seconds step from 9 down to 2 that divides the delay,
                // otherwise 1. A delay of 60 gives k=6, so "PRD6" and "PRS10", which read back as
                // "060"; a delay of 11 gives "PRD1" and "PRS11".
                int k = 9;
                while (k > 1 && d % k != 0) --k;
                add(QStringLiteral("PRD%1").arg(k), "Delay before Tx (Seconds)");
                add(QStringLiteral("PRS") + Two(d / k), "Delay before Tx (Multiplier)");
            }
        }
        // The repeater ID word is sent only for the transmitter model and only while its list is
        // open.
        const bool id = kr && view.IsOpen(QStringLiteral("cmbIntercomRepeaterID"));
        add(id ? QStringLiteral("PRI") + Two(code("cmbIntercomRepeaterID")) : QString(),
            "Repeater ID");
    } else {
        // An unknown block gives nullopt here, while the query and reply builders give empty
        // results instead.
        return std::nullopt;
    }
    // Checked only after every word is built, so a block is either sent whole or not at all.
    if (missing) return std::nullopt;
    return list;
}

}  // namespace transmitter
