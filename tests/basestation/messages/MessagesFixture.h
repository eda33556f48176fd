#pragma once

#include <QString>
#include <QTreeWidget>

#include "basestation/messages/KX_PPM_MainMessages.h"
#include "data/DataFolders.h"
#include "data/RecordFile.h"
#include "devsim/MessageSlots.h"
#include "support/LinkTest.h"

// A messages window over a temporary data folder, with COM 1 configured and
// no administrator password. The device state starts disconnected. The
// message files start empty (see PrepareLink for a start without them).
class MessagesTest : public LinkTest {
  protected:
    void SetUp() override;
    void TearDown() override;
    // The settings, data folder, port and device state of SetUp, without
    // the empty message files.
    void PrepareLink();

    // A simulated station on COM 1 (at a firmware other than its model's
    // when given), the port configured and closed.
    devsim::DeviceSimulator& Station(const std::string& model, const std::string& firmware = {});
    // The same station with its message tables (in stationSlots).
    devsim::DeviceSimulator& SlotStation(const std::string& model,
                                         const std::string& firmware = {});
    // The same, connected once (flags and capacities known, as after the
    // main window's start-up).
    devsim::MessageSlots& StationWithSlots(const std::string& model);
    // Opens the window for a model as its opener would (model and accepted
    // device set first).
    KX_PPM_MainMessages* Open(const QString& model);
    // Sets an administrator password and logs out.
    void RequireLogin();
    // Fills a list with rows "001".. "count" (for pages whose loader is not
    // part of a test).
    static void FillRows(QTreeWidget* list, int count);
    // Writes records as a kind's default file and makes it current.
    template <class R>
    void WriteFile(TableKind kind, const std::vector<R>& records) {
        ASSERT_TRUE(WriteRecordTable(DefaultFilePath(kind), records, QString()));
        SetCurrentFilePath(kind, DefaultFilePath(kind));
    }
    // Texts of the messages shown so far.
    QStringList MessageTexts() const;

    KX_PPM_MainMessages* window = nullptr;
    std::shared_ptr<devsim::MessageSlots> stationSlots;
};

// Readable QString values in test failures.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
