#pragma once

#include <QString>
#include <functional>
#include <vector>

class OptionListModel;
class ProgramView;
struct BlockLayout;

// How a run ended.
enum class RunOutcome { NotStarted, Done, Failed };

class ProgramRun;

// One group of a programming run, as data: its caption (trailing blanks
// kept), whether it runs, whether it has work (a progress step is counted
// for it) and what it writes.
struct ProgramStep {
    const char* caption;
    std::function<bool()> runsWhen;
    std::function<bool()> hasWork;
    std::function<void(ProgramRun& run, const char* caption)> kind;
};

// The programming run every list programmer shares: preparation (progress
// maximum 1 + one per group with work), up to five wakes, the quiet
// identification and its check ("Canceled !" without "!FS"), "!FS", the
// groups in order, "!FD" after a one-tick pause whatever happened between,
// then the caller closes the port. The step kinds below are the groups'
// usual work; their exchanges are watched (RunOnWatchedLine), so a device
// gone part-way ends the run in its frame.
class ProgramRun {
  public:
    explicit ProgramRun(ProgramView& view);

    RunOutcome Go(const std::vector<ProgramStep>& steps);
    ProgramView& View() { return view_; }
    // Whether the writes are bracketed by "!FS"/"!FD", asked once the device
    // is identified (default: always).
    void BracketWhen(std::function<bool()> bracket) { bracketWhen_ = std::move(bracket); }
    // Ends the run as failed after the current step ("!FD" still follows).
    void Fail() { failed_ = true; }
    bool Failed() const { return failed_; }

    // A group's caption, one progress step and a one-tick pause.
    void Begin(const char* caption);
    // One set command with CR, one retry, no purge (Command).
    static bool Write(const QString& command, const QString& parameter, int ticks = 40);

    // Step kinds.
    // "PS" + the serial number; advanced by its increment when acknowledged
    // (never past eight digits).
    void SerialNumber(const char* caption);
    // A mask word ("PCM", "PO") from boxes: four hexadecimal digits.
    void Mask(const char* caption, const char* word, const std::vector<bool>& bits, int bitCount);
    // "PFSF" + n + seven digits for every numeric channel; failed when none
    // was acknowledged or any refused.
    void ChannelTable(const char* caption);
    // The rows of a list one by one: unchecked rows "N/P", checked rows
    // written by `write` (default: the row's wire) and marked "Passed" or
    // "Failed"; the caption before the first checked row. `settle` runs
    // after every row (default: pending events are handled). A failed run
    // stops at the row that failed it.
    void Rows(OptionListModel* list, const char* caption,
              const std::function<bool(int row)>& write = {},
              const std::function<void()>& settle = {});
    // A block group: the block queried, the checked rows' fields patched into
    // the block characters as received, the block written back with "*" CR;
    // `extra` runs after it for rows outside the block. Returns whether the
    // block was read.
    bool Block(OptionListModel* list, const BlockLayout& layout, const char* caption,
               const std::function<void()>& extra = {});

    // A row's set command from its wire (a null parameter sends nothing).
    static bool WriteRow(OptionListModel* list, int row);
    // The date and time words: "PT" + HHmmss, then, when acknowledged, "PD" +
    // MMddyy + weekday (1 Sunday .. 7 Saturday), 20 ticks each.
    static bool WriteDateTime();
    // A capcode row: "PC" + n + its value; the value advanced by "Inc. by"
    // when "Auto Inc." is Yes, acknowledged or not; `settle`; then "PV" + n +
    // its alert level only when the "PC" was acknowledged.
    static bool WriteCapcode(OptionListModel* capcodes, int row,
                             const std::function<void()>& settle);

  private:
    ProgramView& view_;
    std::function<bool()> bracketWhen_;
    bool failed_ = false;
};

// Ready-made groups: the serial number (unless locked); the Device
// Configuration mask ("PCM", `bitCount` boxes) when it is programmed; the
// channel table when `runsWhen` holds.
ProgramStep SerialNumberStep(ProgramView& view);
ProgramStep ConfigurationStep(ProgramView& view, int bitCount);
ProgramStep ChannelTableStep(std::function<bool()> runsWhen);

// Preparation of a group's rows: the Status of every checked row emptied.
// True when one is checked (the group has work).
bool PrepareRows(OptionListModel* list);

// The caption of an unsupported Operation Preferences box as the Program
// question lists it: whole up to 40 characters, else cut after the first
// blank at or after the 40th character, followed by "...".
QString CutCaption(const QString& caption);
