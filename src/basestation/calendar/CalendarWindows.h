#pragma once

// Registers the calendar tone schedule windows with the window factory.
void RegisterCalendarWindows();
