#pragma once

// Registers the legacy PA controller window by its name.
void RegisterLegacyPaWindows();
