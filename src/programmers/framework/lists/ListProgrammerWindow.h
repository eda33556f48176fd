#pragma once

#include <QRect>
#include <functional>
#include <vector>

#include "programmers/framework/device/BitBoxes.h"
#include "programmers/framework/device/RowDecl.h"
#include "programmers/framework/jobs/ListRowsIO.h"
#include "programmers/framework/jobs/ProgramChecks.h"
#include "programmers/framework/jobs/ProgramRun.h"
#include "programmers/framework/jobs/ProgramView.h"
#include "programmers/framework/lists/BitBoxFrame.h"
#include "programmers/framework/lists/RowEditor.h"
#include "programmers/framework/shell/ProgrammerWindow.h"

class QCheckBox;
class QGroupBox;
class QScrollBar;
class OptionListModel;
class OptionListView;

// A frame of the details panel (twips). With a panel name the frame holds an
// inner panel 50 twips from its left and 200 from its top, in which its
// controls are placed.
struct FrameDecl {
    const char* name;
    const char* caption;
    QRect place;
    const char* panelName = nullptr;
};

// Where a list and its editor's controls sit in their holder (twips). Empty
// rectangles are left where the editor puts them.
struct EditorPlaces {
    QRect list;
    QRect valueLabel;
    QRect combo;
    QRect text;
    QRect naLabel;
    QRect apply;
    QRect clear;
    // The capcode editor.
    QRect alertLabel;
    QRect alertLevel;
    QRect autoIncrement;
    QRect increment;
    // The colour level combos, red to white.
    std::vector<QRect> colourLevels;
    QRect rowButton;
    QRect rowAutoIncrement;
};

// An editor line at `top`: "Set Value to:" from `labelLeft`, the value combo
// and text box at `valueLeft` with their widths, the "N/A" label there too,
// and Apply && Next and Clear Selected at their places.
EditorPlaces EditorLine(QRect list, int top, int labelLeft, int valueLeft, int comboWidth,
                        int textWidth, QRect apply, QRect clear);

// One option list of a window: its rows, the frame or panel it sits in, the
// names of its editor's controls and their places.
struct OptionListPlace {
    const OptionListDecl* decl;
    const char* holder;
    RowEditorNames names;
    EditorPlaces places;
};

// A frame of bit boxes with its places (twips): the frame, the scrolling
// panel (unused for columns) and the clear button.
struct BoxFramePlace {
    const BitBoxFrameDecl* decl;
    const std::vector<BitBoxDecl>* boxes;
    QRect place;
    QRect outer;
    QRect clear;
};

// The list-style layout of a device window: its frames, the Device
// Configuration and Operation Preferences box frames (a null decl: the
// window has no such boxes), and its option lists.
struct ListWindowLayout {
    std::vector<FrameDecl> frames;
    BoxFramePlace configuration;
    BoxFramePlace options;
    std::vector<OptionListPlace> lists;
};

// The window of every list-style programmer: the programmer window with
// frames, option lists and their row editors, and the two box frames, all
// built from the device's tables; the list roles (build, show and apply the
// editor, counters, refusal notice, rules), the configuration roles and the
// opening sequence. A device window adds its own routines (read, program,
// checks) and the few opening steps of its own.
class ListProgrammerWindow : public ProgrammerWindow, public virtual ProgramView {
    Q_OBJECT
  public:
    ListProgrammerWindow(const ProgrammerIdentity& identity, const ListWindowLayout& layout,
                         QWidget* mainWindow);

    // True once the opening sequence has run to its end.
    bool Loaded() const { return loaded_; }

    // The frames by name; the list by its name; the list's position.
    QGroupBox* Frame(const char* name) const;
    // The inner panels of the frames that have one, in the layout's order.
    std::vector<QWidget*> FramePanels() const;
    OptionListView* List(const char* name) const;
    int ListIndex(const OptionListView* list) const;

    // The list models in the layout's order (the conformance test checks
    // every row the rules allow through them).
    const std::vector<OptionListModel*>& Models() const { return models; }

