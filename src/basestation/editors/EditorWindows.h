#pragma once

// Registers the message and scheduled-page editors with the window factory.
void RegisterEditorWindows();
