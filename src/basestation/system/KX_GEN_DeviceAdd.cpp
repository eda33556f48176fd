/*
 * Implements the device editor window and the record rules behind it. The helpers in deviceadd
 * turn a From..To range into one DeviceRecord per ID, find a running code too long for seven
 * digits, and map group numbers to one record character and back. The window builds its rows from
 * kRows according to add or edit mode and the edited ID. It loads a stored record into those rows
 * and corrects entries as they are typed. On save it builds the records from ReadRange. Each ID
 * below 900 is sent to the station unless the window works offline or the user chooses file only.
 * Every record is then written to the device file, and the global device table and the system
 * window's list are refreshed.
 */
#include "basestation/system/KX_GEN_DeviceAdd.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>

#include "basestation/system/PagerCombos.h"
#include "basestation/system/StationRecordLines.h"
#include "basestation/system/SystemWindowAccess.h"
#include "core/BusyPointer.h"
#include "core/ShowMessage.h"
#include "data/FileMessages.h"
#include "core/TextRoutines.h"
#include "core/WindowHelpers.h"
#include "data/RecordFile.h"
#include "data/Settings.h"
#include "data/StationTables.h"
#include "platform/PumpEvents.h"
#include "serial/AcceptedDevices.h"
#include "serial/DeviceConnection.h"
#include "serial/DeviceMessages.h"
#include "serial/KX_SerialComm.h"
#include "serial/LinkSession.h"
#include "serial/PortStateGuard.h"
#include "shell/TaskWindowFactory.h"
#include "vocabulary/CodedList.h"
#include "vocabulary/CodedListCombo.h"
#include "vocabulary/RadioLists.h"

namespace deviceadd {

// k counts from 0 next to id, so the k-th ID gets in.code + k * in.increment. For example, From 5,
// To 7, Code 1000 and Increment 10 give codes 1000, 1010 and 1020. IDs from 900 up also advance k
// but are given code 0.
std::vector<DeviceRecord> BuildRangeRecords(const RangeInput& in) {
    std::vector<DeviceRecord> records;
    for (int id = in.from, k = 0; id <= in.to; ++id, ++k) {
        DeviceRecord r;
        r.DeviceID = static_cast<int16_t>(id);
        r.Description.Set(in.description.trimmed());
        r.InUse = true;
        // A group ID sets only ID, description, in-use, code 0, type "0" and reserved. Its other
        // fields keep their defaults until MergeGroupRecord lays them over the stored record.
        if (id >= kFirstGroupId) {
            r.Code = 0;
            r.TypeCode.Set(QStringLiteral("0"));
            r.ReservedDevice = true;
        } else {
            // The narrowing cast relies on OwnChecks having rejected any code above kLargestCode
            // through FirstIdWithCodeOverflow.
            r.Code = static_cast<int32_t>(in.code + k * in.increment);
            r.TypeCode.Set(in.typeCode);
            r.DialOutPhone.Set(in.dialOut.trimmed());
            r.FormatCode.Set(in.formatCode);
            r.BaudCode.Set(in.baudCode);
            r.ModeCode.Set(in.modeCode);
            r.ReservedDevice = false;
            RecordText<1>* groups[] = {&r.Group1, &r.Group2, &r.Group3, &r.Group4};
            // The four membership numbers are stored as one character each, encoded by GroupByte.
            for (int g = 0; g < 4; ++g) groups[g]->SetRaw(GroupByte(in.groups[g]));
            r.SpecialCommand.Set(in.specialCommand.trimmed());
        }
        records.push_back(r);
    }
    return records;
}

// Starts from the stored record so that fields the range does not set, such as baud, format and
// the groups, keep their file values. Only the six fields a group entry builds are overwritten.
DeviceRecord MergeGroupRecord(const DeviceRecord& stored, const DeviceRecord& built) {
    DeviceRecord r = stored;
    r.DeviceID = built.DeviceID;
    r.Description = built.Description;
    r.Code = built.Code;
    r.TypeCode = built.TypeCode;
    r.ReservedDevice = built.ReservedDevice;
    r.InUse = built.InUse;
    return r;
}

// Walks the same k sequence as BuildRangeRecords, but stops at 900 because group IDs get code 0.
// For example, From 1, To 3, Code 9999990 and Increment 5 reach 10000000 at k = 2, so the function
// returns 3. A return of 0 means no overflow; ValidateText never leaves From at 0.
int FirstIdWithCodeOverflow(const RangeInput& in) {
    for (int id = in.from, k = 0; id <= in.to && id < kFirstGroupId; ++id, ++k)
        if (in.code + k * in.increment > kLargestCode) return id;
    return 0;
}

// Adds 32 to the group number. Group 0 ("None") becomes byte 32, a space, and group 5 becomes byte
// 37. Going through unsigned char keeps values above 127 as the intended byte.
QByteArray GroupByte(int group) {
    return QByteArray(1, static_cast<char>(static_cast<unsigned char>(group + 32)));
}

// The inverse of GroupByte: byte 37 gives 5. An empty field, a space or any byte at or below 32,
// including a zero byte, reads as no group.
int GroupNumber(const QByteArray& raw) {
    if (raw.isEmpty()) return 0;
    const int byte = static_cast<unsigned char>(raw[0]);
    return byte <= 32 ? 0 : byte - 32;
}

}  // namespace deviceadd

