#pragma once

// Registers the wireless gateway window and its editors with the window
// factory.
void RegisterGatewayWindows();
