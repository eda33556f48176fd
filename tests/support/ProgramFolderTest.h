#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>
#include <vector>

#include "core/ShowMessage.h"

// Base fixture: points the program folder, the registry store and the ports
// folder at a fresh temporary directory and records every message shown.
// Messages are answered by the scripted answers (in order), else by the
// message's default button.
class ProgramFolderTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    QString Folder() const { return dir_.path(); }
    QString PortsFolder() const;

    // Puts back the responder of SetUp after a test installed its own.
    void UseScriptedAnswers();
    // Queues the answer to the next message.
    void Answer(int result, bool option = false) { answers_.push_back({result, option}); }

    std::vector<MessageRequest> messages;

  private:
    QTemporaryDir dir_;
    std::vector<MessageAnswer> answers_;
};