    // The frames most list windows have, by their names (null when the
    // layout has no such frame).
    QGroupBox* fraGeneralDetails = nullptr;
    QGroupBox* fraProgrammableOptions = nullptr;
    QGroupBox* fraWirelessSettingsOptions = nullptr;
    QGroupBox* fraFMRadioOptions = nullptr;
    // Box frames and their controls.
    BitBoxFrame* fraDeviceConfiguration;
    BitBoxFrame* fraDeviceOptions;
    QCheckBox* chkProgramDeviceConfiguration;
    std::vector<QCheckBox*> chkDeviceConfiguration;
    QPushButton* cmdClearDeviceConfiguration;
    QCheckBox* chkProgramDeviceOptions;
    QWidget* pbxDeviceOptionsMain;
    QWidget* pbxDeviceOptionsSec;
    QScrollBar* scrDeviceOptions;
    std::vector<QCheckBox*> chkDeviceOptions;
    QPushButton* cmdClearDeviceOptions;
    QPushButton* cmdChannelFrequencyAssignment = nullptr;
    // The option lists, their models and row editors, in the layout's order.
    std::vector<OptionListModel*> models;
    std::vector<OptionListView*> lists;
    std::vector<RowEditor*> editors;

    // List roles.
    void BuildOptionLists();
    void ShowOptionEditor(OptionListView* list, bool enabled);
    void ApplyOptionValue(OptionListView* list);
    void UpdateClearButtons();
    void FlashNotSupported();
    // Configuration roles.
    bool ConfigurationChecked(int index) const;
    bool RowRuleHolds(const RowDecl& row) const;
    virtual bool IsFeatureSupported(int feature) const;
    // The need of Operation Preferences box `index` holds and, with
    // checkVersion, the detected firmware reaches its minimum.
    virtual bool IsDeviceOptionSupported(int index, bool checkVersion) const;
    virtual void EnableDeviceConfiguration(bool enabled);
    // The configuration part of a row's check rule (boxes only) holds.
    bool RowNeedHolds(const RowDecl& row) const;
    // The Device Configuration box that governs a whole list (-1: none).
    int GoverningBox(const OptionListView* list) const;
    // Option boxes enabled by their needs and the title box; the options
    // Clear button with the title box.
    void UpdateDeviceOptions();
    // The lists the Operation Preferences boxes govern, each open while one
    // of its boxes is checked; then the counters. Run by every option box
    // change and at the opening.
    void UpdateStationLists();
    // True when an Operation Preferences box governing `list` is checked.
    bool ListOpenByOptions(const OptionListView* list) const;
    // The configuration rules from the tables, in order: option boxes by
    // their needs; rows unchecked whose need fails, the transmitter test by
    // its rows' need; value editors of the lists a clear box governs
    // disabled; whole lists enabled with their box; the counters. It never
    // enables a value editor.
    virtual void ApplyDeviceConfiguration();

    RowEditor* EditorOf(const OptionListView* list) const;
    // The editor of the list with channel rows (null: none).
    RowEditor* ChannelEditor() const;
    // The programming run's view of the window.
    void SetCaption(const QString& text) override;
    QString Caption() const override;
    void ShowCaption() override;
    void StartProgress(int maximum) override;
    void StepProgress() override;
    void HideProgress() override;
    void MarkStepFailed() override { ProgrammerWindow::MarkStepFailed(); }
    void DeviceIdentified(bool accepted) override;
    bool SerialLocked() const override;
    QString Serial() const override;
    void SetSerial(const QString& serial) override;
    bool SerialAutoIncrement() const override;
    QString SerialIncrement() const override;
    bool ProgramConfiguration() const override;
    bool Configured(int box) const override { return ConfigurationChecked(box); }
    std::vector<bool> ConfigurationForWrite() override;
    bool ProgramOptions() const override;
    std::vector<bool> OptionBits() const override;

    // Opens the channel frequency assignment dialog.
    void OpenChannelAssignment();
    QComboBox* ChannelComboToRefill() override;

