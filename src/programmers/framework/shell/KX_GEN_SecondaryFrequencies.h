#pragma once

#include "programmers/framework/shell/FrequencyDialog.h"

class QComboBox;
class SecondaryFrequencyClient;

// How many secondary receive frequencies the opener's device monitors and
// what they are (gSecondaryFrequencies).
class KX_GEN_SecondaryFrequencies : public FrequencyDialog {
    Q_OBJECT
  public:
    explicit KX_GEN_SecondaryFrequencies(QWidget* loadingForm);

    QComboBox* cmbSecFrequencyCount;
    QLabel* lblSecFrequencyCount;
    QPushButton* cmdSave;

    // Save: every box in use must pass first; then the count and the slots
    // of the boxes in use are stored and the dialog closes.
    bool Save();

  protected:
    QWidget* OpenerButton() override;

  private:
    void CountChanged(int count);
    SecondaryFrequencyClient* Client() const;
};
