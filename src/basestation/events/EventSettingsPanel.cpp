/*
 * Builds the quick-mode event settings list and its value editor inside the system window's frame,
 * then fills them from events picked in the window's event list. An event is found by reading the
 * ID column of the current event-list row and asking the caller's EventLookup for table element ID
 * - 1. LoadEvent then rebuilds rows_, sizes the columns, shows the editor and recolours the rows.
 * The editor holds pointers to the panel's rows_ and rules_. eventFilter restacks the settings
 * list when it takes the focus, and, once WatchEventList has run, reloads the event on a mouse
 * release or an arrow-key release.
 */
#include "basestation/events/EventSettingsPanel.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "basestation/events/EventCommandText.h"
#include "basestation/events/EventTypes.h"
#include "core/ListServices.h"
#include "core/TextRoutines.h"
#include "core/WindowHelpers.h"
#include "platform/PumpEvents.h"
#include "platform/Twips.h"

namespace {
// ReloadAfterDelete leaves the panel as it is when the selected row's event has this EventID.
constexpr int kReservedEvent = 897;
// Type 13 is EmailTextMessage in EventTypes; its text shown in txtMessage is cut to
// events::kEmailTextWidth characters.
constexpr int kEmailType = 13;
}  // namespace

EventSettingsPanel::EventSettingsPanel(QWidget* frame, std::function<int()> mMode,
                                       const EventPanelGeometry& geometry)
    : QObject(frame), rules_(false, std::move(mMode)) {
    lvwSettingsOptions = new QTreeWidget(frame);
    lvwSettingsOptions->setObjectName(QStringLiteral("lvwSettingsOptions"));
    lvwSettingsOptions->setAccessibleName(QStringLiteral("Selected Event Settings"));
    lvwSettingsOptions->setRootIsDecorated(false);
    lvwSettingsOptions->setUniformRowHeights(true);
    lvwSettingsOptions->setAllColumnsShowFocus(true);
    platform::PlaceTwips(lvwSettingsOptions, geometry.listLeft, geometry.listTop,
                         geometry.listWidth, geometry.listHeight);
    // With the default geometry (120, 240, 4800 x 3000), the editor sits at top 3300 and left 1250
    // and the label at top 3345. Apply goes at left 3420 (120 + 4800 - 1500), flush with the
    // list's right edge, and at top 3690.
    ValueEditorGeometry g;
    g.labelLeft = geometry.listLeft + 30;
    g.editorTop = geometry.listTop + geometry.listHeight + 60;
    g.labelTop = g.editorTop + 45;
    g.editorLeft = geometry.listLeft + 1130;
    g.applyWidth = 1500;
    g.applyLeft = geometry.listLeft + geometry.listWidth - g.applyWidth;
    // The widest list ("Pre-Programmed Alert", 3100 twips) and "Apply &&
    // Next" do not fit one row of the panel: the button goes under it.
    g.applyTop = g.editorTop + 390;
    // The editor keeps pointers to rows_ and rules_, so both must live as long as the editor is
    // used; false selects the quick-mode policy.
    editor = new SettingsValueEditor(frame, lvwSettingsOptions, &rows_, &rules_,
                                     EventListPolicy(false), g);
    AddEventSettingsColumns(lvwSettingsOptions);
    // This filter is only for the focus restacking in eventFilter; the event-list filters come
    // from WatchEventList.
    lvwSettingsOptions->installEventFilter(this);
    // The common rows must exist before RefreshList draws the list; their values stay empty until
    // LoadEvent fills them.
    SetupEventSettingsList(rows_, false, rules_.Mode());
    editor->RefreshList();
}

// The rows are rebuilt and a row is selected first, so that the editor and the state update act on
// the new selection; RefreshList runs last to draw the final colours and ghosting.
void EventSettingsPanel::LoadEvent(const EventRecord& event) {
    LoadEventSettings(rows_, event, false, rules_.Mode());
    ResizeListColumns(lvwSettingsOptions, kEventListWeights, false);
    ShowEventSettingEditor(*editor, true);
    UpdateEventSettingStates(rows_, rows_.SelectedKey());
    editor->RefreshList();
}

std::optional<EventRecord> EventSettingsPanel::SelectedEvent(QTreeWidget* lvwMembers, int idColumn,
                                                             const EventLookup& lookup) const {
    // A row counts only when it is both current and selected; a current row that is not selected
    // gives nothing.
    QTreeWidgetItem* item = lvwMembers ? lvwMembers->currentItem() : nullptr;
    if (!item || !item->isSelected() || !lookup) return std::nullopt;
    // IDs are 1-based: ID "5" gives index 4. ID "0" gives -1 and is rejected, as is anything above
    // 100000, so the int cast below cannot overflow.
    const qint64 index = LenientNumber(item->text(idColumn)) - 1;
    if (index < 0 || index > 100000) return std::nullopt;
    return lookup(static_cast<int>(index));
}

