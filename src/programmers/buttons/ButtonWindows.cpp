#include "programmers/buttons/ButtonWindows.h"

void RegisterButtonWindows() {}
