#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "programmers/framework/jobs/ProgramView.h"

// Where a selection by code starts: from the first entry (a code no entry
// carries leaves the first entry chosen) or from no entry (it leaves none).
enum class CodeStart { FirstEntry, NoEntry };

// What the run of a form-style programmer asks of its window: the program
// view, and every field by its control name. A field is open when the user
// can change it (enabled and not locked).
class FormView : public ProgramView {
  public:
    virtual QString Text(const QString& field) const = 0;
    virtual void SetText(const QString& field, const QString& text) = 0;
    virtual bool Checked(const QString& field) const = 0;
    virtual void SetChecked(const QString& field, bool checked) = 0;
    // Lists: the selected position (-1: none), its selection (as a user's),
    // and the item data of every entry in list order.
    virtual int Position(const QString& field) const = 0;
    virtual void SetPosition(const QString& field, int position) = 0;
    virtual std::vector<int> Codes(const QString& field) const = 0;
    virtual bool IsOpen(const QString& field) const = 0;
    virtual void SetOpen(const QString& field, bool open) = 0;
    virtual bool IsLocked(const QString& field) const = 0;
    virtual bool IsVisible(const QString& field) const = 0;
    virtual void SetVisible(const QString& field, bool visible) = 0;

    // The item data of the selected entry; none while no entry is selected.
    std::optional<int> Code(const QString& field) const;
    // Selects the start position, then the first entry carrying `code`;
    // returns whether one did.
    bool SelectCode(const QString& field, int code, CodeStart start);
};
