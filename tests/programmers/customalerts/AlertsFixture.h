#pragma once

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "devsim/AlertReceiver.h"
#include "programmers/ProgrammerFixture.h"
#include "programmers/customalerts/KX_GEN_CustomAlertsProgrammer.h"

// The PA speaker window's name, the opener most tests use.
inline const QString kSpeaker = QStringLiteral("KX_GEN_LQT30xxProgrammer");

// The custom alerts window opened by a stand-in opener of a given window
// name, against a device on COM 1 that holds an alert memory (the alert
// receiver), in a fresh program folder. Audio files are written by the test;
// the file dialog answers from a queue of choices.
class AlertsTest : public ProgrammerTest {
  public:
    // A WAV file's bytes: a canonical 44-byte header (mono 8-bit PCM at
    // 8000 Hz unless told) and `dataBytes` audio bytes, (i % 251) + 1 at data
    // byte i, 04h given as 03h.
    static QByteArray WavBytes(int dataBytes, int sampleRate = 8000, int channels = 1, int bits = 8,
                               int format = 1);

  protected:
    void SetUp() override;
    void TearDown() override;

    // A device of the model on COM 1 with its alert receiver; the port
    // configured at 38400 baud and closed.
    devsim::DeviceSimulator& AddAlertDevice(const std::string& model,
                                            const std::string& firmware = {});
    // Opens the window as `openerName` would, accepting `model` (at least
    // firmware 1.00), and waits for its opening read.
    KX_GEN_CustomAlertsProgrammer* OpenAlerts(const QString& openerName,
                                              const QString& acceptedModel);

    // The next file dialog chooses these paths (nothing: cancel).
    void Choose(std::optional<QStringList> paths) { choices.push_back(std::move(paths)); }
    // Add with the next choice.
    void AddFiles(const QStringList& paths);

    // Writes WavBytes, or any bytes, as a file in the test's audio folder.
    QString WriteWav(const QString& name, int dataBytes, int sampleRate = 8000, int channels = 1,
                     int bits = 8, int format = 1);
    QString WriteFile(const QString& name, const QByteArray& bytes);

    // Cells of the list.
    QStringList Column(int column) const;
    QStringList Statuses() const { return Column(KX_GEN_CustomAlertsProgrammer::kStatus); }
    // The messages' texts.
    QStringList MessageTexts() const;

    std::unique_ptr<QWidget> opener;
    QPointer<KX_GEN_CustomAlertsProgrammer> alerts;
    std::shared_ptr<devsim::AlertReceiver> receiver;
    std::deque<std::optional<QStringList>> choices;
    // What the file dialog was shown with.
    struct DialogSeen {
        bool multiple;
        QString title;
        QString initDir;
        QStringList filters;
    };
    std::vector<DialogSeen> dialogs;
};
