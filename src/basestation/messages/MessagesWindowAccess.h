#pragma once

// What the editors of one message or scheduled page reach of the
// pre-programmed messages window that opened them. The window passes itself
// as the editor's opener (TaskWindowContext::loadingForm); an editor finds
// this interface with MessagesWindowOf(context.loadingForm).

#include <QString>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

// The pages of the messages window; also the table kind wherever a page is
// passed or read.
enum MessageKind : int {
    kAlarmPage = 0,
    kPabxPage = 1,
    kFastKeyPage = 2,
    kFreeTextPage = 3,
    kWirelessPage = 4,
    kScheduledPage = 5
};
inline constexpr int kMessagePageCount = 6;

// Editor modes the window sets before it opens an editor.
inline constexpr uint8_t kEditorModeAdd = 1;
inline constexpr uint8_t kEditorModeEdit = 2;

class MessagesWindowAccess {
  public:
    virtual ~MessagesWindowAccess() = default;

    // mMode: the editor mode (kEditorModeEdit once Edit opened an editor).
    virtual uint8_t Mode() const = 0;
    // mDeviceUploadRequired: the PC's copy of a table has changes the
    // station lacks. A message editor sets it after saving offline.
    virtual bool DeviceUploadRequired() const = 0;
    virtual void SetDeviceUploadRequired(bool required) = 0;

    // chkOffLine ("Wo&rk Offline"): checked = save to the file only.
    virtual QCheckBox* OffLineBox() const = 0;
    // tabMessages and its current page (a MessageKind).
    virtual QTabWidget* MessageTabs() const = 0;
    virtual int CurrentPage() const = 0;
    // The current page's tab caption without "&" ("PABX Messages").
    virtual QString CurrentPageCaption() const = 0;
    // lvwMessages(page); the current page's list and its selected row (null
    // when the list has no rows).
    virtual QTreeWidget* MessageList(int page) const = 0;
    virtual QTreeWidgetItem* SelectedRow() const = 0;
    // cmbWeekDay: the displayed weekday of the scheduled-paging page; its
    // current index is 0 for Monday, so an entry's index in gScheduledPages
    // is index x 100 + the row's number - 1.
    virtual QComboBox* WeekDayCombo() const = 0;

    // Rewrites the selected row of the current page from the page's table:
    // the page's current file for pages 0-4, gScheduledPages for page 5.
    virtual void RefreshSelectedRow() = 0;

    // The window itself: enable it again (an editor does on closing) and,
    // when asked, focus the current page's list.
    virtual QWidget* Window() = 0;
    virtual void EnableWindow(bool focusList) = 0;
};

// The messages window behind a widget (the window itself), or null.
MessagesWindowAccess* MessagesWindowOf(QWidget* widget);
