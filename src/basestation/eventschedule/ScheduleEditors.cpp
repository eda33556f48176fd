/*
 * Implements the two edit windows the schedule window opens: one for an event of a daily template
 * and one for a template's description and colour. Each fills its keyed rows from the record at
 * RecordNo, read from the daily-template file. On saving, each copies the in-memory record and
 * overwrites the edited fields. It writes the file, and only then updates gDailyTemplates and the
 * schedule window. The template editor keeps the colour in swatch_, which ShowSwatch paints into
 * the value box and ApplyCrossRow writes into the row's code; both windows reach the schedule
 * window through a QPointer, so a deleted one gives record 0 and nothing is saved.
 */
#include "basestation/eventschedule/ScheduleEditors.h"

#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "basestation/eventschedule/ColorDialog.h"
#include "basestation/eventschedule/KX_GEN_EventsSchedule.h"
#include "core/TextRoutines.h"
#include "data/RecordFile.h"
#include "data/Settings.h"
#include "serial/DeviceClock.h"

namespace {

QString DailyPath() { return gSettings.DailyTemplateFile.Trimmed(); }

// The event editor passes false and gets a picker row; the template editor passes true and gets a
// dialog button for the colour instead. Sizes are in twips.
SettingsWindowSpec EditorSpec(const char* name, int helpContext, bool dialogButton) {
    SettingsWindowSpec spec;
    spec.name = QString::fromLatin1(name);
    spec.caption = QStringLiteral("Events Schedule");
    spec.widthTwips = 6210;
    spec.heightTwips = 4185;
    spec.listHeightTwips = 2900;
    spec.helpContext = helpContext;
    spec.policy.skipGhosted = true;
    spec.policy.picker = !dialogButton;
    spec.policy.dialogButton = dialogButton;
    return spec;
}

// With template item text T and event item text E this gives "Events Schedule -  Template T -
// Event E - Edit"; a missing schedule window gives the bare prefix without " - Edit".
QString CaptionFor(const KX_GEN_EventsSchedule* schedule, bool withEvent) {
    QString caption = QStringLiteral("Events Schedule -  Template ");
    if (!schedule) return caption;
    const QTreeWidgetItem* t = schedule->lvwScheduleTemplates->currentItem();
    caption += t ? t->text(0) : QString();
    if (withEvent) {
        const QTreeWidgetItem* e = schedule->lvwScheduleTemplateEvents->currentItem();
        caption += QStringLiteral(" - Event ") + (e ? e->text(0) : QString());
    }
    return caption + QStringLiteral(" - Edit");
}

// Record n of the daily-template file; false, silently for a missing file,
// when it cannot be read.
bool ReadEditedRecord(int n, DailyTemplateEvent& record) {
    const QString path = DailyPath();
    if (n < 1 || !data::FileExists(path)) return false;
    return ReadRecordAt(path, n, record);
}

// Writes record n into the file first, then into gDailyTemplates; false
// after the file message, memory unchanged.
bool StoreRecord(QWidget* editor, int n, const DailyTemplateEvent& record) {
    // The window is disabled during the write, so no input lands while the file is changing.
    editor->setEnabled(false);
    const bool written = WriteRecordAt(DailyPath(), n, record);
    editor->setEnabled(true);
    // n is 1-based, so record n lives at element n - 1; callers have checked that the vector is
    // that long.
    if (written) gDailyTemplates[std::size_t(n - 1)] = record;
    return written;
}

QDateTime TodayAtMidnight() { return QDateTime(CurrentLocalDate(), QTime(0, 0)); }

}  // namespace

QString RgbColorText(int32_t color) {
    return QStringLiteral("%1, %2, %3")
        .arg(color & 0xFF)
        .arg((color >> 8) & 0xFF)
        .arg((color >> 16) & 0xFF);
}

// ---- template event ----------------------------------------------------------

KX_GEN_EventsScheduleEventAdd::KX_GEN_EventsScheduleEventAdd(KX_GEN_EventsSchedule* schedule)
    : KX_SettingsEditorWindow(EditorSpec("KX_GEN_EventsScheduleEventAdd", 201620, false)),
      schedule_(schedule) {
    Initialise();
}

// Per the header's formula, template 2 event 5 gives record 104; a deleted schedule window gives
// 0, which both the load and the save treat as no record.
int KX_GEN_EventsScheduleEventAdd::RecordNo() const {
    if (!schedule_) return 0;
    return DailyTemplateRecordNo(schedule_->SelectedTemplate(), schedule_->SelectedEvent());
}

QString KX_GEN_EventsScheduleEventAdd::WindowCaption() const { return CaptionFor(schedule_, true); }

