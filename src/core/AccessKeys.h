#pragma once

// The access keys of a window's commands.
//
// Most commands of a window are its tool-bar buttons: the command buttons
// behind them are hidden, and a hidden button takes no key. So the tool-bar
// buttons carry the keys: the "&" letter of a tool-bar caption is shown
// underlined, and Alt + that letter presses the button while it is shown and
// enabled, which runs its command. A caption without a key of its own ("",
// or only "&&") takes the key of the hidden command button it runs (the
// button of the same name), if that has one. A tool-bar button whose command
// button is shown on the window leaves the key to that button, so that one
// command never has two keys (which would make the key run neither).
// The tool-bar buttons are also in the Tab order, after the window's own
// controls, so every command is reached from the keyboard; a click leaves
// the focus where it is.
//
// Installed once for the whole program: each tool-bar button takes its key
// when it is first shown, and again whenever its caption changes. A window
// needs nothing of its own beyond the "&" in its tool-bar captions.
void InstallAccessKeys();
