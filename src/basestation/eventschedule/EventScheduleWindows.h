#pragma once

// Makes the window factory open the events schedule window (and, once
// built, its two editors) by name.
void RegisterEventScheduleWindows();
