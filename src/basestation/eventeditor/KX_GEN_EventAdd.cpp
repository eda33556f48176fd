/*
 * Runs the system event editor window. It connects the generic settings-editor hooks to
 * EventSettingsRules and handles some rows itself: the type row C5, the copy-from row C3, and the
 * reserved event 897. The mode is read from the opener window at every call, and is Add when no
 * opener window is found, so no hook caches it. A Save reads the ID range and builds one record
 * per ID. It then passes them to ProgramEvents with label and progress-bar callbacks, writes them
 * into gEventTable and refreshes the opener's member list. copyPending_ carries an Apply on C3
 * from ApplyCrossRow into the UpdateSettingStates call that follows it.
 */
#include "basestation/eventeditor/KX_GEN_EventAdd.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTimer>
#include <QTreeWidget>

#include "basestation/eventeditor/EventProgramming.h"
#include "basestation/system/SystemWindowAccess.h"
#include "core/ShowMessage.h"
#include "core/TextRoutines.h"
#include "core/WindowHelpers.h"
#include "data/FileLayer.h"
#include "data/FileMessages.h"
#include "data/RecordFile.h"
#include "data/Settings.h"
#include "data/StationTables.h"
#include "platform/PumpEvents.h"
#include "serial/AcceptedDevices.h"
#include "serial/DeviceConnection.h"

using namespace eventeditor;

namespace {

// Fixed layout for this window. EventListPolicy(true) is the full-mode policy, so drop-downs are
// not limited to unlocked rows.
SettingsWindowSpec WindowSpec() {
    SettingsWindowSpec spec;
    spec.name = QStringLiteral("KX_GEN_EventAdd");
    spec.caption = QStringLiteral("System Events");
    spec.heightTwips = 6585;
    spec.listHeightTwips = 5300;
    spec.columnWeights = kEventListWeights;
    spec.policy = EventListPolicy(true);
    spec.statusLine = true;
    spec.helpContext = 201131;
    return spec;
}

// OwnChecks asks this in Add mode when From..To includes event 897.
const QString kReservedQuestion =
    QStringLiteral("Event 897 is system reserved and will not be programmed. Continue ?");
// %1 is the trimmed event file path from gSettings.
const QString kMissingEventFile = QStringLiteral(
    "Database file cannot be found in the the working folder. Please confirm then "
    "file %1 exists and that you have the appropriate access permissions.");

// The "Message" row a type may leave empty.
QString OptionalMessageRow(int type) {
    switch (type) {
        case 4:
            return QStringLiteral("I16");
        case 8:
            return QStringLiteral("I6");
        case 10:
        case 13:
            return QStringLiteral("I2");
        default:
            return {};
    }
}

}  // namespace

// rules_ gets full mode and a callback that calls Mode() each time, so the rules follow the
// opener's current mode rather than a value taken at construction.
KX_GEN_EventAdd::KX_GEN_EventAdd(QWidget* opener)
    : KX_SettingsEditorWindow(WindowSpec()),
      opener_(opener),
      rules_(true, [this] { return Mode(); }) {
    // "Message" of a pager opens before a pager type is chosen (typed keys
    // then pass unrestricted).
    rules_.SetEmptyCodeReadsZero(true);
    Initialise();
}

// Null once the opener widget is destroyed (the QPointer clears) or when SystemWindowFrom finds no
// system window for it.
SystemWindowAccess* KX_GEN_EventAdd::Opener() const {
    return opener_ ? SystemWindowFrom(opener_.data()) : nullptr;
}

int KX_GEN_EventAdd::Mode() const {
    SystemWindowAccess* opener = Opener();
    return opener ? opener->Mode() : SystemWindowAccess::kModeAdd;
}

// Any mode other than Add counts as editing, the closed mode included.
bool KX_GEN_EventAdd::IsEditMode() const { return Mode() != SystemWindowAccess::kModeAdd; }

// Full-mode common rows; in Add mode these include the From/To pair and the copy row C3.
void KX_GEN_EventAdd::InitSettingsList() { SetupEventSettingsList(Rows(), true, Mode()); }