void KX_GEN_EventsScheduleEventAdd::InitSettingsList() {
    Rows().Add(QStringLiteral("I1"), QStringLiteral("Event No."));
    Rows().Add(QStringLiteral("I2"), QStringLiteral("Description"));
    Rows().Add(QStringLiteral("I3"), QStringLiteral("Time"));
    Rows().Add(QStringLiteral("I4"), QStringLiteral("System Event ID"));
}

void KX_GEN_EventsScheduleEventAdd::LoadRecordIntoList() {
    DailyTemplateEvent record;
    // A failed read returns before ClearValues, so the rows keep whatever they held.
    if (!ReadEditedRecord(RecordNo(), record)) return;
    Rows().ClearValues();
    Rows().Set(QStringLiteral("I1"), ZeroPad(record.EventNo, 2));
    Rows().Set(QStringLiteral("I2"), record.EventDescription.Trimmed());
    Rows().Set(QStringLiteral("I3"), evs::TimeText(record.Time));
    // The ID is zero-filled to three digits, 7 shown as "007", matching the row's three-digit
    // limit.
    Rows().Set(QStringLiteral("I4"),
               QStringLiteral("%1").arg(int(record.SystemEventID), 3, 10, QLatin1Char('0')));
    Rows().SelectKey(QStringLiteral("I2"));
}

RowEditorSpec KX_GEN_EventsScheduleEventAdd::PrepareRow(SettingsRows& rows, const QString& key) {
    RowEditorSpec spec;
    spec.kind = RowEditorSpec::Kind::Text;
    if (key == QLatin1String("I1")) {
        rows.Find(key)->ghosted = true;
    } else if (key == QLatin1String("I2")) {
        spec.maxLength = 25;
        spec.widthTwips = 3000;
    } else if (key == QLatin1String("I3")) {
        // A time of day: the picker is held to today.
        spec.kind = RowEditorSpec::Kind::Picker;
        spec.widthTwips = 1100;
        spec.pickerFormat = QStringLiteral("hh:mm AP");
        // The bounds are today's 00:00:00 and 23:59:59, 86399 seconds later.
        spec.pickerMinimum = TodayAtMidnight();
        spec.pickerMaximum = TodayAtMidnight().addSecs(24 * 3600 - 1);
    } else if (key == QLatin1String("I4")) {
        spec.maxLength = 3;
        spec.filter = RowKeyFilter::Digits;
        spec.zeroFill = true;
    }
    return spec;
}

bool KX_GEN_EventsScheduleEventAdd::SaveRecordFromList() {
    const int n = RecordNo();
    if (!schedule_ || n < 1 || gDailyTemplates.size() < std::size_t(n)) return false;
    // Starting from the memory copy keeps the record's template description, colour and other
    // fields that this window does not show.
    DailyTemplateEvent event = gDailyTemplates[std::size_t(n - 1)];
    // Captured before the overwrite, so RefreshEventRow gets the old active state alongside the
    // new record.
    const bool wasActive = event.SystemEventID >= 1;
    event.EventNo = int16_t(LenientNumber(Rows().Value(QStringLiteral("I1"))));
    event.EventDescription.Set(Rows().Value(QStringLiteral("I2")).trimmed());
    event.Time = evs::TimeFromText(Rows().Value(QStringLiteral("I3")));
    event.SystemEventID = int16_t(LenientNumber(Rows().Value(QStringLiteral("I4"))));
    // Active follows the ID: "000" gives an inactive event, "012" an active one.
    event.Active = event.SystemEventID >= 1;
    // On a failed write the schedule window is neither refreshed nor marked changed.
    if (!StoreRecord(this, n, event)) return false;
    schedule_->RefreshEventRow(event, wasActive);
    schedule_->mScheduleChanged = true;
    return true;
}

// ---- template ------------------------------------------------------------------

KX_GEN_EventsScheduleTemplateAdd::KX_GEN_EventsScheduleTemplateAdd(KX_GEN_EventsSchedule* schedule)
    : KX_SettingsEditorWindow(EditorSpec("KX_GEN_EventsScheduleTemplateAdd", 201610, true)),
      schedule_(schedule) {
    Initialise();
    // The swatch follows every showing of the colour row.
    connect(lvwSettingsOptions, &QTreeWidget::itemClicked, this, [this] { ShowSwatch(); });
    connect(editor, &SettingsValueEditor::Applied, this, [this] { ShowSwatch(); });
    // Paints the swatch at once if the colour row is the selected one.
    ShowSwatch();
}

int KX_GEN_EventsScheduleTemplateAdd::RecordNo() const {
    // Always event 1 of the template, the record whose template description the defaults fill and
    // which this editor reads and writes.
    return schedule_ ? DailyTemplateRecordNo(schedule_->SelectedTemplate(), 1) : 0;
}

QString KX_GEN_EventsScheduleTemplateAdd::WindowCaption() const {
    return CaptionFor(schedule_, false);
}

