#pragma once

// Registers the pre-programmed messages window with the window factory.
void RegisterMessagesWindows();
