#pragma once

// Registers the transmitter and repeater programmer with the window factory.
void RegisterTransmitterWindows();
