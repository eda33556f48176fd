#pragma once

#include <QString>

// What the connection shows on the main window: the connection label
// (lblConnectionStatus) and the Reconnect button (cmdReconnect). The main
// window implements it and registers itself; without a registered view the
// connection updates nothing on screen.
class ConnectionView {
  public:
    virtual ~ConnectionView() = default;
    virtual void SetConnectionStatus(const QString& text) = 0;
    virtual void SetReconnectEnabled(bool enabled) = 0;
};

// The registered view (null when none). A null view unregisters.
ConnectionView* RegisteredConnectionView();
void SetConnectionView(ConnectionView* view);
