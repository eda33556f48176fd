#pragma once

#include <QDateTime>
#include <functional>
#include <memory>

#include "devsim/DeviceSimulator.h"
#include "support/ProgramFolderTest.h"

// Fixture for device exchanges: the link timers run with a short tick, the
// one port object exists, and simulators can be published on COM numbers.
class LinkTest : public ProgramFolderTest {
  protected:
    static constexpr int kTestTickMs = 5;

    void SetUp() override;
    void TearDown() override;

    // Starts a simulator of the given model on COM n.
    devsim::DeviceSimulator& AddDevice(const std::string& model, int com = 1);

    // Every scanned COM number without a simulator is published as a link
    // to nothing, so it fails at open as an absent port does (and no test
    // reaches the machine's own serial ports).
    void ShadowAbsentPorts() const;

    // Lets events run until the condition holds, for at most as many ticks
    // of the test clock as limitMs holds, so a loaded machine that slows
    // the program or a simulator down stretches the bound instead of
    // failing the wait (real time only while the link timers are stopped).
    static bool WaitFor(const std::function<bool()>& condition, int limitMs = 10000);

    // The PC clock at `moment`, running on the test clock, so a wake before
    // a clock command cannot carry it into a later second however busy the
    // machine is.
    static void RunPcClockFrom(const QDateTime& moment);

    std::vector<std::unique_ptr<devsim::DeviceSimulator>> devices;
};
