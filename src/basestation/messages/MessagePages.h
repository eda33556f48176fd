#pragma once

// The pages of the pre-programmed messages window and what each model shows
// of them, as data: the window reads these tables and nothing else decides
// which page, caption, button or column a model gets.

#include <QString>
#include <QStringList>
#include <vector>

#include "basestation/messages/MessagesWindowAccess.h"

struct MessagePageSpec {
    int page;               // MessageKind
    const char* caption;    // tab caption with its access key
    const char* extension;  // record file extension
    const char* editor;     // window that Edit opens for a row
    int helpContext;
    bool* supported;  // supported-kind flag of the last connection; null: never
};

// The six pages in page order.
const std::vector<MessagePageSpec>& MessagePageSpecs();
const MessagePageSpec& MessagePageSpecOf(int page);

struct MessageModelSpec {
    const char* model;
    unsigned pages;  // bit n set: page n is shown
    const char* caption;
    bool hideCustomAlerts;  // tool-bar "cmdCustomAlerts" hidden, Custom Alerts disabled
    bool hideManualTone;    // tool-bar "cmdManualTone" and the separator before Help hidden
    bool eventLabels;       // copy-range label and increment box name event triggers
    bool setDateTime;       // "Set Date && Time &Now" shown on page 0
};

// The row of a model; an unknown model gets the KR6285's row.
const MessageModelSpec& MessageModelSpecOf(const QString& model);
bool PageShown(const MessageModelSpec& spec, int page);
// The first page a model shows (the window opens on it).
int FirstShownPage(const MessageModelSpec& spec);

// A page's columns: captions and relative width weights (0: no width, the
// column still holds its text).
struct ListColumnSet {
    QStringList captions;
    std::vector<double> weights;
    bool Empty() const { return weights.empty(); }
};

// The columns of a page for a model; page 5 by the details flag. Empty when
// the page has no columns for that model.
ListColumnSet MessageColumns(int page, const QString& model, bool details);

// Captions of the copy-range controls.
inline constexpr const char* kCopyMessageLabel =
    "Copy Selected Message to Messages           through           ";
inline constexpr const char* kCopyAlarmLabel =
    "Copy Selected Message to Messages           through              ";
inline constexpr const char* kCopyEventLabel =
    "Copy Selected Line to Event Triggers           through           ";
inline constexpr const char* kIncrementDeviceId = "&Increment Device ID";
inline constexpr const char* kIncrementEventId = "&Increment Event ID";
