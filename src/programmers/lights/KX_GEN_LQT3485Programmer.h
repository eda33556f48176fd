#pragma once

#include "programmers/lights/LightProgrammerWindow.h"

// The corridor light programmer (LQT3485): the light window with four lenses.
class KX_GEN_LQT3485Programmer : public LightProgrammerWindow {
    Q_OBJECT
  public:
    explicit KX_GEN_LQT3485Programmer(QWidget* mainWindow);

    // The channel words from firmware 1.03, the pattern written from 1.04.
    bool IsFeatureSupported(int feature) const override;

  protected:
    // From 1.03 "?FSF" + n; older firmware asks "?FT1" for channel 2 only.
    // A channel without a reply takes the "?FR1" frequency.
    bool ReadChannels() override;
};

// The corridor light's window identity: the beacon's, with its own name,
// caption, help, narrow width, model and alignment range.
const ProgrammerIdentity& CorridorIdentity();

// The corridor light's firmware features (LightFeature) at a version.
bool CorridorFeatureSupported(int feature, double version);
