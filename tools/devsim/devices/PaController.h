#pragma once

#include <memory>
#include <string>

#include "devsim/RegisterDevice.h"

namespace devsim {

// The PA controllers LQT3355 and LQT3385 as register devices, written from
// their wire tables: settings words, masks, capcodes, FM record, channel and
// frequency words, the clock, and the service words (reset, supervision,
// transmitter tests, alignment) with their firmware gates.
std::unique_ptr<RegisterDevice> MakePaController(double firmware);
// The map of one model: older LQT3355 (below 3.14) and LQT3385 (below 4.0)
// keep their options in two hexadecimal digits.
std::unique_ptr<RegisterDevice> MakePaControllerFor(const std::string& model, double firmware);

// The cell that tells whether the carrier test runs ("1") or not ("0").
inline constexpr const char* kPaCarrierCell = kCarrierCell;
// The baud code of the last transmitter test started, "" when none runs.
inline constexpr const char* kPaTxTestCell = kTxTestCell;

}  // namespace devsim