  protected:
    // The opening sequence's steps a device gives as its own: initial states
    // of its controls; after the quiet identification (captions by
    // firmware); the read the automatic read runs.
    virtual void LoadDeviceControls() {}
    // Whether the opening identifies the device quietly (step 10).
    virtual bool IdentifiesAtLoad() const { return true; }
    virtual void DeviceIdentifiedQuietly() {}
    virtual void ReadCommand() {}
    // Whether the rows' transmitter test may run: the need of the rows that
    // show it holds.
    virtual bool TxTestEnabled() const;
    // The read frame of the list programmers: the window held busy, the
    // status label emptied, `read` run with the window's own accepted
    // devices and mReadingDevice set; what it read shown (version, then,
    // unless it failed with "Error reading device.", the serial number,
    // alignment, channel confirmation and boxes); the port closed, the flag
    // cleared and the configuration rules applied on every path. True when
    // the device was accepted and the read did not fail.
    bool ReadWith(const std::function<ListReadResult()>& read);
    // The Read command: identify and check, the general list focused, the
    // read, then the editor of each list in `editorOrder` shown for its
    // selected row and the counters renewed.
    void ReadCommandWith(const std::function<bool()>& read, const std::vector<int>& editorOrder);
    // A programming run in the run frame (RunInFrame: the window held busy,
    // the line watched, the port closed after it); the final caption ("Done
    // !", "Canceled !", "Error programming device."). A device gone part-way
    // leaves every checked row it did not write "Failed". True when done.
    bool RunProgramming(const std::function<RunOutcome()>& run);
    // Runs `program` (the window's programming run, after its checks) and
    // gives the focus back to the control that had it, or to `focus` (given
    // the focus first) when there is one.
    void ProgramKeepingFocus(const std::function<void()>& program, QWidget* focus = nullptr);
    // A read in the run frame (RunInFrame: the window held busy, the line
    // watched, the port closed after it) with the reading flag set: once
    // accepted the version shown, then "Error reading device." for a failed
    // read, else the serial number, the channel confirmation and `apply` (the
    // device's own controls); a device gone part-way keeps what was read
    // and shows the version. The configuration rules after it on every path.
    // True when read.
    bool RunReading(const std::function<ReadOutcome()>& read, const std::function<void()>& apply);
    // Ready-made checks of the Program ladder (see ProgramChecks.h).
    // Checked Operation Preferences the detected firmware does not support:
    // a question listing their shortened captions in caption-number order;
    // No puts the focus on the first of them.
    ProgramCheck UnsupportedOptionsCheck();
    // The rows of one list; a refused row is selected with its editor shown
    // enabled and the list gets the focus; an unconfirmed channel row opens
    // the channel frequency assignment.
    ProgramCheck ListValuesCheck(const ListCheck& check);
    // A checked row the firmware lacks `feature` for is unchecked silently.
    ProgramCheck FirmwareRowGate(int list, int row, int feature);
    // A checked Device Configuration box the firmware lacks `feature` for,
    // when the boxes are programmed, is refused once: unchecked, named in
    // the message, focused.
    ProgramCheck FirmwareBoxGate(int box, int feature, const char* caption);
    // A Device Configuration title box click.
    virtual void ConfigurationTitleClicked(bool checked);

    bool FeatureSupported(int feature) const override { return IsFeatureSupported(feature); }
    void ShowConfigurationControls() override;
    // The value each row editor holds for its selected row, taken into the
    // row as Apply && Next takes it; false when a rule refused one.
    bool TakePendingEdits() override;

    const ListWindowLayout& layout_;

  private:
    // After a device gone part-way: checked rows the run did not write.
    void MarkRowsNotWritten();
    // Opens or closes a governed list: open enables the list, its Clear
    // button and "Set Value to:"; closed also unchecks every row, selects row
    // 1 and disables its value editors.
    void SetListOpen(RowEditor* editor, bool open);
    void BuildFrames();
    void BuildBoxFrames();
    void BuildListsAndEditors();
    void ConnectBoxes();
    void Load() override;

    std::vector<QGroupBox*> frames_;
    bool loaded_ = false;
};
