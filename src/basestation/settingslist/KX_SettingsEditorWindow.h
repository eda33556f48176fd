#pragma once

// The settings-list editor: every window that adds or edits one record (or a
// range of records) of a base-station table is built on this framework.
//
// How to build a new editor window
// --------------------------------
// A window is its rows, a policy and hooks; it never copies the list
// mechanics. Derive from KX_SettingsEditorWindow and:
//  1. Describe the window in a SettingsWindowSpec: object name, design
//     caption, size and list height in twips, column weights, help context,
//     tool-bar buttons (default "&Save     ", "&Cancel   ", "&Help   "; the
//     first button is the one that runs the Save frame, e.g. "cmdSend"), the
//     status line (lblInfo + prgProgProgress) for windows that program a
//     range, and the SettingsPolicy: the seven columns of the editors' table
//     (skip ghosted rows, lock the combo on ghosted rows, drop down only when
//     unlocked, picker, "..." button, first-entry default; the opener is the
//     window that opened it, re-enabled by ShowTaskWindow).
//  2. InitSettingsList(): add the rows that apply (Rows().Add("I1", "Label"));
//     the framework numbers their captions, clears values and sizes columns.
//  3. PrepareRow(rows, key): return the RowEditorSpec of the row (text box
//     with length, width, key filter and zero-fill; combo with its filler and
//     optional code converter; picker with format, value format and range;
//     "..."). Ghost rows here (rows.Find(key)->ghosted = true) when a row
//     stays fixed, or run the ghosting rule.
//  4. Optional rules: ValidateText (own checks before zero-fill),
//     ApplyCrossRow (cross-row rules after a value is applied),
//     UpdateSettingStates (ghosting rule; use rows.MarkAllApplicable and
//     rows.Ghost for the blue/grey colours), FirstEntryTaken, PickValue.
//  5. Load and Save hooks: IsEditMode, WindowCaption, LoadsRecord,
//     LoadRecordIntoList, WriteAddDefaults, InitialFocusOnList, CheckDevice, IsOptionalRow,
//     OwnChecks (use SelectRowForMessage to point at the offending row), SaveRecordFromList,
//     CloseAfterSave / ClearForNextRecord, OnUnload.
//  6. Call Initialise() at the end of the derived constructor, then open the
//     window with platform::ShowTaskWindow(window, opener).
// The value editor alone (SettingsValueEditor) serves windows that hold a
// settings list as one panel among others.

#include <QString>
#include <QWidget>
#include <vector>

#include "basestation/settingslist/SettingsRows.h"
#include "basestation/settingslist/SettingsValueEditor.h"

class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolBar;
class QTreeWidget;

struct SettingsToolButton {
    QString caption;  // tool-bar caption, trailing blanks kept
    QString key;      // action key and name of the hidden command button
    QString tip;
    QString image;    // key in the main window's image lists
    QString command;  // caption of the hidden command button
};

struct SettingsWindowSpec {
    QString name;     // "KX_GEN_DeviceAdd"
    QString caption;  // design caption ("System Devices")
    int widthTwips = 6210;
    int heightTwips = 4875;
    int listHeightTwips = 3600;
    std::vector<double> columnWeights{4, 6, 0};
    SettingsPolicy policy;
    bool statusLine = false;
    int helpContext = 0;
    std::vector<SettingsToolButton> toolButtons = DefaultToolButtons();

    static std::vector<SettingsToolButton> DefaultToolButtons();
};

class KX_SettingsEditorWindow : public QWidget, protected SettingsRowRules {
    Q_OBJECT
  public:
    explicit KX_SettingsEditorWindow(const SettingsWindowSpec& spec, QWidget* parent = nullptr);
    // The value editor goes first: a window deleted while shown loses the
    // focus as it goes, and the editor must not check a value against rows
    // whose window is half gone.
    ~KX_SettingsEditorWindow() override;

    QToolBar* tlbMenu;
    QPushButton* cmdSave;  // the first tool-bar button's command ("cmdSave" or "cmdSend")
    QPushButton* cmdCancel;
    QPushButton* cmdHelp;
    QWidget* pbxDetails;
    QTreeWidget* lvwSettingsOptions;
    SettingsValueEditor* editor;
    QLabel* lblSettingsOptionsValue;
    QLineEdit* txtSettingsOptionsValue;
    QComboBox* cmbSettingsOptionsValue;
    QDateTimeEdit* dtpSettingsOptionsValue;  // null without a picker
    QPushButton* cmdSettingsOptionsValue;    // null without "..."
    QPushButton* cmdApplySettingsOptions;
    QLabel* lblInfo = nullptr;                // with the status line
    QProgressBar* prgProgProgress = nullptr;  // with the status line

    SettingsRows& Rows() { return rows_; }
    const SettingsRows& Rows() const { return rows_; }
    const SettingsWindowSpec& Spec() const { return spec_; }

    void ShowOptionEditor(QTreeWidget* list, bool enabled) {
        editor->ShowOptionEditor(list, enabled);
    }
    void ApplyOptionValue(QTreeWidget* list) { editor->ApplyOptionValue(list); }
    // Enables or disables Save, Cancel, their tool-bar buttons and the panel.
    void EnableEditing(bool enabled);
    // The Save frame (also the first tool-bar button's command, e.g. Send):
    // the value being edited taken into its row, device check, required
    // rows, own checks, save, then close or clear. True when the record was
    // saved.
    bool Save();
    bool IsSaving() const { return saving_; }

  protected:
    // The loading sequence; call at the end of the derived constructor.
    void Initialise();
    // Builds the columns and rows again (InitSettingsList) with empty values.
    void RebuildList();
    // Selects a row (by key), shows its editor, shows a message (exclamation,
    // OK) and puts the focus on the list. Always false, for "return".
    bool SelectRowForMessage(const QString& key, const QString& message);

    virtual bool IsEditMode() const { return false; }
    // Whether loading reads a record into the rows (LoadRecordIntoList) or
    // writes the Add defaults (WriteAddDefaults); windows without modes that
    // always fill their rows say true.
    virtual bool LoadsRecord() const { return IsEditMode(); }
    // Where the focus goes once the window shows: the list, or the value
    // editor of the selected row.
    virtual bool InitialFocusOnList() const { return IsEditMode(); }
    virtual QString WindowCaption() const;
    virtual void InitSettingsList() = 0;
    virtual void LoadRecordIntoList() {}
    virtual void WriteAddDefaults() {}
    virtual bool CheckDevice() { return true; }
    virtual bool IsOptionalRow(const QString& /*key*/) const { return false; }
    virtual bool OwnChecks() { return true; }
    virtual bool SaveRecordFromList() = 0;
    virtual bool CloseAfterSave() const { return true; }
    virtual void ClearForNextRecord() {}
    virtual void OnUnload() {}

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void BuildControls();

    SettingsWindowSpec spec_;
    SettingsRows rows_;
    bool saving_ = false;
    bool shownOnce_ = false;
    bool unloaded_ = false;
};