void KX_GEN_EventsScheduleTemplateAdd::InitSettingsList() {
    Rows().Add(QStringLiteral("I1"), QStringLiteral("Template No."));
    Rows().Add(QStringLiteral("I2"), QStringLiteral("Assigned Color (RGB)"));
    Rows().Add(QStringLiteral("I3"), QStringLiteral("Description"));
}

void KX_GEN_EventsScheduleTemplateAdd::LoadRecordIntoList() {
    DailyTemplateEvent record;
    if (!ReadEditedRecord(RecordNo(), record)) return;
    Rows().ClearValues();
    // The template number comes from the schedule window's selection, not from the record.
    Rows().Set(QStringLiteral("I1"), ZeroPad(schedule_->SelectedTemplate(), 2));
    // The row shows the "r, g, b" text but keeps the decimal value as its code, which
    // SaveRecordFromList reads back.
    Rows().Set(QStringLiteral("I2"), RgbColorText(record.TemplateColor),
               QString::number(record.TemplateColor));
    Rows().Set(QStringLiteral("I3"), record.TemplateDescription.Trimmed());
    swatch_ = evs::ColorFromValue(record.TemplateColor);
    Rows().SelectKey(QStringLiteral("I2"));
}

RowEditorSpec KX_GEN_EventsScheduleTemplateAdd::PrepareRow(SettingsRows& rows, const QString& key) {
    RowEditorSpec spec;
    spec.kind = RowEditorSpec::Kind::Text;
    if (key == QLatin1String("I1")) {
        rows.Find(key)->ghosted = true;
    } else if (key == QLatin1String("I2")) {
        // Ghosted but given a dialog button, which leads to PickValue.
        rows.Find(key)->ghosted = true;
        spec.dialogButton = true;
    } else if (key == QLatin1String("I3")) {
        spec.maxLength = 25;
        spec.widthTwips = 3000;
    }
    return spec;
}

void KX_GEN_EventsScheduleTemplateAdd::ShowSwatch() {
    if (Rows().SelectedKey() != QLatin1String("I2")) return;
    // The box is emptied so that only its Base colour shows.
    txtSettingsOptionsValue->clear();
    QPalette palette = txtSettingsOptionsValue->palette();
    palette.setColor(QPalette::Base, swatch_);
    txtSettingsOptionsValue->setPalette(palette);
    if (cmdSettingsOptionsValue) {
        const QRect box = txtSettingsOptionsValue->geometry();
        cmdSettingsOptionsValue->move(box.right() + 1 + 2, box.top());  // 25 twips
    }
}

void KX_GEN_EventsScheduleTemplateAdd::ApplyCrossRow(SettingsRows& rows, const QString& key,
                                                     const QString&) {
    // The colour row takes the swatch's colour, not the (empty) box's text.
    if (key != QLatin1String("I2")) return;
    const int32_t value = evs::ValueFromColor(swatch_);
    // The code is the decimal value, for example 33023 for red 255, green 128, blue 0.
    rows.Set(key, RgbColorText(value), QString::number(value));
}

bool KX_GEN_EventsScheduleTemplateAdd::PickValue(SettingsRows&, const QString& key,
                                                 QString& value) {
    if (key != QLatin1String("I2")) return false;
    const std::optional<QColor> chosen =
        evs::ShowColorDialog(this, QStringLiteral("Select Color"), swatch_);
    // Cancelled: nothing changes and the colour row stays selected.
    if (!chosen) return false;
    // A chosen colour whose value is 0, pure black, leaves the swatch as it was.
    if (evs::ValueFromColor(*chosen) != 0) swatch_ = *chosen;
    // The value is left empty; the colour row's text comes from the swatch in ApplyCrossRow.
    value.clear();
    return true;
}

bool KX_GEN_EventsScheduleTemplateAdd::SaveRecordFromList() {
    const int n = RecordNo();
    if (!schedule_ || n < 1 || gDailyTemplates.size() < std::size_t(n)) return false;
    // Only the template's first record is changed; the other events keep their own template
    // fields.
    DailyTemplateEvent first = gDailyTemplates[std::size_t(n - 1)];
    first.TemplateDescription.Set(Rows().Value(QStringLiteral("I3")).trimmed());
    // The colour comes from the row's code, not from its "r, g, b" text.
    first.TemplateColor = int32_t(Rows().Code(QStringLiteral("I2")).toLongLong());
    if (!StoreRecord(this, n, first)) return false;
    schedule_->RefreshTemplateRow(first);
    // The template number is read back from the ghosted I1 row.
    schedule_->UpdateTemplateAssignmentColor(
        int(LenientNumber(Rows().Value(QStringLiteral("I1")))));
    schedule_->mScheduleChanged = true;
    return true;
}