namespace {

using deviceadd::kFirstGroupId;

const QString kCaption = QStringLiteral("System Devices");
const QString kReservedQuestion = QStringLiteral(
    "Devices 901-999 are reserved and will be programmed on the PC database only. Continue?");
const QString kErrorUpdating = QStringLiteral("Error updating record.");
// Timeout passed both to the ping and to each device upload command during a save.
constexpr int kTicks = 20;
constexpr int kHelpContext = 200700;

// Decides when a row is listed. Always rows appear in every case. Add rows appear only when adding
// a range. AddOrEditBelow rows appear when adding, or when editing an ID below 900.
enum class When { Always, Add, AddOrEditBelow };

// One editor row: its number (the key is "I" plus the number), the labels for add and edit mode,
// when it appears, the editor kind, the width in twips, the maximum length, the key filter and
// zero filling.
struct DeviceRow {
    int number;
    const char* addLabel;
    const char* editLabel;
    When when;
    RowEditorSpec::Kind kind;
    int width;
    int maxLength;
    RowKeyFilter filter;
    bool zeroFill;
};

using K = RowEditorSpec::Kind;
// The row keys "I1" to "I15" come from these numbers. ReadRange, LoadRecordIntoList, ValidateText
// and OwnChecks use the keys literally, so a renumbered row must be changed there too.
constexpr DeviceRow kRows[] = {
    {1, "From Device ID", "Device ID", When::Always, K::Text, 0, 3, RowKeyFilter::Digits, true},
    {2, "To Device ID", "", When::Add, K::Text, 0, 3, RowKeyFilter::Digits, true},
    {3, "Description", "Description", When::Always, K::Text, 3000, 30, RowKeyFilter::None, false},
    {4, "Type", "Type", When::AddOrEditBelow, K::List, 1750, 0, RowKeyFilter::None, false},
    {5, "Code", "Code", When::AddOrEditBelow, K::Text, 800, 7, RowKeyFilter::Digits, true},
    {6, "Code Increment", "", When::Add, K::Text, 0, 3, RowKeyFilter::Digits, true},
    {7, "Baud Rate", "Baud Rate", When::AddOrEditBelow, K::List, 800, 0, RowKeyFilter::None, false},
    {8, "Format", "Format", When::AddOrEditBelow, K::List, 1000, 0, RowKeyFilter::None, false},
    {9, "Mode", "Mode", When::AddOrEditBelow, K::List, 500, 0, RowKeyFilter::None, false},
    {10, "Dial Out Phone", "Dial Out Phone", When::AddOrEditBelow, K::Text, 2000, 20,
     RowKeyFilter::PhoneAndComma, false},
    {11, "Device Special Command", "Device Special Command", When::AddOrEditBelow, K::Text, 0, 4,
     RowKeyFilter::Digits, false},
    {12, "Group Membership 1", "Group Membership 1", When::AddOrEditBelow, K::List, 800, 0,
     RowKeyFilter::None, false},
    {13, "Group Membership 2", "Group Membership 2", When::AddOrEditBelow, K::List, 800, 0,
     RowKeyFilter::None, false},
    {14, "Group Membership 3", "Group Membership 3", When::AddOrEditBelow, K::List, 800, 0,
     RowKeyFilter::None, false},
    {15, "Group Membership 4", "Group Membership 4", When::AddOrEditBelow, K::List, 800, 0,
     RowKeyFilter::None, false},
};

// For example, 12 gives "I12".
QString Key(int number) { return QStringLiteral("I%1").arg(number); }

// Linear search over kRows. An unknown key gives nullptr, and PrepareRow then returns a default
// spec.
const DeviceRow* RowOf(const QString& key) {
    for (const DeviceRow& row : kRows)
        if (Key(row.number) == key) return &row;
    return nullptr;
}

// Uses the same list arguments as GroupText, so a text shown for a stored group matches an entry
// of the combo.
void LoadGroupCombo(QComboBox* combo) {
    LoadCodedListCombo(combo, vocab::kGeneratedList, {}, {}, 0, 99, QStringLiteral("None"), {},
                       QStringLiteral("00"));
}

QString GroupText(int group) {
    return CodedListText(QString::number(group), true, vocab::kGeneratedList, {}, {}, 0, 99,
                         QStringLiteral("None"), {}, QStringLiteral("00"));
}

SettingsWindowSpec DeviceEditorSpec() {
    SettingsWindowSpec spec;
    spec.name = QStringLiteral("KX_GEN_DeviceAdd");
    spec.caption = kCaption;
    spec.widthTwips = 6210;
    spec.heightTwips = 4875;
    spec.listHeightTwips = 3600;
    spec.statusLine = true;
    spec.helpContext = kHelpContext;
    spec.policy.firstEntryDefault = true;  // no skip, no lock, drop down always
    return spec;
}

// A failed step of the save: the access message when the file or its folder
// cannot be reached, else "Error updating record.".
void ShowSaveFailure(const QString& path, const data::FileResult& result) {
    data::ShowFileFailure(path, result, kErrorUpdating);
}

// Reads the record at slot id of the fixed-length device file. On failure it shows the
// save-failure message and returns false, leaving record untouched.
bool ReadDevice(const QString& path, int id, DeviceRecord& record) {
    QByteArray bytes;
    const data::FileResult result =
        data::RecordFile(path, kRecordLength<DeviceRecord>).ReadOne(id, bytes);
    if (!result.Ok()) {
        ShowSaveFailure(path, result);
        return false;
    }
    record = DecodeRecord<DeviceRecord>(bytes);
    return true;
}

// The slot written is the record's own DeviceID, the same slot ReadDevice reads.
bool WriteDevice(const QString& path, const DeviceRecord& record) {
    const data::FileResult result = data::RecordFile(path, kRecordLength<DeviceRecord>)
                                        .WriteOne(record.DeviceID, EncodeRecord(record));
    if (!result.Ok()) {
        ShowSaveFailure(path, result);
        return false;
    }
    return true;
}

}  // namespace

