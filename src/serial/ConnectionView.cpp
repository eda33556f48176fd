/*
 * Keeps the single registered ConnectionView pointer; registering again replaces it.
 */
#include "serial/ConnectionView.h"

namespace {
ConnectionView* gView = nullptr;
}

ConnectionView* RegisteredConnectionView() { return gView; }

void SetConnectionView(ConnectionView* view) { gView = view; }
