#pragma once

// Registers the message board programmer with the window factory.
void RegisterMessageBoardWindows();
