#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "serial/CoverPageLogic.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QToolBar;
class QTreeWidget;

// "TX Coverage Test": sends the same test page again and again at the chosen
// repeat time through the main window's SendCoverPager, from the moment the
// window opens until it closes. Opened by a base-station system window,
// which it reads through a CoverPageSource and re-enables when it closes.
class KX_GEN_CoverPage : public QWidget {
    Q_OBJECT
  public:
    KX_GEN_CoverPage(QWidget* systemWindow, CoverPageSource source);

    // Test-only: the length of one second of the repeat times, in ms.
    static void SetSecondLengthForTests(int ms);

    QLabel* lblDeviceID;
    QLineEdit* txtDeviceID;
    QLabel* lblRepeatTime;
    QComboBox* cmbRepeatTime;
    QLabel* lblMessage;
    QLineEdit* txtMessage;
    QCheckBox* chkRandomize;
    QCheckBox* chkTimeStamp;
    QTimer* tmrCoverPage;
    QPushButton* cmdClose;
    QPushButton* cmdHelp;
    QToolBar* tlbMenu;

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void RepeatChanged();
    void OnTimer();
    void DrawRandomId();
    void SendPlannedPage(const CoverPagePlan& plan);

    QPointer<QWidget> systemWindow_;
    CoverPageSource source_;
    bool eventIds_ = false;
    CoverPageCounter counter_;
    bool paging_ = false;
    bool closePending_ = false;
    QString reportedMissingId_;
};

// The ID column (the second) of every row of a base-station window's list.
QStringList CoverPageMemberIds(const QTreeWidget* lvwMembers);
