/*
 * Points the program folder at the fixture's temporary directory and installs a responder that
 * records every message and answers it from the queue.
 */
#include "support/ProgramFolderTest.h"

#include "platform/ProgramFolder.h"

void ProgramFolderTest::SetUp() {
    // A fatal failure ends SetUp, so the test body does not run without a folder.
    ASSERT_TRUE(dir_.isValid());
    platform::SetProgramFolderForTests(dir_.path());
    messages.clear();
    answers_.clear();
    UseScriptedAnswers();
}

void ProgramFolderTest::UseScriptedAnswers() {
    SetMessageResponder([this](const MessageRequest& r) {
        messages.push_back(r);
        if (!answers_.empty()) {
            MessageAnswer a = answers_.front();
            answers_.erase(answers_.begin());
            return a;
        }
        // With no answer queued, a default button of one of these four values is returned; any
        // other default gets kResultOk.
        const bool known = r.defaultButton == 1 || r.defaultButton == 2 || r.defaultButton == 6 ||
                           r.defaultButton == 7;
        return MessageAnswer{known ? r.defaultButton : msg::kResultOk, false};
    });
}

void ProgramFolderTest::TearDown() {
    // The responder captures this, so it is removed before the fixture goes away.
    SetMessageResponder(nullptr);
    platform::SetProgramFolderForTests(QString());
}

QString ProgramFolderTest::PortsFolder() const { return platform::PortsFolder(); }
