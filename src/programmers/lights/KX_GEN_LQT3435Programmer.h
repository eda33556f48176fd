#pragma once

#include "programmers/lights/LightProgrammerWindow.h"

// The beacon light programmer (LQT3435): the light window with one lens.
class KX_GEN_LQT3435Programmer : public LightProgrammerWindow {
    Q_OBJECT
  public:
    explicit KX_GEN_LQT3435Programmer(QWidget* mainWindow);
};
