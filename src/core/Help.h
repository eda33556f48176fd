#pragma once

// Opens the program's help ("Orbek.pdf" in the help folder) with the desktop's
// viewer. The context names the window asking; the PDF has no topics, so it
// opens at its start. Nothing happens when the file is missing.
void OpenHelpFile(int helpContext = 0);