// systemWindow_ is a QPointer, so System() turns null once the system window is destroyed, even
// though system_ still holds the old address.
KX_GEN_DeviceAdd::KX_GEN_DeviceAdd(SystemWindowAccess* system, QWidget* parent)
    : KX_SettingsEditorWindow(DeviceEditorSpec(), parent),
      system_(system),
      systemWindow_(system ? system->SystemWindow() : nullptr) {
    Initialise();
}

// With no live system window the editor counts as adding.
bool KX_GEN_DeviceAdd::IsEditMode() const {
    return System() && System()->Mode() == SystemWindowAccess::kModeEdit;
}

// 0 when there is no system window. InitSettingsList treats that as an ID below 900.
int KX_GEN_DeviceAdd::EditedId() const { return System() ? System()->SelectedMemberId() : 0; }

// For example, when adding, all 15 rows appear with add labels. When editing ID 12, every row
// appears except To Device ID and Code Increment. When editing ID 950, only Device ID and
// Description appear.
void KX_GEN_DeviceAdd::InitSettingsList() {
    const bool edit = IsEditMode();
    const bool below = EditedId() < kFirstGroupId;
    for (const DeviceRow& row : kRows) {
        const bool present = row.when == When::Always || (row.when == When::Add && !edit) ||
                             (row.when == When::AddOrEditBelow && (!edit || below));
        if (present)
            Rows().Add(Key(row.number), QString::fromLatin1(edit ? row.editLabel : row.addLabel));
    }
}

