#pragma once

#include <memory>
#include <string>

#include "devsim/RegisterDevice.h"

namespace devsim {

// The KR858-xx transmitters and MZKD-xx repeaters, written from their wire
// tables. From firmware 10.0 the five data blocks "RDC01".."RDC05" and
// "PDC01-".."PDC05-", one cell per field: 01 MODEL, VERSION, SERIAL, TYPE;
// 02 MODE, TXFREQ, TXRANGE, TXIF, TXDEV, POWER, TXBAUD, TXTYPE, TXMODE,
// TXPOL, TXPL, TIMEOUT, LBT; 03 RXFREQ, RXRANGE, RXIF, RXDEV, RXBAUD,
// RXTYPE, RXMODE, RXPOL, FILTER, CAPLOW, CAPHIGH, RXPL, SQUELCH, RSSI;
// 04 COUNT, SEC1..SEC15; 05 DELAY (three digits), RID, SLOT, IGNORE. A write
// stores every field but the all-"X" ones; a wrong field count is refused.
// Below 10.0 (KR858-xx from 2.44, MZKD-xx from 4.09) one word per parameter,
// its cell named by its mnemonic (O, FBT, FD, TO, FT1, FI, FP, FR1..FR7, FX,
// FBR, M, CS, CL, Q, FS, FN, FRS, RD, RS, RI): the operation and receiver
// digits are one cell each. "?XR" puts the factory memory back; "TT" +
// digit and "TT" alone are the test transmissions (cell TXTEST).
std::unique_ptr<RegisterDevice> MakeTransmitter(const std::string& model, double firmware);

}  // namespace devsim
