#pragma once

// What the gateway's editors reach of the gateway window that opened them
// (passed as the editor's opener): the mode it set, its selected rows, the
// rows an editor adds or rewrites after a Save, and its change flag.

#include <QString>
#include <QStringList>
#include <cstdint>

class QWidget;

class GatewayEditorAccess {
  public:
    virtual ~GatewayEditorAccess() = default;

    // mMode: 1 Add, 2 Edit.
    virtual uint8_t EditorMode() const = 0;
    // mDataChanged set: the record files hold changes the gateway lacks.
    virtual void MarkDataChanged() = 0;

    // The number of the selected subscriber row (0: none) and the numbers
    // ("000") of every subscriber row.
    virtual int SelectedSubscriber() const = 0;
    virtual QStringList SubscriberNumbers() const = 0;
    // Adds a subscriber row (add) or rewrites the selected row's sub-items,
    // then sorts the list and shows its selected row.
    virtual void PutSubscriberRow(const QStringList& texts, bool add) = 0;
    virtual void FocusSubscribers() = 0;

    // The selected group (0: none); its row's description rewritten, the
    // list sorted and its selected row shown.
    virtual int SelectedGroup() const = 0;
    virtual void PutGroupDescription(const QString& description) = 0;
    virtual void FocusGroups() = 0;

    // The selected activation (0: none); its row's cells rewritten from the
    // texts by column (a null text leaves its cell), the list sorted and the
    // row shown.
    virtual int SelectedActivation() const = 0;
    virtual void PutActivationRow(const QStringList& texts) = 0;
    virtual void FocusActivations() = 0;
};

// The interface of an editor's opener, or null.
GatewayEditorAccess* GatewayEditorAccessOf(QWidget* opener);