// Only the increment gets a default, 001, so a new range counts codes up by one.
void KX_GEN_DeviceAdd::WriteAddDefaults() {
    Rows().Set(QStringLiteral("I6"), QStringLiteral("001"));
}

// Fills the rows from the stored record of the selected ID. A missing file shows a critical
// message and leaves the rows as they are. An ID below 1 or a failed read also returns without
// clearing.
void KX_GEN_DeviceAdd::LoadRecordIntoList() {
    const QString path = gSettings.DeviceFile.Trimmed();
    const int id = EditedId();
    if (!data::FileExists(path)) {
        ShowMessage(QStringLiteral("Database file cannot be found in the the working folder.") +
                        QStringLiteral(" Please confirm then file ") + path +
                        QStringLiteral(" exists and that you have the appropriate access "
                                       "permissions."),
                    msg::kOk, msg::kResultOk, msg::kCritical);
        return;
    }
    DeviceRecord r;
    if (id < 1 || !ReadRecordAt(path, id, r)) return;
    SettingsRows& rows = Rows();
    rows.ClearValues();
    // The ID is zero padded to three digits, so 7 shows as "007", and its row is marked ghosted.
    rows.Set(QStringLiteral("I1"), QStringLiteral("%1").arg(id, 3, 10, QLatin1Char('0')));
    rows.Find(QStringLiteral("I1"))->ghosted = true;
    rows.Set(QStringLiteral("I3"), r.Description.Trimmed());
    // Group IDs show only ID and description, matching the rows InitSettingsList lists for them.
    if (id < kFirstGroupId) {
        const QString type = r.TypeCode.Text();
        rows.Set(QStringLiteral("I4"), PagerTypeText(type, true), type);
        // Zero padded to seven digits, so 42 shows as "0000042".
        rows.Set(QStringLiteral("I5"), QStringLiteral("%1").arg(r.Code, 7, 10, QLatin1Char('0')));
        const QString baud = r.BaudCode.Text();
        rows.Set(QStringLiteral("I7"), PagerBaudText(baud, true), baud);
        const QString format = r.FormatCode.Text();
        rows.Set(QStringLiteral("I8"), PagerFormatText(format, true), format);
        // The mode character is shown as it is stored.
        rows.Set(QStringLiteral("I9"), r.ModeCode.Text(), r.ModeCode.Text());
        rows.Set(QStringLiteral("I10"), r.DialOutPhone.Trimmed());
        rows.Set(QStringLiteral("I11"), r.SpecialCommand.Text());
        const RecordText<1>* groups[] = {&r.Group1, &r.Group2, &r.Group3, &r.Group4};
        // Rows I12 to I15 map to Group1 to Group4. A blank group is shown as "None" with code "0".
        for (int g = 0; g < 4; ++g) {
            const int number = deviceadd::GroupNumber(groups[g]->Raw());
            if (number == 0)
                rows.Set(Key(12 + g), QStringLiteral("None"), QStringLiteral("0"));
            else
                rows.Set(Key(12 + g), QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0')),
                         GroupText(number));
        }
    }
    rows.SelectKey(QStringLiteral("I3"));
}