// The opener's selected event ID is the record number in the event file. An ID below 1 skips the
// read and loads a default EventRecord. A failed read returns without touching the rows, and shows
// a message only for an access problem.
void KX_GEN_EventAdd::LoadRecordIntoList() {
    SystemWindowAccess* opener = Opener();
    const int id = opener ? opener->SelectedMemberId() : 0;
    const QString path = gSettings.EventFile.Trimmed();
    if (!data::FileExists(path)) {
        ShowMessage(kMissingEventFile.arg(path), msg::kOk, 0, msg::kCritical);
        // A missing file also clears the list selection.
        Rows().Select(-1);
        return;
    }
    EventRecord record;  // an ID past the end of the file reads as an empty record
    QByteArray bytes;
    const data::FileResult read =
        id >= 1 ? data::RecordFile(path, kRecordLength<EventRecord>).ReadOne(id, bytes)
                : data::FileResult{};
    if (!read.Ok()) {
        if (read.AccessProblem()) data::ShowFileAccessMessage(path);
        return;
    }
    if (id >= 1) record = DecodeRecord<EventRecord>(bytes);
    LoadEventSettings(Rows(), record, true, Mode());
}

RowEditorSpec KX_GEN_EventAdd::PrepareRow(SettingsRows& rows, const QString& key) {
    return rules_.PrepareRow(rows, key);
}

void KX_GEN_EventAdd::ValidateText(SettingsRows& rows, const QString& key, QString& text) {
    // Texts reach the station's line: no CR, LF or other control character,
    // typed or pasted.
    text.removeIf([](QChar c) { return c.unicode() < 32 || c.unicode() == 127; });
    // Then the shared checks run: C1 at zero becomes 1, a C2 below C1 takes C1's value, and capped
    // type rows stop at 100.
    rules_.ValidateText(rows, key, text);
}

// C5 is handled here instead of by rules_, so that BuildTypeRows can seed Code Increment in Add
// mode. Every other key goes to the rules, and C3 flags a copy for the next UpdateSettingStates.
void KX_GEN_EventAdd::ApplyCrossRow(SettingsRows& rows, const QString& key,
                                    const QString& previousCode) {
    if (key == QLatin1String("C5")) {
        // The type rows are rebuilt for a new type, or when there are none yet;
        // the same type applied again keeps them (whatever the row count).
        bool typeRows = false;
        // A type row is any row whose key starts with I.
        for (int i = 0; i < rows.Count(); ++i) typeRows |= rows.At(i).key.startsWith(u'I');
        if (rows.Code(key) != previousCode || !typeRows) BuildTypeRows(rows, EventTypeOfList(rows));
        // Applying a type cancels a pending copy.
        copyPending_ = false;
        return;
    }
    rules_.ApplyCrossRow(rows, key, previousCode);
    copyPending_ = key == QLatin1String("C3");
}

// The first entry in C5 also goes through BuildTypeRows, so an Add starts with the increment
// default too.
void KX_GEN_EventAdd::FirstEntryTaken(SettingsRows& rows, const QString& key) {
    if (key == QLatin1String("C5"))
        BuildTypeRows(rows, EventTypeOfList(rows));
    else
        rules_.FirstEntryTaken(rows, key);
}

void KX_GEN_EventAdd::BuildTypeRows(SettingsRows& rows, int eventType) {
    BuildEventTypeSettingRows(rows, eventType, true, Mode());
    const QString increment = QStringLiteral("I2");
    // The default is set only in Add mode, for a type with a Code row, and only if the type
    // produced I2; I2's existing code is kept.
    if (Mode() == SystemWindowAccess::kModeAdd && TypeHasCode(eventType) && rows.Has(increment))
        rows.Set(increment, QStringLiteral("001"), rows.Code(increment));
}

void KX_GEN_EventAdd::UpdateSettingStates(SettingsRows& rows, const QString& key) {
    rules_.UpdateSettingStates(rows, key);
    if (copyPending_) {  // "Apply && Next" on C3: the copy follows the states
        copyPending_ = false;
        // C3's value is read as a number; CopySettingsFromEvent ignores anything outside 1-999,
        // including an empty value.
        CopySettingsFromEvent(int(TrimBlanks(rows.Value(QStringLiteral("C3"))).toInt()));
    }
}

