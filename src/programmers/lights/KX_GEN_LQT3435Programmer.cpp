/*
 * Builds the beacon light window from the beacon identity and a one-lens light layout, made once,
 * whose general Apply button gets its own caption.
 */
#include "programmers/lights/KX_GEN_LQT3435Programmer.h"

#include "programmers/lights/LightLayout.h"
#include "programmers/lights/LightTables.h"

namespace {

const ListWindowLayout& BeaconLayout() {
    static const ListWindowLayout layout =
        MakeLightLayout({.lenses = 1, .generalApplyCaption = "Apply && Next "});
    return layout;
}

}  // namespace

KX_GEN_LQT3435Programmer::KX_GEN_LQT3435Programmer(QWidget* mainWindow)
    : LightProgrammerWindow(BeaconIdentity(), BeaconLayout(), 1, mainWindow) {}