void EventSettingsPanel::SetUpPanel(QTreeWidget* lvwMembers, int idColumn,
                                    const EventLookup& lookup, EventRecord& firstEntry) {
    // With no event rows, the caller's firstEntry is itself changed to type 2 before it is loaded.
    if (!lvwMembers || lvwMembers->topLevelItemCount() == 0) {
        firstEntry.EventType = 2;
        LoadEvent(firstEntry);
        return;
    }
    // Selecting the first row by hand lets SelectedEvent's current-and-selected test pass; if the
    // lookup then fails, the panel keeps its earlier rows.
    lvwMembers->clearSelection();
    QTreeWidgetItem* first = lvwMembers->topLevelItem(0);
    lvwMembers->setCurrentItem(first);
    first->setSelected(true);
    if (std::optional<EventRecord> event = SelectedEvent(lvwMembers, idColumn, lookup))
        LoadEvent(*event);
}

QString EventSettingsPanel::EventMessageText(const EventRecord& event) {
    if (event.EventType == kEmailType)
        return event.Message.Text().left(events::kEmailTextWidth).trimmed();
    return event.Message.Trimmed();
}

bool EventSettingsPanel::LoadSelectedEvent(QTreeWidget* lvwMembers, int idColumn,
                                           const EventLookup& lookup, QLineEdit* txtMessage) {
    const std::optional<EventRecord> event = SelectedEvent(lvwMembers, idColumn, lookup);
    if (!event) return false;
    LoadEvent(*event);
    if (txtMessage) txtMessage->setText(EventMessageText(*event));
    // Apply becomes usable only after an event has loaded; PumpPendingEvents then lets queued
    // events run before the caller continues.
    editor->cmdApplySettingsOptions->setEnabled(true);
    platform::PumpPendingEvents();
    return true;
}

void EventSettingsPanel::ReloadAfterDelete(QTreeWidget* lvwMembers, int idColumn,
                                           const EventLookup& lookup) {
    if (!lvwMembers || lvwMembers->topLevelItemCount() == 0) return;
    const std::optional<EventRecord> event = SelectedEvent(lvwMembers, idColumn, lookup);
    // Nothing is reloaded, and the focus does not move, when the list is empty, the lookup fails
    // or the event is the reserved one.
    if (!event || event->EventID == kReservedEvent) return;
    LoadEvent(*event);
    SetFocusSafe(lvwSettingsOptions);
}

QString EventSettingsPanel::CopyCommand(QLineEdit* txtMessage) {
    editor->TakePendingValue();  // the command of the settings as shown
    const QString text = BuildEventCommandText(rows_, txtMessage ? txtMessage->text() : QString());
    // The clipboard is cleared before the text is set; the text is returned even when no clipboard
    // is available.
    if (QClipboard* clipboard = QGuiApplication::clipboard()) {
        clipboard->clear();
        clipboard->setText(text);
    }
    SetFocusSafe(txtMessage);
    return text;
}

void EventSettingsPanel::WatchEventList(QTreeWidget* lvwMembers,
                                        std::function<void()> loadSelected) {
    // lvwMembers must not be null. Clicks arrive at the viewport and keys at the list itself,
    // hence two filters. A second call leaves the earlier filters installed, but only the newest
    // list is matched.
    watched_ = lvwMembers;
    watchedViewport_ = lvwMembers->viewport();
    loadSelected_ = std::move(loadSelected);
    lvwMembers->installEventFilter(this);
    watchedViewport_->installEventFilter(this);
}

// Every path returns false, so no event is consumed and both lists behave as usual.
bool EventSettingsPanel::eventFilter(QObject* watched, QEvent* event) {
    // The list is drawn above the editor controls once it has the focus.
    if (watched == lvwSettingsOptions && event->type() == QEvent::FocusIn) {
        lvwSettingsOptions->lower();
        lvwSettingsOptions->raise();
        return false;
    }
    if (!watched_ || !loadSelected_) return false;
    if (watched == watchedViewport_ && event->type() == QEvent::MouseButtonRelease) {
        loadSelected_();
    } else if (watched == watched_ && event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Auto-repeat releases are skipped, so holding an arrow loads once, when the key is
        // finally let go.
        if (!key->isAutoRepeat() && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down))
            loadSelected_();
    }
    return false;
}