// LoadEventSettings clears all values and writes the source ID into C1. For that reason the typed
// From and To are saved first and written back after the load.
void KX_GEN_EventAdd::CopySettingsFromEvent(int eventId) {
    if (eventId < 1 || eventId > kLastEventId) return;
    const EventRecord* source = FindEventRecord(eventId);
    // An unknown or unused source event leaves the list as it was.
    if (!source || !source->InUse) return;
    const EventRecord copy = *source;
    const QString from = Rows().Value(QStringLiteral("C1"));
    const QString to = Rows().Value(QStringLiteral("C2"));
    LoadEventSettings(Rows(), copy, true, Mode());
    // The copy selected Description; Apply && Next goes on from C3.
    Rows().SelectKey(QStringLiteral("C3"));
    editor->ShowOptionEditor(lvwSettingsOptions, true);
    // The ghost rules of the copied type are applied to the loaded values.
    UpdateEventSettingStates(Rows(), QStringLiteral("C3"));
    Rows().Set(QStringLiteral("C1"), from, Rows().Code(QStringLiteral("C1")));
    Rows().Set(QStringLiteral("C2"), to, Rows().Code(QStringLiteral("C2")));
    // As in BuildTypeRows, the copied increment is reset to 001 when adding.
    if (Mode() == SystemWindowAccess::kModeAdd && TypeHasCode(copy.EventType) &&
        Rows().Has(QStringLiteral("I2")))
        Rows().Set(QStringLiteral("I2"), QStringLiteral("001"), Rows().Code(QStringLiteral("I2")));
    editor->RefreshList();
}

bool KX_GEN_EventAdd::CheckDevice() {
    ConnectToDevice(false, true, this);  // offline too: a Save needs the accepted station
    return CheckDetectedDevice();
}

// C3 and C4 may stay empty for every type; a Message row may stay empty only for types 4, 8, 10
// and 13.
bool KX_GEN_EventAdd::IsOptionalRow(const QString& key) const {
    if (key == QLatin1String("C3") || key == QLatin1String("C4")) return true;
    const QString message = OptionalMessageRow(EventTypeOfList(Rows()));
    return !message.isEmpty() && key == message;
}

// Only Add mode checks, so an edit of a single event always passes. Example: From 890 To 900
// includes 897, and any answer but Yes refocuses the list and stops the Save.
bool KX_GEN_EventAdd::OwnChecks() {
    if (Mode() != SystemWindowAccess::kModeAdd) return true;
    const int from = int(TrimBlanks(Rows().Value(QStringLiteral("C1"))).toShort());
    const int to = int(TrimBlanks(Rows().Value(QStringLiteral("C2"))).toShort());
    if (from <= kReservedEvent && kReservedEvent <= to &&
        ShowMessage(kReservedQuestion, msg::kYesNo, msg::kResultNo, msg::kQuestion) !=
            msg::kResultYes) {
        SetFocusSafe(lvwSettingsOptions);
        return false;
    }
    return true;
}

