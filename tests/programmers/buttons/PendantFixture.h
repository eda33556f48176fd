#pragma once

#include <QString>
#include <string>
#include <vector>

#include "programmers/ProgrammerFixture.h"
#include "programmers/buttons/KX_GEN_PendantProgrammer.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

// The pendant window opened by its legacy Devices item, with a pendant
// simulator (`registers` holds its map) on COM 1 when one was added.
class PendantTest : public ProgrammerTest {
  protected:
    void TearDown() override;

    // A pendant of a model ("HNZ-58", "HNZ-59") at a firmware on COM 1.
    devsim::DeviceSimulator& AddPendant(const std::string& model, const std::string& firmware);
    // Starts the program (COM 1 when a pendant was added, else none) and
    // opens the window; the transcript and the messages start empty.
    void Open();
    // The lines the pendant received, without wakes and identification.
    std::vector<std::string> Exchange() const;

    template <class W>
    W* Get(const QString& name) const {
        return pendant->findChild<W*>(name);
    }
    QLineEdit* Box(const QString& name) const;
    QLineEdit* Row(const char* base, int row) const;
    QCheckBox* RowCheck(const char* base, int row) const;
    QComboBox* Combo(const QString& name) const;
    void Choose(const QString& combo, const QString& text);

    KX_GEN_PendantProgrammer* pendant = nullptr;
};