// Copies the row's layout from kRows. List rows also get a fill function for their combo and,
// except the group rows, a codeOf that turns the chosen text back into the stored code.
RowEditorSpec KX_GEN_DeviceAdd::PrepareRow(SettingsRows& rows, const QString& key) {
    RowEditorSpec spec;
    const DeviceRow* row = RowOf(key);
    if (!row) return spec;
    // The ID row is marked ghosted again each time it is prepared in edit mode, as
    // LoadRecordIntoList did.
    if (key == QLatin1String("I1") && IsEditMode()) rows.Find(key)->ghosted = true;
    spec.kind = row->kind;
    spec.widthTwips = row->width;
    spec.maxLength = row->maxLength;
    spec.filter = row->filter;
    spec.zeroFill = row->zeroFill;
    switch (row->number) {
        case 4:
            spec.fill = [](QComboBox* c) { LoadPagerTypeCombo(c, 0); };
            spec.codeOf = [](const QString& text) { return PagerTypeText(text, false); };
            break;
        case 7:
            spec.fill = [](QComboBox* c) { LoadPagerBaudCombo(c, 0); };
            spec.codeOf = [](const QString& text) { return PagerBaudText(text, false); };
            break;
        case 8:
            spec.fill = [](QComboBox* c) { LoadPagerFormatCombo(c, 0); };
            spec.codeOf = [](const QString& text) { return PagerFormatText(text, false); };
            break;
        case 9:
            // The chosen digit is the stored mode character.
            spec.fill = [](QComboBox* c) { LoadPagerModeCombo(c, 0); };
            spec.codeOf = [](const QString& text) { return text; };
            break;
        case 12:
        case 13:
        case 14:
        case 15:
            spec.fill = LoadGroupCombo;
            break;
        default:
            break;
    }
    return spec;
}

// Corrects typed text before it is stored. An ID of 0 becomes "1". A To below From becomes From,
// so From 010 and To 005 gives 010. An increment above 100 becomes "100".
void KX_GEN_DeviceAdd::ValidateText(SettingsRows& rows, const QString& key, QString& text) {
    if (key == QLatin1String("I1")) {
        if (LenientNumber(text) == 0) text = QStringLiteral("1");
    } else if (key == QLatin1String("I2")) {
        const QString from = rows.Value(QStringLiteral("I1"));
        if (LenientNumber(text) < LenientNumber(from)) text = from;
    } else if (key == QLatin1String("I6")) {
        if (LenientNumber(text) > 100) text = QStringLiteral("100");
    }
}

// After To changes, it is raised to From again if it ended up lower. Other keys are ignored.
void KX_GEN_DeviceAdd::ApplyCrossRow(SettingsRows& rows, const QString& key, const QString&) {
    if (key != QLatin1String("I2")) return;
    const QString from = rows.Value(QStringLiteral("I1"));
    if (LenientNumber(rows.Value(QStringLiteral("I2"))) < LenientNumber(from))
        rows.Set(QStringLiteral("I2"), from);
}

bool KX_GEN_DeviceAdd::CheckDevice() {
    ConnectToDevice(false, true, this);
    return CheckDetectedDevice();
}

// Below 900 only description, dial-out phone and special command may be left empty. For a group ID
// every row except the two ID rows is optional.
bool KX_GEN_DeviceAdd::IsOptionalRow(const QString& key) const {
    if (LenientNumber(Rows().Value(QStringLiteral("I1"))) < kFirstGroupId)
        return key == QLatin1String("I3") || key == QLatin1String("I10") ||
               key == QLatin1String("I11");
    return key != QLatin1String("I1") && key != QLatin1String("I2");
}

// In edit mode the range is the one edited ID (To = From) with no increment. The code is read only
// for IDs below 900. The type code goes through LenientNumber, so "03" becomes "3".
deviceadd::RangeInput KX_GEN_DeviceAdd::ReadRange() const {
    const SettingsRows& rows = Rows();
    deviceadd::RangeInput in;
    in.from = static_cast<int>(LenientNumber(rows.Value(QStringLiteral("I1"))));
    in.to =
        IsEditMode() ? in.from : static_cast<int>(LenientNumber(rows.Value(QStringLiteral("I2"))));
    in.code = in.from < kFirstGroupId ? LenientNumber(rows.Value(QStringLiteral("I5"))) : 0;
    in.increment = IsEditMode() ? 0 : LenientNumber(rows.Value(QStringLiteral("I6")));
    in.description = rows.Value(QStringLiteral("I3"));
    in.typeCode = QString::number(LenientNumber(rows.Code(QStringLiteral("I4"))));
    in.baudCode = rows.Code(QStringLiteral("I7"));
    in.formatCode = rows.Code(QStringLiteral("I8"));
    in.modeCode = rows.Code(QStringLiteral("I9"));
    in.dialOut = rows.Value(QStringLiteral("I10"));
    in.specialCommand = rows.Value(QStringLiteral("I11"));
    for (int g = 0; g < 4; ++g)
        in.groups[g] = static_cast<int>(LenientNumber(rows.Code(Key(12 + g))));
    return in;
}