// The window stays disabled for the whole run and is re-enabled on every path. The result is true
// only when ProgramEvents reports that every ID went through.
bool KX_GEN_EventAdd::SaveRecordFromList() {
    SystemWindowAccess* opener = Opener();
    const bool addMode = Mode() == SystemWindowAccess::kModeAdd;
    EnableEditing(false);
    setEnabled(false);
    bool ok = false;
    EventRange range;
    // A bad range ends the Save with an error before anything is built or sent: an ID outside
    // 1-999, To below From, or a code past 9999999.
    if (!ReadEventRange(Rows(), addMode, range)) {
        ShowMessage(QStringLiteral("Error updating record."), msg::kOk, msg::kResultOk,
                    msg::kCritical);
    } else {
        lblInfo->setText(QStringLiteral("Calculating..."));
        lblInfo->show();
        prgProgProgress->setRange(0, range.Count());
        prgProgProgress->setValue(0);
        prgProgProgress->show();
        // Lets the label and bar paint before the records are built on this thread.
        platform::PumpPendingEvents();
        const std::vector<EventRecord> records = BuildEventRecords(Rows(), range);
        // The bar shows the build as finished; ProgramEvents then sets its own range through
        // view.progress.
        prgProgProgress->setValue(range.Count());
        EventRunView view;
        view.status = [this](const QString& text) { lblInfo->setText(text); };
        view.progress = [this](int value, int maximum) {
            prgProgProgress->setRange(0, maximum);
            prgProgProgress->setValue(value);
        };
        // Without an opener the run counts as online.
        const bool offline = opener && opener->WorkOffline();
        const EventRunResult result =
            ProgramEvents(records, offline, gSettings.EventFile.Trimmed(), view);
        // Records that reached only the file mark the station for a later upload in the opener.
        if (result.uploadDue && opener) opener->SetDeviceUploadRequired(true);
        if (result.cancelled) lblInfo->setText(QStringLiteral("Canceled !"));
        if (result.complete) {
            UpdateSystemWindow(records);
            lblInfo->setText(QStringLiteral("Done !"));
        }
        // The opener reloads its selected event after a complete or cancelled run, but not when
        // the range starts at 897.
        if ((result.complete || result.cancelled) && range.from != kReservedEvent && opener)
            opener->ReloadSelectedEvent();
        // After a file error the bar stays shown.
        if (result.complete || result.cancelled) prgProgProgress->hide();
        ok = result.complete;
    }
    setEnabled(true);
    EnableEditing(true);
    // A failed Save returns focus to the list so the values can be corrected.
    if (!ok) SetFocusSafe(lvwSettingsOptions);
    return ok;
}

// Copies each programmed record into gEventTable, growing the table to at least the ID's size
// first. Every ID except 897 then gets its member row updated in the opener. Add mode selects the
// first ID of the range; Edit mode selects the last row updated.
void KX_GEN_EventAdd::UpdateSystemWindow(const std::vector<EventRecord>& records) {
    SystemWindowAccess* opener = Opener();
    int lastId = 0;
    for (const EventRecord& record : records) {
        const int id = record.EventID;
        if (id > int(gEventTable.size())) gEventTable.resize(size_t(id));
        if (EventRecord* slot = FindEventRecord(id)) *slot = record;
        if (id == kReservedEvent || !opener) continue;
        opener->UpdateMemberRow(id);
        lastId = id;
    }
    if (!opener) return;
    opener->ResizeMemberColumns();
    const int selectId = Mode() == SystemWindowAccess::kModeAdd
                             ? (records.empty() ? 0 : records.front().EventID)
                             : lastId;
    if (selectId > 0) opener->SelectMemberRow(selectId);
}

// The type and its rows stay for the next range; only the IDs, the copy source and the description
// are emptied.
void KX_GEN_EventAdd::ClearForNextRecord() {
    for (const char* key : {"C1", "C2", "C3", "C4"}) {
        const QString k = QString::fromLatin1(key);
        if (Rows().Has(k)) Rows().Set(k, QString(), Rows().Code(k));
    }
    Rows().SelectKey(QStringLiteral("C1"));
    editor->ShowOptionEditor(lvwSettingsOptions, true);
    SetFocusSafe(lvwSettingsOptions);
}

// Sets the opener's mode to closed and re-enables the system window.
void KX_GEN_EventAdd::OnUnload() {
    if (SystemWindowAccess* opener = Opener()) {
        opener->SetMode(SystemWindowAccess::kModeClosed);
        if (QWidget* window = opener->SystemWindow()) window->setEnabled(true);
    }
}

void KX_GEN_EventAdd::showEvent(QShowEvent* event) {
    KX_SettingsEditorWindow::showEvent(event);
    // Edit mode applies the loaded record's ghost states at once. Add mode focuses the value box
    // from a zero-delay timer, which runs after this show event is handled.
    if (IsEditMode()) {
        UpdateSettingStates(Rows(), Rows().SelectedKey());
        editor->RefreshList();
    } else {
        QTimer::singleShot(0, this, [this] { SetFocusSafe(txtSettingsOptionsValue); });
    }
}
