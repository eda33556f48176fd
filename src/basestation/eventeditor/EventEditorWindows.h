#pragma once

// Registers the system event editor with the window factory.
void RegisterEventEditorWindows();
