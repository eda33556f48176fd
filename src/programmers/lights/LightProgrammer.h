#pragma once

#include <functional>
#include <vector>

#include "programmers/framework/jobs/ProgramRun.h"

class OptionListModel;
class ProgramView;

// The programming run of the light family: "!FS", the serial number, the
// configuration mask (twelve boxes), general rows, capcodes (no alert
// levels), visual rows, the channel table when a channel row is checked,
// wireless rows (RSSI never written), "!FD". `featureSupported` tells the
// light's firmware features (LightFeature).
RunOutcome ProgramLight(const std::vector<OptionListModel*>& models, ProgramView& view,
                        const std::function<bool(int feature)>& featureSupported);
