#pragma once

// What the base-station system window shows in each of its two modes: the
// events mode of the system-events station and the devices mode of the
// device-list stations.

#include <QString>
#include <QStringList>
#include <array>

enum class SystemMode { Devices, Events };

struct SystemModeSpec {
    const char* pageCaption;
    std::array<const char*, 5> columns;
    std::array<const char*, 2> searchEntries;
    int helpContext;
    const char* sendCaption;
    const char* sendTip;  // empty: none
    const char* editorWindow;
    const char* weeklyScheduleWindow;
    const char* readingInfo;
};

inline constexpr std::array<double, 5> kMemberColumnWeights{8, 3.5, 0, 5, 3.5};
inline constexpr int kSystemOptionsHelpContext = 201120;

// The mode of a selected model: events for the system-events station.
SystemMode ModeForModel(const QString& model);
const SystemModeSpec& ModeSpec(SystemMode mode);
