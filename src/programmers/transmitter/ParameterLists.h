#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "serial/KX_SerialComm.h"

class FormView;

// The per-parameter words of KR858-xx (from 2.44) and MZKD-xx (from 4.09)
// firmware below 10.0, block by block: the queries of a block, the block's
// reply text assembled from their answers, and the set words that write a
// block from the window. The lists are run by ReadParameterList and
// WriteParameterList; an entry without a command is skipped.

namespace transmitter {

// What the lists read besides the window's fields.
struct ParameterContext {
    QString model;           // the model identified on the port
    int secondaryCount = 0;  // the window's secondary frequency count
};

// The queries of block "DC01" to "DC05" for the model; empty for another
// block or model.
std::vector<SerialCommandEntry> BuildParameterQueryList(const QString& block, const QString& model);

// The block's reply text ("!DCnn-" + fields) from the answered queries; the
// operation mode is set by DC01 and read by DC02. A field the firmware has
// not is a run of "|" as wide as the field. Empty for another block or
// model; nullopt when a number the text needs is missing (the read reports
// it and goes on).
std::optional<QString> BuildBlockReplyText(const QString& block,
                                           const std::vector<SerialCommandEntry>& entries,
                                           const QString& model, int& operationMode);

// The set words that write the block from the window; nullopt when a list
// the words need has no selection or a frequency they send is no number
// (nothing of the block is sent).
std::optional<std::vector<SerialCommandEntry>> BuildParameterSetList(
    const QString& block, const FormView& view, const ParameterContext& context);

}  // namespace transmitter
