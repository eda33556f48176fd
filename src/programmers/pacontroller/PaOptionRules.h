#pragma once

class QCheckBox;

// Rules of the PA controller's option boxes that the current and the legacy
// PA controller windows share.

// Option box 13's caption for a firmware version: no device (0 or less) and
// from 5.12 the intercom wall station caption, above 4.22 the digital audio
// caption; above 0 up to 4.22 it stays as it is.
void SetPaOption14Caption(QCheckBox* box13, double version);

// The Program question about option box 13 while the intercom is
// configured: from 5.12 a checked box may be cleared, from 4.22 an unchecked
// box may be checked (Yes preselected); below 4.22 nothing is asked.
void AskPaIntercomMode(QCheckBox* box13, double version);
