/*
 * Holds the registered main window; null until SetMainForm gives one.
 */
#include "core/MainFormServices.h"

namespace {
MainFormServices* gForm = nullptr;
}

MainFormServices* MainForm() { return gForm; }
void SetMainForm(MainFormServices* form) { gForm = form; }
