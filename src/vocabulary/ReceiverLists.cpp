/*
 * Holds the receiver-mode table and serves it two ways: ReceiverModeText converts through
 * ConvertOption, and LoadReceiverModeCombo fills a combo from the same entries. Because the table
 * uses kDefault, any unknown code or text falls back to mode 0.
 */
#include "vocabulary/ReceiverLists.h"

#include "vocabulary/OptionCombo.h"

namespace vocab {

const OptionTable& ReceiverModeTable() {
    static const OptionTable table{{{0, "Data Receiver"}, {1, "HB-8xx Monitoring Receiver"}},
                                   QStringLiteral("Data Receiver"),
                                   0,
                                   CodeForm::kDecimal,
                                   Others::kDefault};
    return table;
}

}  // namespace vocab

QString ReceiverModeText(const QVariant& value, bool toText, bool* ok) {
    return vocab::ConvertOption(vocab::ReceiverModeTable(), value, toText, ok);
}

void LoadReceiverModeCombo(QComboBox* combo, int listIndex) {
    vocab::LoadOptionCombo(combo, vocab::ReceiverModeTable().entries, listIndex);
}
