/*
 * Builds the option-list descriptions as data. Column-set factories return fixed column layouts.
 * Row builders fill a RowDecl by aggregate initialisation and then set the fields that
 * initialisation does not reach. CheckRuleHolds evaluates a row's CheckRule against callbacks the
 * caller supplies for box states and firmware features. RowParameter formats the per-row number a
 * wire appends to its commands. The builders take and return RowDecl by value, so they chain, as
 * in WithWire(TxTestRow(ComboRow(...)), wire).
 */
#include "programmers/framework/device/RowDecl.h"

#include <algorithm>

QString RowText(const RowDecl& row) {
    // The width 2 is a minimum: row 3 "Date & Time" gives "03 - Date & Time", and row 120 stays
    // "120" without being cut.
    return QStringLiteral("%1 - %2")
        .arg(row.number, 2, 10, QLatin1Char('0'))
        .arg(QString::fromLatin1(row.caption));
}

std::vector<ColumnDecl> ValueColumns(double description, double value, double status) {
    return {{"Description (Check to program)", description, Cell::Description},
            {"Value", value, Cell::Value},
            {"Status", status, Cell::Status}};
}

std::vector<ColumnDecl> CapcodeColumns(double description, double value, double alertLevel,
                                       double autoInc, double incBy, double status) {
    return {{"Description (Check to program)", description, Cell::Description},
            {"Value", value, Cell::Value},
            {"Alert Level", alertLevel, Cell::AlertLevel},
            {"Auto Inc.", autoInc, Cell::AutoInc},
            {"Inc. by", incBy, Cell::IncBy},
            {"Status", status, Cell::Status}};
}

std::vector<ColumnDecl> CapcodeColumnsWithoutAlertLevel(double description, double value,
                                                        double autoInc, double incBy,
                                                        double status) {
    // The unnamed zero-weight Code column keeps six columns, so "Auto Inc.", "Inc. by" and
    // "Status" sit at the same indexes (3, 4, 5) as in CapcodeColumns.
    return {{"Description (Check to program)", description, Cell::Description},
            {"Value", value, Cell::Value},
            {"", 0, Cell::Code},
            {"Auto Inc.", autoInc, Cell::AutoInc},
            {"Inc. by", incBy, Cell::IncBy},
            {"Status", status, Cell::Status}};
}

bool OptionListDecl::IsCapcodeList() const {
    // An "Inc. by" column of weight 0 does not count, so a hidden increment column alone does not
    // make a capcode list.
    return HasAlertLevel() || std::any_of(columns.begin(), columns.end(), [](const ColumnDecl& c) {
               return c.cell == Cell::IncBy && c.weight > 0;
           });
}

bool OptionListDecl::HasCell(Cell cell) const {
    return std::any_of(columns.begin(), columns.end(),
                       [cell](const ColumnDecl& c) { return c.cell == cell; });
}

std::vector<double> OptionListDecl::Weights() const {
    std::vector<double> weights;
    for (const ColumnDecl& c : columns) weights.push_back(c.weight);
    return weights;
}

bool CheckRuleHolds(const CheckRule& rule, const std::function<bool(int)>& configurationChecked,
                    const std::function<bool(int)>& featureSupported) {
    // never is tested first, so it refuses even when every box and feature would pass.
    if (rule.never) return false;
    // An empty configurationBoxes list passes, because all_of over nothing is true.
    if (!std::all_of(rule.configurationBoxes.begin(), rule.configurationBoxes.end(),
                     configurationChecked))
        return false;
    // Each group needs at least one checked box; an empty group fails none_of, so anyOf {{}}
    // always refuses.
    for (const std::vector<int>& group : rule.anyOf)
        if (std::none_of(group.begin(), group.end(), configurationChecked)) return false;
    // featureSupported is only called for a nonzero feature, so callers may pass a callback that
    // expects a real feature number.
    return rule.feature == 0 || featureSupported(rule.feature);
}

RowDecl ComboRow(int number, const char* caption, Vocabulary vocabulary, int defaultIndex,
                 int widthTwips, CheckRule rule) {
    // The check rule is moved in afterwards because aggregate initialisation stops before the
    // check field; limit, filter and rule keep their defaults.
    RowDecl r{number, caption, EditorKind::Combo, vocabulary, defaultIndex, widthTwips};
    r.check = std::move(rule);
    return r;
}

RowDecl TextRow(int number, const char* caption, int widthTwips, int limit, KeyFilterKind filter,
                TextRule rule) {
    // Text rows take no vocabulary and default index 0; the key filter and format rule come from
    // the caller.
    return RowDecl{number, caption, EditorKind::Text, Vocabulary::None, 0, widthTwips, limit,
                   filter, rule};
}

RowDecl ChannelRow(int number, const char* caption, CheckRule rule) {
    // Channel rows use default index -1 and a fixed width of 1750 twips, whatever the list's
    // default width.
    RowDecl r{number, caption, EditorKind::Channel, Vocabulary::None, -1, 1750};
    r.check = std::move(rule);
    return r;
}

RowDecl CapcodeRow(int number, const char* caption, bool alertLevel, CheckRule rule) {
    // Only number, caption and editor are set here; width 0 takes the list's default, and
    // hasAlertLevel is then overridden from the argument.
    RowDecl r{number, caption, EditorKind::Capcode};
    r.hasAlertLevel = alertLevel;
    r.check = std::move(rule);
    return r;
}

RowDecl TxTestRow(RowDecl row) {
    row.showsTxTest = true;
    return row;
}

QString RowParameter(const RowWire& wire, int number) {
    // A wire with rowDigits 0 (or below) takes no row parameter, whatever its rowOffset.
    if (wire.rowDigits <= 0) return QString();
    // Row 5 with offset 0 and 2 digits gives "05"; row 1 with offset -1 and 3 digits gives "000".
    // The digit count is a minimum, so 123 in 2 digits stays "123".
    return QStringLiteral("%1").arg(number + wire.rowOffset, wire.rowDigits, 10, QLatin1Char('0'));
}

RowDecl WithWire(RowDecl row, RowWire wire) {
    row.wire = wire;
    return row;
}
