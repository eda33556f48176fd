/*
 * Provides the gateway's three record editors, for subscribers, groups and wireless activations.
 * Each is a settings editor window built from its spec and holds the gateway window that opened
 * it. Every editor reaches that window only through GatewayEditorAccess, for the Add or Edit mode,
 * the selected number, the list row to add or rewrite, and the change flag. A record is read from
 * the current file at its number to fill the rows, and written back at that number on Save. The
 * gateway's list, and for subscribers the in-memory table, change only once the write succeeds.
 */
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
#include "data/FileMessages.h"
#include "data/RecordFile.h"
#include "gateway/ActivationEditing.h"
#include "gateway/GatewayEditorAccess.h"
#include "gateway/GatewayTables.h"
#include "gateway/SubscriberEditing.h"
#include "serial/ConnectedDevice.h"
#include "vocabulary/CodedListCombo.h"
#include "vocabulary/MessageDeviceCombos.h"

namespace {

// The recipient, yes/no and generated lists use the same numbers as ActivationEditing, so combo
// entries match the texts it puts in the rows.
constexpr int kSubscriberTypes = 31;
constexpr int kRecipientList = 32;
constexpr int kYesNoList = 101;
constexpr int kGeneratedList = 102;

// Sizes are in twips. The group and activation specs start from this one and change only what they
// set.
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
    // The locked number keeps the box's normal background.
    spec.policy.lockedTextGrey = false;
    return spec;
}

// A maxLength of 0 is what the locked group number uses.
RowEditorSpec TextRow(int maxLength, int width) {
    RowEditorSpec spec;
    spec.kind = RowEditorSpec::Kind::Text;
    spec.maxLength = maxLength;
    spec.widthTwips = width;
    return spec;
}

SettingsWindowSpec ActivationWindowSpec() {
    SettingsWindowSpec spec = SubscriberWindowSpec();
    spec.name = QStringLiteral("KX_GEN_LQT6655WirelessAdd");
    spec.caption = QStringLiteral("Wireless Activations");
    spec.heightTwips = 3825;
    spec.listHeightTwips = 2800;
    spec.helpContext = 201591;
    return spec;
}

RowEditorSpec ComboRow(int width, std::function<void(QComboBox*)> fill) {
    RowEditorSpec spec;
    spec.kind = RowEditorSpec::Kind::List;
    spec.widthTwips = width;
    spec.fill = std::move(fill);
    return spec;
}

QString SubscriberPath() { return CurrentFilePath(TableKind::Subscriber); }
QString GroupPath() { return CurrentFilePath(TableKind::SubscriberGroup); }

}  // namespace

GatewayEditorWindow::GatewayEditorWindow(const SettingsWindowSpec& spec, QWidget* opener)
    : KX_SettingsEditorWindow(spec), opener_(opener) {}

// Looked up on every call; it is null when the opener offers no GatewayEditorAccess, so each
// caller checks it.
GatewayEditorAccess* GatewayEditorWindow::Opener() const { return GatewayEditorAccessOf(opener_); }

// ---- subscribers ------------------------------------------------------------

KX_GEN_LQT6655SubscriberAdd::KX_GEN_LQT6655SubscriberAdd(QWidget* opener)
    : GatewayEditorWindow(SubscriberWindowSpec(), opener) {
    // Called from the most derived constructor, where virtual calls reach this class's overrides;
    // calls made from a base constructor would not.
    Initialise();
}

bool KX_GEN_LQT6655SubscriberAdd::IsEditMode() const {
    GatewayEditorAccess* opener = Opener();
    // Without an opener the editor counts as Add; any mode other than 1 is Edit.
    return opener && opener->EditorMode() != 1;
}

QString KX_GEN_LQT6655SubscriberAdd::WindowCaption() const {
    return Spec().caption + (IsEditMode() ? QStringLiteral(" - Edit") : QStringLiteral(" - Add"));
}

void KX_GEN_LQT6655SubscriberAdd::InitSettingsList() { gw::AddSubscriberRows(Rows()); }

void KX_GEN_LQT6655SubscriberAdd::LoadRecordIntoList() {
    GatewayEditorAccess* opener = Opener();
    // Without an opener there is no selection, so nothing is loaded.
    const int n = opener ? opener->SelectedSubscriber() : 0;
    const QString path = SubscriberPath();
    // A missing file loads nothing and says nothing.
    if (n < 1 || n > kGatewayEntries || !data::FileExists(path)) return;
    SubscriberRecord record;
    if (!ReadRecordAt(path, n, record)) return;
    // The table is refreshed with what the file holds for n.
    gSubscriberTable[size_t(n - 1)] = record;
    gw::PutSubscriberRecord(Rows(), record);
    // The number row is locked in Edit, so the selection starts on the description.
    Rows().SelectKey(QStringLiteral("I2"));
}

