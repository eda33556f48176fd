#pragma once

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

    std::vector<std::unique_ptr<devsim::DeviceSimulator>> devices;
};
