#pragma once

#include <QString>
#include <array>
#include <vector>

class OptionListModel;

// What a programming run of the PA controller asks of its window: the
// status label and progress bar, the production controls and the boxes.
class PaProgramView {
  public:
    virtual ~PaProgramView() = default;
    virtual void SetCaption(const QString& text) = 0;
    virtual QString Caption() const = 0;
    virtual void ShowCaption() = 0;
    virtual void StartProgress(int maximum) = 0;  // 0 to maximum, value 0, shown
    virtual void StepProgress() = 0;
    virtual void HideProgress() = 0;
    virtual void MarkStepFailed() = 0;
    // The device was identified (accepted or not): version box and captions.
    virtual void DeviceIdentified(bool accepted) = 0;
    // Serial number box.
    virtual bool SerialLocked() const = 0;
    virtual QString Serial() const = 0;
    virtual void SetSerial(const QString& serial) = 0;
    virtual bool SerialAutoIncrement() const = 0;
    virtual QString SerialIncrement() const = 0;
    // Device Configuration and Operation Preferences: whether each is
    // programmed, and the boxes as written (the configuration after its
    // firmware rule; the options with box 13 cleared when asked).
    virtual bool ProgramConfiguration() const = 0;
    virtual std::vector<bool> ConfigurationForWrite() = 0;
    virtual bool ProgramOptions() const = 0;
    virtual std::vector<bool> OptionsForWrite(bool clearBox13) = 0;
    virtual bool FmConfigured() const = 0;  // box 10 "FM Radio Receiver"
    virtual int SecondaryCount() const = 0;
};

// How a run ended.
enum class RunOutcome { NotStarted, Done, Failed };

// The programming run of the PA controller (legacy: the older firmware's
// run): wakes, identifies and checks (gSupportedDevices), brackets the
// writes with "!FS"/"!FD", writes every checked row and sets its Status.
// The caller closes the port and shows the final caption.
RunOutcome ProgramPaController(const std::vector<OptionListModel*>& models, PaProgramView& view,
                               bool legacy);

// The caption of an unsupported Operation Preferences box as the Program
// question lists it: whole up to 40 characters, else cut after the first
// blank at or after the 40th character, followed by "...".
QString CutCaption(const QString& caption);
