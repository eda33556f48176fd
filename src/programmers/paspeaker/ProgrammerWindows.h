#pragma once

// Registers the PA speaker programmer with the window factory.
void RegisterPaSpeakerWindows();