// Runs two checks in order. First, a running code above 9999999 selects the Code row with a
// message. Second, if the range reaches 900, the user must confirm the reserved IDs. In add mode
// To is tested, since ValidateText keeps To at or above From, so From 895 and To 905 asks the
// question.
bool KX_GEN_DeviceAdd::OwnChecks() {
    // A running code the seven digits of the device text cannot hold.
    const deviceadd::RangeInput in = ReadRange();
    if (const int id = deviceadd::FirstIdWithCodeOverflow(in))
        return SelectRowForMessage(
            QStringLiteral("I5"),
            QStringLiteral("The code of device %1 exceeds 9999999. Please change Code or Code "
                           "Increment.")
                .arg(id, 3, 10, QLatin1Char('0')));
    const QString tested = IsEditMode() ? QStringLiteral("I1") : QStringLiteral("I2");
    if (LenientNumber(Rows().Value(tested)) >= kFirstGroupId &&
        ShowMessage(kReservedQuestion, msg::kYesNo, msg::kResultYes, msg::kQuestion) !=
            msg::kResultYes) {
        // On "No" the tested ID row is reopened for editing and the save stops.
        if (Rows().SelectKey(tested)) ShowOptionEditor(lvwSettingsOptions, true);
        SetFocusSafe(lvwSettingsOptions);
        return false;
    }
    return true;
}

// For example, 3 of 12 shows "Programming...003/012".
void KX_GEN_DeviceAdd::ShowProgress(int done, int total) {
    prgProgProgress->setValue(done);
    lblInfo->setText(QStringLiteral("Programming...%1/%2")
                         .arg(done, 3, 10, QLatin1Char('0'))
                         .arg(total, 3, 10, QLatin1Char('0')));
}

