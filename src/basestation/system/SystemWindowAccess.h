#pragma once

// What the windows opened by the base-station system window (the device and
// event editors, the settings panel) use of it. The system window implements
// this interface; an editor receives it from its creator's context.

#include <QString>

class QCheckBox;
class QTreeWidget;
class QWidget;
struct TaskWindowContext;

class SystemWindowAccess {
  public:
    // What the next editor does (mMode).
    enum EditorMode { kModeNone = 0, kModeAdd = 1, kModeEdit = 2, kModeClosed = 3 };

    virtual ~SystemWindowAccess() = default;

    // The window itself (the opener to re-enable and focus).
    virtual QWidget* SystemWindow() = 0;

    // mMode: set by Add and Edit before the editor opens; the event editor
    // sets kModeClosed when it closes.
    virtual int Mode() const = 0;
    virtual void SetMode(int mode) = 0;

    // mDeviceUploadRequired: the table file changed on the PC only.
    virtual bool DeviceUploadRequired() const = 0;
    virtual void SetDeviceUploadRequired(bool required) = 0;

    // "Wo&rk Offline" (chkOffLine) is ticked.
    virtual bool WorkOffline() const = 0;
    virtual QCheckBox* OffLineBox() = 0;

    // lvwMembers: one row per record in use; column 1 (index 1) holds the ID
    // as three digits.
    virtual QTreeWidget* MemberList() = 0;
    // The ID of the selected row (the current row when several are selected);
    // 0 when no row is selected.
    virtual int SelectedMemberId() const = 0;
    // Adds or updates the row of record id from gDeviceTable / gEventTable
    // (row text, ID, type ID, type, code, icon and colour as the window fills
    // them).
    virtual void UpdateMemberRow(int id) = 0;
    // Re-applies the list's column widths with the window's weights.
    virtual void ResizeMemberColumns() = 0;
    // Sorts by the ID column in the current direction, selects the row of id
    // and scrolls it into view.
    virtual void SelectMemberRow(int id) = 0;

    // Reloads the "Selected Event Settings" panel with the selected event
    // (events mode; nothing in devices mode).
    virtual void ReloadSelectedEvent() = 0;
};

// The system window an editor was opened from: the creator of an editor gets
// it through the context's loadingForm. Null when the opener is another
// window.
SystemWindowAccess* SystemWindowFrom(const TaskWindowContext& context);
SystemWindowAccess* SystemWindowFrom(QWidget* window);
