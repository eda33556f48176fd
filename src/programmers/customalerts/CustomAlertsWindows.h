#pragma once

// Registers the custom audio alerts window with the window factory.
void RegisterCustomAlertsWindows();