RowEditorSpec KX_GEN_LQT6655SubscriberAdd::PrepareRow(SettingsRows& rows, const QString& key) {
    if (key == QLatin1String("I1")) {
        // Locked only in Edit, so an edited record keeps its number; in Add up to three digits are
        // typed.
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
        // The type is read at each key press, so text typed before the type changed keeps its
        // letters.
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
    // Add passes true here, and without an opener the list of existing numbers is empty.
    const auto refusal =
        gw::CheckSubscriberRows(Rows(), gMaxSubscribers, !IsEditMode(),
                                opener ? opener->SubscriberNumbers() : QStringList());
    // The first refusal selects its row and shows its message, and that call's result becomes the
    // check's result.
    if (refusal) return SelectRowForMessage(refusal->key, refusal->message);
    return true;
}

bool KX_GEN_LQT6655SubscriberAdd::SaveRecordFromList() {
    GatewayEditorAccess* opener = Opener();
    // The number comes from the row, not from the selection: in Add it is typed there.
    const int n = int(LenientNumber(Rows().Value(QStringLiteral("I1"))));
    if (n < 1 || n > kGatewayEntries) return false;
    // The window is disabled while the file is written, so no second Save or edit can start.
    setEnabled(false);
    ShowBusyPointer();
    const QString path = SubscriberPath();
    // The stored record first, so that the bytes the editor does not set
    // keep their values; a missing file is created by the write.
    SubscriberRecord stored;
    // A failed read leaves ok false, so the write below is skipped.
    bool ok = !data::FileExists(path) || ReadRecordAt(path, n, stored);
    const SubscriberRecord record = gw::SubscriberFromRows(Rows(), stored);
    ok = ok && WriteRecordAt(path, n, record);
    if (ok) {
        // The table takes the record only once the file holds it.
        gSubscriberTable[size_t(n - 1)] = record;
        if (opener) {
            // Add mode adds a row; Edit rewrites the selected one.
            opener->PutSubscriberRow(gw::SubscriberListTexts(Rows()), !IsEditMode());
            opener->MarkDataChanged();
        }
    }
    setEnabled(true);
    ShowDefaultPointer();
    // Focus returns to the list only after a failure, so the rows can be corrected.
    if (!ok) SetFocusSafe(lvwSettingsOptions);
    return ok;
}

void KX_GEN_LQT6655SubscriberAdd::ClearForNextRecord() {
    gw::ClearSubscriberRows(Rows());
    Rows().SelectKey(QStringLiteral("I1"));
    // The number row is selected and its editor opened, ready for the next number.
    editor->ShowOptionEditor(lvwSettingsOptions, true);
    SetFocusSafe(lvwSettingsOptions);
}

void KX_GEN_LQT6655SubscriberAdd::OnUnload() {
    // Closing hands focus back to the gateway's subscriber list.
    if (GatewayEditorAccess* opener = Opener()) opener->FocusSubscribers();
}

// ---- groups -------------------------------------------------------------------

KX_GEN_LQT6655GroupAdd::KX_GEN_LQT6655GroupAdd(QWidget* opener)
    : GatewayEditorWindow(GroupWindowSpec(), opener) {
    Initialise();
}

void KX_GEN_LQT6655GroupAdd::InitSettingsList() {
    // Only two rows: the number comes from the gateway's selection and is never typed.
    Rows().Add(QStringLiteral("I1"), QStringLiteral("Group No."));
    Rows().Add(QStringLiteral("I2"), QStringLiteral("Description"));
}

void KX_GEN_LQT6655GroupAdd::LoadRecordIntoList() {
    GatewayEditorAccess* opener = Opener();
    const int n = opener ? opener->SelectedGroup() : 0;
    const QString path = GroupPath();
    // Out of range, missing file or failed read: the rows stay as they were.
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
        // Always locked: Save writes at the selected group, not at this row's text.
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
    // The selected group, as in the load, decides which record is written.
    const int n = opener ? opener->SelectedGroup() : 0;
    if (n < 1 || n > kGatewayEntries) return false;
    setEnabled(false);
    ShowBusyPointer();
    const QString path = GroupPath();
    // Read just before the write: the members and every other byte stay as
    // the file holds them; only the description changes.
    SubscriberGroupRecord record;
    // With no file yet, a default record is written with only its description set.
    bool ok = !data::FileExists(path) || ReadRecordAt(path, n, record);
    // The same trimmed text is stored and shown in the list.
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

// ---- wireless activations ---------------------------------------------------------

KX_GEN_LQT6655WirelessAdd::KX_GEN_LQT6655WirelessAdd(QWidget* opener)
    : GatewayEditorWindow(ActivationWindowSpec(), opener) {
    Initialise();
}

void KX_GEN_LQT6655WirelessAdd::InitSettingsList() { gw::AddActivationRows(Rows()); }

void KX_GEN_LQT6655WirelessAdd::LoadRecordIntoList() {
    GatewayEditorAccess* opener = Opener();
    const int n = opener ? opener->SelectedActivation() : 0;
    const QString path = CurrentFilePath(TableKind::WirelessActivation);
    // A missing file shows nothing and gives no message, unlike a number out of range.
    if (!data::FileExists(path)) {
        Rows().Select(-1);  // rows blank, no row selected
        return;
    }
    if (n < 1 || n > kGatewayEntries) {
        ShowMessage(QString::fromLatin1(data::kErrorReadingRecord), msg::kOk, msg::kResultOk,
                    msg::kCritical);
        return;
    }
    WirelessActivationRecord record;
    // A failed read leaves the rows untouched.
    if (!ReadRecordAt(path, n, record)) return;
    gw::PutActivationRecord(Rows(), record);
    Rows().SelectKey(QStringLiteral("I2"));
}

RowEditorSpec KX_GEN_LQT6655WirelessAdd::PrepareRow(SettingsRows& rows, const QString& key) {
    // The row number after the "I": "I10" gives 10, and other keys get a default spec.
    const int number = key.mid(1).toInt();
    switch (number) {
        case 1:
            // The activation's number never changes.
            rows.Find(key)->ghosted = true;
            return TextRow(3, 600);
        case 2:
            return TextRow(25, 3000);
        case 3: {
            RowEditorSpec spec = TextRow(7, 1000);
            spec.filter = RowKeyFilter::Digits;
            return spec;
        }
        case 4:
            return ComboRow(2000, [](QComboBox* combo) {
                LoadButtonCombo(combo);
                combo->setCurrentIndex(0);  // "Button 1" unless the row names another
            });
        case 5:
            return ComboRow(2000,
                            [](QComboBox* combo) { LoadCodedListCombo(combo, kRecipientList); });
        case 6: {
            // Recipient No. takes digits only; ValidateText then limits it and pads it to three
            // digits.
            RowEditorSpec spec = TextRow(3, 600);
            spec.filter = RowKeyFilter::Digits;
            return spec;
        }
        case 7:
            return TextRow(100, 3000);
        case 8:
            return ComboRow(1250, [](QComboBox* combo) {
                // Delays 0 to 99 with the " Sec." suffix and "None", the texts DelayText writes
                // into the row.
                LoadCodedListCombo(combo, kGeneratedList, {}, QStringLiteral(" Sec."), 0, 99,
                                   QStringLiteral("None"));
            });
        case 9:
            return ComboRow(1000, [](QComboBox* combo) {
                // Same list, range and "None" text as PlanText, so the row's text is one of these
                // entries.
                LoadCodedListCombo(combo, kGeneratedList, {}, {}, 0, 9, QStringLiteral("None"));
            });
        case 10:
            return ComboRow(1000, [](QComboBox* combo) { LoadCodedListCombo(combo, kYesNoList); });
        default:
            return {};
    }
}

void KX_GEN_LQT6655WirelessAdd::ValidateText(SettingsRows& rows, const QString& key,
                                             QString& text) {
    text = gw::ValidateActivationText(rows, key, text, gMaxSubscribers, gMaxGroups);
}

bool KX_GEN_LQT6655WirelessAdd::IsOptionalRow(const QString& key) const {
    // The description and message may be left empty.
    return key == QLatin1String("I2") || key == QLatin1String("I7");
}

bool KX_GEN_LQT6655WirelessAdd::SaveRecordFromList() {
    GatewayEditorAccess* opener = Opener();
    // The number comes from the locked first row, which the load filled.
    const WirelessActivationRecord record = gw::ActivationFromRows(Rows());
    // A record never numbered, or no row to show it in: nothing is written.
    if (record.ButtonNo < 1 || record.ButtonNo > kGatewayEntries || !opener ||
        opener->SelectedActivation() == 0) {
        ShowMessage(QString::fromLatin1(data::kErrorAccessingFile), msg::kOk, msg::kResultOk,
                    msg::kCritical);
        SetFocusSafe(lvwSettingsOptions);
        return false;
    }
    setEnabled(false);
    ShowBusyPointer();
    // Written without reading the stored record first, so the record holds only what
    // ActivationFromRows sets.
    const bool ok =
        WriteRecordAt(CurrentFilePath(TableKind::WirelessActivation), record.ButtonNo, record);
    if (ok) {
        // The Repeats cell is left as the list shows it.
        opener->PutActivationRow(gw::ActivationListTexts(Rows()));
        opener->MarkDataChanged();
    }
    setEnabled(true);
    ShowDefaultPointer();
    if (!ok) SetFocusSafe(lvwSettingsOptions);
    return ok;
}

void KX_GEN_LQT6655WirelessAdd::OnUnload() {
    // Closing hands focus back to the gateway's activation list.
    if (GatewayEditorAccess* opener = Opener()) opener->FocusActivations();
}
