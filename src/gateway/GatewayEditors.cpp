#include "gateway/GatewayEditors.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>

#include "core/BusyPointer.h"
#include "core/KeyFilters.h"
#include "core/ShowMessage.h"
#include "core/WindowHelpers.h"
#include "data/DataFolders.h"
#include "data/FileLayer.h"
#include "data/RecordFile.h"
#include "gateway/GatewayEditorAccess.h"
#include "gateway/GatewayTables.h"
#include "gateway/SubscriberEditing.h"
#include "serial/ConnectedDevice.h"
#include "vocabulary/CodedListCombo.h"

namespace {

constexpr int kSubscriberTypes = 31;

SettingsWindowSpec SubscriberWindowSpec() {
    SettingsWindowSpec spec;
    spec.name = QStringLiteral("KX_GEN_LQT6655SubscriberAdd");
    spec.caption = QStringLiteral("Subscribers");
    spec.widthTwips = 6210;
    spec.heightTwips = 4185;
    spec.listHeightTwips = 2910;
    spec.helpContext = 201561;
    return spec;
}

SettingsWindowSpec GroupWindowSpec() {
    SettingsWindowSpec spec = SubscriberWindowSpec();
    spec.name = QStringLiteral("KX_GEN_LQT6655GroupAdd");
    spec.caption = QStringLiteral("Groups");
    spec.helpContext = 201571;
    return spec;
}

RowEditorSpec TextRow(int maxLength, int width) {
    RowEditorSpec spec;
    spec.kind = RowEditorSpec::Kind::Text;
    spec.maxLength = maxLength;
    spec.widthTwips = width;
    return spec;
}

QString SubscriberPath() { return CurrentFilePath(TableKind::Subscriber); }
QString GroupPath() { return CurrentFilePath(TableKind::SubscriberGroup); }

}  // namespace

// ---- subscribers ------------------------------------------------------------

KX_GEN_LQT6655SubscriberAdd::KX_GEN_LQT6655SubscriberAdd(QWidget* opener)
    : KX_SettingsEditorWindow(SubscriberWindowSpec()), opener_(opener) {
    Initialise();
}

GatewayEditorAccess* KX_GEN_LQT6655SubscriberAdd::Opener() const {
    return GatewayEditorAccessOf(opener_);
}

bool KX_GEN_LQT6655SubscriberAdd::IsEditMode() const {
    GatewayEditorAccess* opener = Opener();
    return opener && opener->EditorMode() != 1;
}

QString KX_GEN_LQT6655SubscriberAdd::WindowCaption() const {
    return Spec().caption + (IsEditMode() ? QStringLiteral(" - Edit") : QStringLiteral(" - Add"));
}

void KX_GEN_LQT6655SubscriberAdd::InitSettingsList() { gw::AddSubscriberRows(Rows()); }

void KX_GEN_LQT6655SubscriberAdd::LoadRecordIntoList() {
    GatewayEditorAccess* opener = Opener();
    const int n = opener ? opener->SelectedSubscriber() : 0;
    const QString path = SubscriberPath();
    // A missing file loads nothing and says nothing.
    if (n < 1 || n > kGatewayEntries || !data::FileExists(path)) return;
    SubscriberRecord record;
    if (!ReadRecordAt(path, n, record)) return;
    gSubscriberTable[size_t(n - 1)] = record;
    gw::PutSubscriberRecord(Rows(), record);
    Rows().SelectKey(QStringLiteral("I2"));
}

void KX_GEN_LQT6655SubscriberAdd::WriteAddDefaults() {}

RowEditorSpec KX_GEN_LQT6655SubscriberAdd::PrepareRow(SettingsRows& rows, const QString& key) {
    if (key == QLatin1String("I1")) {
        if (IsEditMode()) rows.Find(key)->ghosted = true;
        RowEditorSpec spec = TextRow(3, 600);
        spec.filter = RowKeyFilter::Digits;
        return spec;
    }
    if (key == QLatin1String("I2")) return TextRow(25, 3000);
    if (key == QLatin1String("I3")) {
        RowEditorSpec spec;
        spec.kind = RowEditorSpec::Kind::List;
        spec.widthTwips = 2000;
        spec.fill = [](QComboBox* combo) { LoadCodedListCombo(combo, kSubscriberTypes); };
        return spec;
    }
    if (key == QLatin1String("I4")) {
        RowEditorSpec spec = TextRow(10, 3000);
        // Digits only while the type is SMS, read when the key comes.
        spec.filter = RowKeyFilter::Custom;
        spec.customFilter = [this](int keyAscii) {
            return gw::ContactTakesDigitsOnly(Rows()) ? DigitKeyFilter(keyAscii) : keyAscii;
        };
        return spec;
    }
    return {};
}

void KX_GEN_LQT6655SubscriberAdd::ValidateText(SettingsRows&, const QString& key, QString& text) {
    text = gw::ValidateSubscriberText(key, text);
}

bool KX_GEN_LQT6655SubscriberAdd::IsOptionalRow(const QString& key) const {
    return key == QLatin1String("I2");
}

