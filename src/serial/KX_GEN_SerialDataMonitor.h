#pragma once

#include <QPointer>
#include <QWidget>
#include <optional>

#include "serial/MonitorFormat.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolBar;
class clsSerialCommAPI;

// Fills a combo with the monitor's four delimiters (character code as item
// data) and selects setToIndex when it names an entry.
void LoadDelimiterCombo(QComboBox* comboBoxControl, std::optional<int> setToIndex = std::nullopt);

// "Serial Data Monitor": shows, line by line with a time stamp, what the port
// object sends and receives. It only listens; it never sends.
class KX_GEN_SerialDataMonitor : public QWidget {
    Q_OBJECT
  public:
    explicit KX_GEN_SerialDataMonitor(QWidget* parent = nullptr);
    ~KX_GEN_SerialDataMonitor() override;

    // The port object's two events; each shows at most one line.
    void gcomDataMonitor_DataReceived(const QString& data);
    void gcomDataMonitor_DataTransmitted(const QString& data);

    // The shown text as the lines were written (CR LF line ends).
    const QString& ResponseText() const { return log_.Text(); }

    QLabel* lblDelimiter;
    QComboBox* cmbDelimiter;
    QPushButton* cmdClear;
    QPlainTextEdit* txtResponse;
    QPushButton* cmdClose;
    QToolBar* tlbMenu;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void PlaceBesideMainForm();
    void DelimiterChanged();
    void ShowPiece(const std::optional<QString>& piece);

    QPointer<clsSerialCommAPI> gcomDataMonitor;
    QString delimiterText_;
    MonitorPending received_;
    MonitorPending transmitted_;
    MonitorLog log_;
};

// Opens the monitor, or brings the open one to the front.
KX_GEN_SerialDataMonitor* ShowSerialDataMonitor();
