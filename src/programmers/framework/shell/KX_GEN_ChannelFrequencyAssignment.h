#pragma once

#include "programmers/framework/shell/FrequencyDialog.h"

class QCheckBox;
class ChannelTableClient;

// The frequencies of radio channels 1 to 9 (gChannelTable), optionally saved
// as the default channel file.
class KX_GEN_ChannelFrequencyAssignment : public FrequencyDialog {
    Q_OBJECT
  public:
    explicit KX_GEN_ChannelFrequencyAssignment(QWidget* loadingForm);

    QCheckBox* chkSaveDefaults;
    QPushButton* cmdApply;

    // Save: all nine boxes must pass first; then the table is stored, the
    // opener confirmed (and its channel combo refilled), the file written
    // when asked, and the dialog closes.
    bool Save();

  protected:
    QWidget* OpenerButton() override;

  private:
    ChannelTableClient* Client() const;
};
