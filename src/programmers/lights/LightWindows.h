#pragma once

// Registers the light programmer windows with the window factory.
void RegisterLightWindows();
