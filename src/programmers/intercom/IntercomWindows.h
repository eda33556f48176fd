#pragma once

// Registers the intercom station programmer with the window factory.
void RegisterIntercomWindows();
