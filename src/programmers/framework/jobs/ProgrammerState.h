#pragma once

#include <QString>
#include <array>
#include <cstdint>

// State a programmer keeps across the closing and reopening of its window.
// The window object is deleted when it closes; what must survive lives here,
// one record per window kind.
struct ProgrammerKindState {
    bool channelFrequencyConfirmed = false;  // mChannelFrequencyConfirmed
};

// The record of a window kind ("KX_GEN_LQT33xxProgrammer"), made on first use.
ProgrammerKindState& KindState(const QString& windowName);

// Test-only: forgets every kind's record.
void ResetKindStatesForTests();

// The 15 secondary receive frequencies shared by the secondary-frequency
// dialog and the programmers that have them: slot 0 is frequency 2, an unused
// slot holds "000.0000". The number in use belongs to the opener.
inline constexpr int kSecondaryFrequencyCount = 15;
extern std::array<QString, kSecondaryFrequencyCount> gSecondaryFrequencies;

// Every slot back to "000.0000".
void ResetSecondaryFrequencies();