// Saves the range device by device. The ID order decides which records are written when a run
// stops early. Each record is written to the file only after its station step succeeded or the
// user chose file only. A cancel or a failed file step stops the loop, but the records already
// written stay, and they are still pushed into the system list.
bool KX_GEN_DeviceAdd::SaveRecordFromList() {
    // Cleared first so SavedRecords holds only this run.
    saved_.clear();
    // session and closePort are held for the whole save and are released only on return.
    LinkSession session;
    PortCloseGuard closePort;
    ConnectToDevice(false, true, this);
    // The window and Cancel stay disabled until the end, so the range cannot be edited while
    // devices are sent.
    setEnabled(false);
    cmdCancel->setEnabled(false);
    ShowBusyPointer();

    const deviceadd::RangeInput in = ReadRange();
    // For example, From 5 and To 7 give 3. max guards against To below From.
    const int total = std::max(0, in.to - in.from + 1);
    lblInfo->setText(QStringLiteral("Calculating..."));
    lblInfo->show();
    // A bar range of 0..0 would show Qt's busy indicator, so the maximum is kept at 1 or more.
    prgProgProgress->setRange(0, std::max(total, 1));
    prgProgProgress->setValue(0);
    prgProgProgress->show();
    // Lets "Calculating..." paint before the records are built.
    platform::PumpPendingEvents();
    const std::vector<DeviceRecord> records = deviceadd::BuildRangeRecords(in);
    prgProgProgress->setValue(total);

    const bool offline = System() && System()->WorkOffline();
    // The station is pinged once. If it does not answer, every send below counts as failed and the
    // user is asked about file only.
    const bool awake = !offline && PingDevice(kTicks);
    const QString path = gSettings.DeviceFile.Trimmed();
    lblInfo->setText(QStringLiteral("Programming..."));
    prgProgProgress->setValue(0);

    // Becomes true when the user accepts file only while gMessageOption is set. After that, the
    // remaining devices are not sent and only mark an upload as required.
    bool fileOnly = false;
    bool cancelled = false;
    bool failed = false;
    auto markUploadRequired = [this] {
        if (System()) System()->SetDeviceUploadRequired(true);
    };
    int done = 0;
    for (const DeviceRecord& built : records) {
        DeviceRecord record = built;
        const int id = built.DeviceID;
        bool write = true;
        // A group entry is merged with its stored record when the file exists, or with a default
        // record otherwise. A read failure stops the loop as failed.
        if (id >= kFirstGroupId) {
            DeviceRecord stored;
            if (data::FileExists(path) && !ReadDevice(path, id, stored)) {
                failed = true;
                break;
            }
            record = deviceadd::MergeGroupRecord(stored, built);
        } else if (fileOnly || offline) {
            markUploadRequired();
        } else {
            // Sends "A" with the device's upload text followed by "M".
            const bool acked =
                SendCommand(QStringLiteral("A"), BuildDeviceUpload(record) + QStringLiteral("M"),
                            kTicks, nullptr, true, 1, false);
            // Both the earlier ping and this acknowledgement are needed. Otherwise the user
            // chooses: "No" cancels without writing this device, while "Yes" writes it to the file
            // and flags the upload.
            if (!(awake && acked)) {
                if (AskUpdateFileOnly(true) != msg::kResultYes) {
                    cancelled = true;
                    write = false;
                } else {
                    markUploadRequired();
                    if (gMessageOption) fileOnly = true;
                }
            }
        }
        if (!write) break;
        if (!WriteDevice(path, record)) {
            failed = true;
            break;
        }
        saved_.push_back(record);
        ShowProgress(++done, total);
    }

    // The records written are in the file: the table and the list follow it.
    RefreshSystemList(saved_);
    if (cancelled)
        lblInfo->setText(QStringLiteral("Canceled !"));
    else if (!failed)
        lblInfo->setText(QStringLiteral("Done !"));
    // After a failure the bar stays shown and the label keeps its last text, next to the message
    // ShowSaveFailure gave.
    if (!failed) prgProgProgress->hide();
    setEnabled(true);
    cmdCancel->setEnabled(true);
    ShowDefaultPointer();
    // True only when every record of the range was written.
    return !cancelled && !failed;
}

// gDeviceTable is indexed by DeviceID - 1. Records are in ascending ID order, so the last one sets
// the size needed; records 5..7 grow a 4-entry table to 7. Each written row is then updated in the
// system list, and the first ID is selected.
void KX_GEN_DeviceAdd::RefreshSystemList(const std::vector<DeviceRecord>& records) {
    if (records.empty()) return;
    const int last = records.back().DeviceID;
    if (static_cast<int>(gDeviceTable.size()) < last) gDeviceTable.resize(last);
    for (const DeviceRecord& r : records) gDeviceTable[r.DeviceID - 1] = r;
    if (!System()) return;
    if (QTreeWidget* list = System()->MemberList()) list->clearSelection();
    for (const DeviceRecord& r : records) System()->UpdateMemberRow(r.DeviceID);
    System()->ResizeMemberColumns();
    System()->SelectMemberRow(records.front().DeviceID);
}

// Clears only From, To and Description. Type, code, increment and the other rows keep their values
// for the next range, and editing reopens on the ID row.
void KX_GEN_DeviceAdd::ClearForNextRecord() {
    for (const char* key : {"I1", "I2", "I3"}) Rows().Set(QString::fromLatin1(key), QString());
    Rows().SelectKey(QStringLiteral("I1"));
    ShowOptionEditor(lvwSettingsOptions, true);
    EnableEditing(true);
    SetFocusSafe(lvwSettingsOptions);
}

// The factory builds the editor with the system window taken from the task context.
void RegisterDeviceEditorWindow() {
    RegisterTaskWindow(QStringLiteral("KX_GEN_DeviceAdd"), [](const TaskWindowContext& context) {
        return static_cast<QWidget*>(new KX_GEN_DeviceAdd(SystemWindowFrom(context)));
    });
}
