#pragma once

// What the register-device benchmarks share: the bytes a run moved on the
// line and the report of one measured run against its target.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QWidget>
#include <cstdio>
#include <memory>
#include <string>

#include "BenchProgram.h"
#include "LineTime.h"
#include "data/DataFolders.h"
#include "data/Settings.h"
#include "devsim/DeviceSimulator.h"
#include "devsim/RegisterDevice.h"
#include "programmers/framework/form/FormLayout.h"
#include "programmers/framework/jobs/ProgramView.h"
#include "serial/AcceptedDevices.h"

inline constexpr double kTickMs = 50.0;

// The program's folders and settings, COM 1 at 115200 baud with the serial
// link started, and the devices a run accepts.
inline void StartLinkOnCom1(std::vector<SupportedDevice> accepted) {
    EnsureDataFolders();
    LoadSettings();
    gSettings.ComPort = 1;
    gSettings.ComSettings.Set("115200,N,8,1");
    BenchProgram::StartLink();
    gSupportedDevices = std::move(accepted);
}

// The bytes both ways of the lines a simulator received: each line and its
// CR out; the reply the device map gives (replayed on a copy), or the
// simulator's own identification and presence answers.
using DeviceFactory = std::unique_ptr<devsim::RegisterDevice> (*)(double);

inline long long Bytes(const devsim::DeviceSimulator& sim, const devsim::RegisterDevice& device,
                       DeviceFactory make, double firmware) {
    auto copy = make(firmware);
    for (const auto& [key, value] : device.Memory()) copy->SetCell(key, value);
    long long bytes = 0;
    const devsim::ModelProfile profile = sim.Profile();
    for (const std::string& line : sim.TranscriptLines()) {
        bytes += static_cast<long long>(line.size()) + 1;
        if (line.empty())
            bytes += 4;  // "?99" CR
        else if (line == "?VM")
            bytes += static_cast<long long>(profile.modelText.size()) + 2;
        else if (line == "?V ")
            bytes += static_cast<long long>(profile.firmware.size()) + 2;
        else if (line == "?S")
            bytes += static_cast<long long>(profile.serial.size()) + 2;
        else if (auto reply = copy->Handle(line))
            bytes += static_cast<long long>(reply->size());
        else
            bytes += 2;  // "*" CR of the clock commands
    }
    return bytes;
}

// A one-tick pause lasts one to two ticks (it ends at the second tick edge
// after it starts), so the pauses are reported apart as a range and the
// target is 1.2 x the line time plus the pauses at their longest. A run
// whose pauses are longer than one tick gives their longest in ticks.
inline bool Report(const char* name, bool ok, double ms, long long bytes, int pauseTicks,
                   int longestTicks = -1) {
    const double line = LineMs(bytes);
    const double shortest = pauseTicks * kTickMs;
    const double longest = longestTicks < 0 ? 2 * shortest : longestTicks * kTickMs;
    const double target = 1.2 * line + longest;
    std::printf(
        "%-18s %s  %8.1f ms; line time %6.1f ms; %2d pauses %6.1f-%6.1f ms; target %7.1f ms -> "
        "%s\n",
        name, ok ? "ok    " : "FAILED", ms, line, pauseTicks, shortest, longest, target,
        ms <= target ? "met" : "NOT met");
    return ok;
}

// A run's view with nothing on the screen: the status and serial number
// parts; a device's view adds its boxes.
class QuietProgramView : public virtual ProgramView {
  public:
    void SetCaption(const QString& text) override { caption_ = text; }
    QString Caption() const override { return caption_; }
    void ShowCaption() override {}
    void StartProgress(int) override {}
    void StepProgress() override { ++captions; }
    void HideProgress() override {}
    void MarkStepFailed() override { failed = true; }
    void DeviceIdentified(bool) override {}
    bool SerialLocked() const override { return false; }
    QString Serial() const override { return "00012345"; }
    void SetSerial(const QString&) override {}
    bool SerialAutoIncrement() const override { return false; }
    QString SerialIncrement() const override { return "01"; }
    int captions = 0;
    bool failed = false;

  private:
    QString caption_;
};

// A form window's controls built from its layout table and never shown: the
// programmer frame's own controls (which the table moves into place) first,
// then the table's.
class QuietFormPage {
  public:
    explicit QuietFormPage(const std::vector<FormControlPlace>& places) {
        auto* details = new QWidget(&page_);
        details->setObjectName(QStringLiteral("pbxDetails"));
        for (const char* name :
             {"txtVersion", "txtSerialNumber", "txtSNIncrement", "txtFrequencyAlignment"})
            (new QLineEdit(&page_))->setObjectName(QString::fromLatin1(name));
        (new QCheckBox(&page_))->setObjectName(QStringLiteral("chkSNAutoIncrement"));
        (new QPushButton(&page_))->setObjectName(QStringLiteral("cmdReset"));
        (new QLabel(&page_))->setObjectName(QStringLiteral("lblInfo"));
        (new QProgressBar(&page_))->setObjectName(QStringLiteral("prgProgress"));
        BuildFormControls(&page_, details, places);
    }
    QWidget* Page() { return &page_; }

  private:
    QWidget page_;
};
