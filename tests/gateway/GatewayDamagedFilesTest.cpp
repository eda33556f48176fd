#include <QTreeWidget>
#include <functional>
#include <random>

#include "core/DatabaseFileDialog.h"
#include "core/ShowMessage.h"
#include "data/DataFolders.h"
#include "data/FileLayer.h"
#include "data/RecordFile.h"
#include "data/Settings.h"
#include "gateway/GatewayFixture.h"
#include "shell/MenuTable.h"

namespace {

QByteArray FileBytes(const QString& path) {
    QByteArray bytes;
    data::ReadWholeFile(path, bytes);
    return bytes;
}

// One file of the set: its path in the default set, its record length and
// record k (from 0) of its table in the window.
struct SetFile {
    const char* name;
    TableKind kind;
    int recordLength;
    std::function<QByteArray(const KX_GEN_LQT6655*, size_t)> slot;
};

std::vector<SetFile> SetFiles() {
    return {
        {"subscribers", TableKind::Subscriber, 200,
         [](const KX_GEN_LQT6655*, size_t k) { return EncodeRecord(gSubscriberTable[k]); }},
        {"groups", TableKind::SubscriberGroup, 3000,
         [](const KX_GEN_LQT6655* w, size_t k) { return EncodeRecord(w->GroupTable()[k]); }},
        {"activations", TableKind::WirelessActivation, 300,
         [](const KX_GEN_LQT6655* w, size_t k) { return EncodeRecord(w->ActivationTable()[k]); }}};
}

// Kinds of damage made from a sound file of 999 records, and how many of
// its records lie before the damage.
struct Damage {
    const char* name;
    std::function<QByteArray(const QByteArray& sound, int recordLength)> make;
    int before;
};

std::vector<Damage> Damages() {
    return {{"a partial last record",
             [](const QByteArray& s, int length) { return s.left(s.size() - length / 2); }, 998},
            {"a record more than the table",
             [](const QByteArray& s, int length) { return s + s.left(length); }, 999},
            {"random bytes of the right length",
             [](const QByteArray& s, int) {
                 std::mt19937 random(114);
                 QByteArray bytes(s.size(), Qt::Uninitialized);
                 for (char& c : bytes) c = char(random() & 0xFF);
                 return bytes;
             },
             0},
            {"record 5 numbered 77",
             [](const QByteArray& s, int length) {
                 QByteArray bytes = s;
                 bytes[4 * length] = 77;
                 bytes[4 * length + 1] = 0;
                 return bytes;
             },
             4},
            {"a value of record 3 no program writes",
             [](const QByteArray& s, int length) {
                 // InUse of the subscriber and Supervised of the
                 // activation hold 257, the group's first member 1000.
                 const int at = length == 200 ? 78 : length == 3000 ? 27 : 16;
                 const int value = length == 3000 ? 1000 : 257;
                 QByteArray bytes = s;
                 bytes[2 * length + at] = char(value & 0xFF);
                 bytes[2 * length + at + 1] = char(value >> 8);
                 return bytes;
             },
             2}};
}

}  // namespace

// A damaged file of the gateway set says "Error reading database record."
// when the window opens it, its table holds only the records before the
// damage, and the file is never written.
TEST_F(GatewayTest, ADamagedFileOfTheSetSaysSoReadsNothingPastItAndIsNeverWritten) {
    ASSERT_TRUE(OpenGateway());  // creates the sound default set
    gateway->close();
    for (const SetFile& file : SetFiles()) {
        const QString path = DefaultFilePath(file.kind);
        const QByteArray sound = FileBytes(path);
        ASSERT_EQ(sound.size(), 999 * file.recordLength);
        for (const Damage& damage : Damages()) {
            SCOPED_TRACE(std::string(file.name) + ": " + damage.name);
            const QByteArray damaged = damage.make(sound, file.recordLength);
            ASSERT_TRUE(data::ReplaceFile(path, damaged, QString()).Ok());
            const QByteArray settings = FileBytes(SettingsFilePath());
            messages.clear();
            form->RunMenuItem(MenuId::Systems, 4);
            gateway = qobject_cast<KX_GEN_LQT6655*>(form->LastOpenedWindow());
            ASSERT_TRUE(gateway);
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].text, "Error reading database record.");
            EXPECT_EQ(messages[0].icon, msg::kCritical);
            const int length = file.recordLength;
            for (int k = 0; k < damage.before; k += std::max(1, damage.before - 1))
                EXPECT_EQ(file.slot(gateway, size_t(k)), sound.mid(k * length, length)) << k;
            if (damage.before < 999) {
                EXPECT_EQ(file.slot(gateway, size_t(damage.before)), QByteArray(length, '\0'));
            }
            gateway->close();
            EXPECT_EQ(FileBytes(path), damaged);
            EXPECT_EQ(FileBytes(SettingsFilePath()), settings);
            EXPECT_EQ(CurrentFilePath(TableKind::WirelessActivation), DefaultSwa());
        }
        ASSERT_TRUE(data::ReplaceFile(path, sound, QString()).Ok());
    }
}

// Open takes no set with a damaged file: the message, and the current set
// stays, with its lists; the chosen files are left as they were.
TEST_F(GatewayTest, OpenRefusesASetWithADamagedFile) {
    ASSERT_TRUE(OpenGateway());
    const QString site = Folder() + "/Site.sub";
    SetDatabaseFileDialogResponder(
        [&](bool, const DatabaseFileDialog&) { return std::optional<QString>(site); });
    for (const SetFile& file : SetFiles()) {
        SCOPED_TRACE(file.name);
        for (const char* ext : {".sub", ".sgp", ".swa"})
            ASSERT_TRUE(data::CopyFile(data::PathWithoutExtension(DefaultSub()) + ext,
                                       Folder() + "/Site" + ext)
                            .Ok());
        const QString damagedPath =
            Folder() + "/Site" + data::PathExtension(DefaultFilePath(file.kind));
        const QByteArray damaged = FileBytes(damagedPath).left(file.recordLength * 10 + 1);
        ASSERT_TRUE(data::ReplaceFile(damagedPath, damaged, QString()).Ok());
        const QByteArray settings = FileBytes(SettingsFilePath());
        messages.clear();
        gateway->cmdOpen->click();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, "Error reading database record.");
        EXPECT_EQ(CurrentFilePath(TableKind::Subscriber), DefaultSub());
        EXPECT_EQ(CurrentFilePath(TableKind::SubscriberGroup), DefaultSgp());
        EXPECT_EQ(CurrentFilePath(TableKind::WirelessActivation), DefaultSwa());
        EXPECT_EQ(gateway->txtFileName->text(), DefaultSub());
        EXPECT_EQ(FileBytes(SettingsFilePath()), settings);
        EXPECT_EQ(FileBytes(damagedPath), damaged);
    }
    SetDatabaseFileDialogResponder({});
}
