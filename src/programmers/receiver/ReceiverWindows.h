#pragma once

// Registers the data receiver programmer with the window factory.
void RegisterReceiverWindows();
