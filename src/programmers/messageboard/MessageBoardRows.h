#pragma once

#include "programmers/framework/device/RowDecl.h"

struct BlockLayout;

// The message board's four option lists, by position.
enum MessageBoardList { kBoardGeneral = 0, kBoardCapcodes = 1, kBoardLed = 2, kBoardWireless = 3 };
const OptionListDecl& MessageBoardOptionList(int list);

// LED display rows with words of their own, outside the block, and the coded
// list of the buzzer ("0-No^!^1-Yes").
constexpr int kBoardStandbyMessageRow = 10;
constexpr int kBoardStandbyModeRow = 11;
constexpr int kBoardBuzzerRow = 15;
constexpr int kBoardBuzzerCodes = 101;

// The LED display block of the board ("?CE", 17 characters, 20 ticks) over
// its LED display list.
const BlockLayout& BoardLedDisplayBlock();
