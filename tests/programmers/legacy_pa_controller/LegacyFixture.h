#pragma once

#include <string>

#include "programmers/ProgrammerFixture.h"
#include "programmers/framework/jobs/OptionModel.h"
#include "programmers/framework/lists/RowEditor.h"
#include "programmers/legacy_pa_controller/KX_GEN_SpeakerProgrammer.h"

class QLineEdit;

// Opens the legacy PA controller window, in the programmer fixture's fresh
// program folder, with a PA controller simulator on COM 1.
class LegacyTest : public ProgrammerTest {
  protected:
    void TearDown() override;

    // A simulator of `model` at `firmware` on COM 1, identified as the main
    // window's connection does; then Devices item 0. Null when that item
    // opened another window.
    KX_GEN_SpeakerProgrammer* OpenLegacy(const std::string& model, const std::string& firmware);
    // The window opened by its name (for firmware the menu item leaves to the
    // current PA controller window), the device identified first.
    KX_GEN_SpeakerProgrammer* OpenByName(const std::string& model, const std::string& firmware);

    // The user ticks or clears a row's box; the user clicks a row.
    void Check(int list, int row, bool checked);
    void Select(int list, int row);
    const OptionRow& Row(int list, int row) const;
    RowEditor* Editor(int list) const;
    // The user types `text` into a box and leaves it with Tab; false when the
    // box kept the focus.
    bool TypeAndLeave(QLineEdit* box, const QString& text);

    KX_GEN_SpeakerProgrammer* legacy = nullptr;
};
