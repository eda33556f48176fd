#pragma once

#include "programmers/framework/lists/ListProgrammerWindow.h"

// Where a light window differs in its places: the lens count of its lists
// and the caption of the general list's Apply && Next (null: the usual one).
struct LightLayoutDecl {
    int lenses = 1;
    const char* generalApplyCaption = nullptr;
};

// The frames, box frames, lists and editors of a light window.
ListWindowLayout MakeLightLayout(const LightLayoutDecl& decl);