bool KX_GEN_LQT6655SubscriberAdd::OwnChecks() {
    GatewayEditorAccess* opener = Opener();
    const auto refusal =
        gw::CheckSubscriberRows(Rows(), gMaxSubscribers, !IsEditMode(),
                                opener ? opener->SubscriberNumbers() : QStringList());
    if (refusal) return SelectRowForMessage(refusal->key, refusal->message);
    return true;
}

bool KX_GEN_LQT6655SubscriberAdd::SaveRecordFromList() {
    GatewayEditorAccess* opener = Opener();
    const int n = int(LenientNumber(Rows().Value(QStringLiteral("I1"))));
    if (n < 1 || n > kGatewayEntries) return false;
    setEnabled(false);
    ShowBusyPointer();
    const QString path = SubscriberPath();
    // The stored record first, so that the bytes the editor does not set
    // keep their values; a missing file is created by the write.
    SubscriberRecord stored;
    bool ok = !data::FileExists(path) || ReadRecordAt(path, n, stored);
    const SubscriberRecord record = gw::SubscriberFromRows(Rows(), stored);
    ok = ok && WriteRecordAt(path, n, record);
    if (ok) {
        // The table takes the record only once the file holds it.
        gSubscriberTable[size_t(n - 1)] = record;
        if (opener) {
            opener->PutSubscriberRow(gw::SubscriberListTexts(Rows()), !IsEditMode());
            opener->MarkDataChanged();
        }
    }
    setEnabled(true);
    ShowDefaultPointer();
    if (!ok) SetFocusSafe(lvwSettingsOptions);
    return ok;
}

void KX_GEN_LQT6655SubscriberAdd::ClearForNextRecord() {
    gw::ClearSubscriberRows(Rows());
    Rows().SelectKey(QStringLiteral("I1"));
    editor->ShowOptionEditor(lvwSettingsOptions, true);
    SetFocusSafe(lvwSettingsOptions);
}

void KX_GEN_LQT6655SubscriberAdd::OnUnload() {
    if (GatewayEditorAccess* opener = Opener()) opener->FocusSubscribers();
}

// ---- groups -------------------------------------------------------------------

KX_GEN_LQT6655GroupAdd::KX_GEN_LQT6655GroupAdd(QWidget* opener)
    : KX_SettingsEditorWindow(GroupWindowSpec()), opener_(opener) {
    Initialise();
}

GatewayEditorAccess* KX_GEN_LQT6655GroupAdd::Opener() const {
    return GatewayEditorAccessOf(opener_);
}

void KX_GEN_LQT6655GroupAdd::InitSettingsList() {
    Rows().Add(QStringLiteral("I1"), QStringLiteral("Group No."));
    Rows().Add(QStringLiteral("I2"), QStringLiteral("Description"));
}

void KX_GEN_LQT6655GroupAdd::LoadRecordIntoList() {
    GatewayEditorAccess* opener = Opener();
    const int n = opener ? opener->SelectedGroup() : 0;
    const QString path = GroupPath();
    if (n < 1 || n > kGatewayEntries || !data::FileExists(path)) return;
    SubscriberGroupRecord record;
    if (!ReadRecordAt(path, n, record)) return;
    Rows().ClearValues();
    // The number the list shows, not the stored one.
    Rows().Set(QStringLiteral("I1"), QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')));
    Rows().Set(QStringLiteral("I2"), record.Description.Trimmed());
    Rows().SelectKey(QStringLiteral("I2"));
}

RowEditorSpec KX_GEN_LQT6655GroupAdd::PrepareRow(SettingsRows& rows, const QString& key) {
    if (key == QLatin1String("I1")) {
        rows.Find(key)->ghosted = true;
        return TextRow(0, 600);
    }
    if (key == QLatin1String("I2")) return TextRow(25, 3000);
    return {};
}

bool KX_GEN_LQT6655GroupAdd::IsOptionalRow(const QString& key) const {
    return key == QLatin1String("I2");
}

bool KX_GEN_LQT6655GroupAdd::SaveRecordFromList() {
    GatewayEditorAccess* opener = Opener();
    const int n = opener ? opener->SelectedGroup() : 0;
    if (n < 1 || n > kGatewayEntries) return false;
    setEnabled(false);
    ShowBusyPointer();
    const QString path = GroupPath();
    // Read just before the write: the members and every other byte stay as
    // the file holds them; only the description changes.
    SubscriberGroupRecord record;
    bool ok = !data::FileExists(path) || ReadRecordAt(path, n, record);
    const QString description = Rows().Value(QStringLiteral("I2")).trimmed();
    record.Description.Set(description);
    ok = ok && WriteRecordAt(path, n, record);
    if (ok && opener) {
        opener->PutGroupDescription(description);
        opener->MarkDataChanged();
    }
    setEnabled(true);
    ShowDefaultPointer();
    if (!ok) SetFocusSafe(lvwSettingsOptions);
    return ok;
}

void KX_GEN_LQT6655GroupAdd::OnUnload() {
    if (GatewayEditorAccess* opener = Opener()) opener->FocusGroups();
}
