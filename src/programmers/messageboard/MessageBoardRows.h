#pragma once

#include "programmers/framework/device/RowDecl.h"

struct BlockLayout;

// The message board's four option lists, by position.
enum MessageBoardList { kBoardGeneral = 0, kBoardCapcodes = 1, kBoardLed = 2, kBoardWireless = 3 };
const OptionListDecl& MessageBoardOptionList(int list);

// The LED display block of the board ("?CE", 17 characters, 20 ticks) over
// its LED display list.
const BlockLayout& BoardLedDisplayBlock();
