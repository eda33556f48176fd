#pragma once

#include <QComboBox>
#include <QTest>

#include "programmers/ProgrammerFixture.h"
#include "programmers/transmitter/KX_GEN_KR85xProgrammer.h"
#include "shell/Startup.h"

// Starts the program and opens the transmitter and repeater window by its
// Devices item; the messages start empty.
class TransmitterTest : public ProgrammerTest {
  protected:
    void Open(int comPort = 0) {
        Configure(comPort);
        form = StartProgram(lock);
        ASSERT_NE(form, nullptr);
        form->RunMenuItem(MenuId::WirelessDevices, 23);
        tx = qobject_cast<KX_GEN_KR85xProgrammer*>(form->LastOpenedWindow());
        ASSERT_NE(tx, nullptr);
        ASSERT_TRUE(WaitFor([this] { return tx->Loaded(); }));
        tx->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(tx));
        messages.clear();
    }
    void TearDown() override {
        tx = nullptr;
        ProgrammerTest::TearDown();
    }
    template <class W>
    W* Get(const QString& name) const {
        return tx->findChild<W*>(name);
    }
    void Choose(const char* combo, const QString& text) {
        auto* box = Get<QComboBox>(combo);
        const int at = box->findText(text);
        ASSERT_GE(at, 0) << text.toStdString();
        box->setCurrentIndex(at);
    }

    KX_GEN_KR85xProgrammer* tx = nullptr;
};
