#pragma once

#include <QString>
#include <QTreeWidget>

#include "basestation/messages/KX_PPM_MainMessages.h"
#include "support/LinkTest.h"

// A messages window over a temporary data folder, with COM 1 configured and
// no administrator password. The device state starts disconnected.
class MessagesTest : public LinkTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A simulated station on COM 1, the port configured and closed.
    devsim::DeviceSimulator& Station(const std::string& model);
    // Opens the window for a model as its opener would (model and accepted
    // device set first).
    KX_PPM_MainMessages* Open(const QString& model);
    // Sets an administrator password and logs out.
    void RequireLogin();
    // Fills a list with rows "001".. "count" (for pages whose loader is not
    // part of a test).
    static void FillRows(QTreeWidget* list, int count);
    // Texts of the messages shown so far.
    QStringList MessageTexts() const;

    KX_PPM_MainMessages* window = nullptr;
};

// Readable QString values in test failures.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
