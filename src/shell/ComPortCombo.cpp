/*
 * Fills a COM port combo box whose item data is the port number, and selects its entries. Probing
 * goes through the global port object, so its port, settings and open state are captured first and
 * put back after the probe loop, all inside one LinkSession.
 */
#include "shell/ComPortCombo.h"

#include <QComboBox>

#include "serial/KX_SerialComm.h"
#include "serial/LinkSession.h"
#include "serial/clsSerialCommAPI.h"

namespace {
constexpr int kLastPortNumber = 100;
const QString kProbeSettings = QStringLiteral("9600,N,8,1");

QString EntryText(int n) { return QStringLiteral("COM ") + QString::number(n); }

// The port object's port, settings and open state, put back after a probe.
class PortObjectState {
  public:
    PortObjectState()
        : port_(gCommPort->CommPort()),
          settings_(gCommPort->Settings()),
          open_(gCommPort->PortOpen()) {}
    void Restore() const {
        // Closing first drops whatever port the last probe left. The saved port is then reopened,
        // or only set without opening.
        SetPortOpen(false, false);
        if (open_) {
            OpenCommPort(*gCommPort, port_, settings_);
        } else {
            PlaceCommPort(*gCommPort, port_, settings_);
        }
    }

  private:
    int port_;
    QString settings_;
    bool open_;
};
}  // namespace

void LoadComPortCombo(QComboBox* combo, bool onlyAvailable, std::optional<int> listIndex) {
    if (!combo) return;
    combo->clear();
    // With onlyAvailable but no port object, the list stays empty.
    if (onlyAvailable && gCommPort) {
        // The probes use the line: no timer-driven exchange may run meanwhile.
        LinkSession session;
        const PortObjectState before;
        for (int n = 1; n <= kLastPortNumber; ++n) {
            if (ProbeCommPort(n, kProbeSettings)) combo->addItem(EntryText(n), n);
        }
        before.Restore();
    } else if (!onlyAvailable) {
        for (int n = 1; n <= kLastPortNumber; ++n) combo->addItem(EntryText(n), n);
    }
    // A filled list starts without a selection, as the user has picked none.
    combo->setCurrentIndex(-1);
    // -1 is accepted and leaves no entry selected; an index past the end is ignored.
    if (listIndex && *listIndex >= -1 && *listIndex < combo->count())
        combo->setCurrentIndex(*listIndex);
}

void SelectComPortEntry(QComboBox* combo, int portNumber) {
    if (!combo) return;
    combo->setCurrentIndex(-1);
    if (portNumber < 1) return;
    int at = 0;
    for (; at < combo->count(); ++at) {
        const int n = combo->itemData(at).toInt();
        if (n == portNumber) {
            combo->setCurrentIndex(at);
            return;
        }
        // Entries are taken to be in ascending port order. With COM 1, COM 3 and COM 7, port 5
        // stops at index 2 and "COM 5" is inserted there; a port above all entries is appended.
        if (n > portNumber) break;
    }
    combo->insertItem(at, EntryText(portNumber), portNumber);
    combo->setCurrentIndex(at);
}
