#pragma once

// The main window's pop-up menus as data: every item with its caption, what
// it sets (selected model, accepted devices) and what it opens. The main
// window builds its menus from this table and runs an item by looking it up;
// nothing here needs widgets.

#include <QString>
#include <optional>
#include <vector>

enum class MenuId {
    Settings,
    DetectedDevices,
    Systems,
    LegacySystems,
    WirelessDevices,
    WirelessLegacyDevices,
    Help,
    KR8285,
    KR6155,
    KR6255,
    KR6285,
    KR6235,
    Popup
};

enum class MenuAction {
    None,            // separators and hidden items without an action
    Submenu,         // opens the submenu named in the item
    OpenWindow,      // a task window, by window name
    AutoDetect,      // asks, then scans the COM ports
    Login,           // the administrator login window
    Logout,          // leaves the administrator state
    Hide,            // hides the main window (it stays in the tray)
    Exit,            // ends the program in order
    HelpPdf,         // the PDF help file
    HelpTopics,      // the help file's topics
    HelpDownload,    // the hidden download-link item
    SetDateTimeNow,  // sets the connected device's clock now
    TrayShow,        // tray menu: show the main window
    TrayHide         // tray menu: hide the main window
};

// One row of an accepted-device list: model text and minimum firmware.
struct AcceptedRow {
    QString model;
    double minimum = 0;
    bool operator==(const AcceptedRow&) const = default;
};

// The window an item opens instead of its own for the device identified
// last when that device is one of `below` with firmware under its version
// (a device the item's own window refuses), with the accepted-device list it
// sets then.
struct AlternativeWindow {
    std::vector<AcceptedRow> below;
    QString window;
    std::vector<AcceptedRow> accepted;
};

struct MenuItemRow {
    MenuId menu = MenuId::Settings;
    int index = 0;
    QString caption;  // byte-exact; "-" is a separator
    bool visible = true;
    MenuAction action = MenuAction::None;
    // The model the item selects; none leaves gSelectedModel unchanged.
    std::optional<QString> selectedModel;
    // True when the item replaces the accepted-device list with `accepted`.
    bool setsAccepted = false;
    std::vector<AcceptedRow> accepted;
    QString window;                     // window opened (OpenWindow)
    bool appendModel = false;           // " - " + model appended to the window's caption
    bool setsLoadingForm = false;       // the window's mLoadingForm is the main window
    bool pumpAfter = false;             // pending events run after the window is shown
    MenuId submenu = MenuId::Settings;  // for Submenu
    // Shown only while the last identification with capacities found this
    // model (empty: shown as `visible` says).
    QString shownWhileDetected;
    // Opened instead of `window` for the older devices it names.
    std::optional<AlternativeWindow> alternative;

    bool IsSeparator() const { return caption == QLatin1String("-"); }
};

// Every item of every menu, menu by menu, in item order.
const std::vector<MenuItemRow>& MenuItems();

// One item; null when the menu has no such index.
const MenuItemRow* FindMenuItem(MenuId menu, int index);

// The item as it opens for a device of `model` and `version`: its own, or
// with its alternative window and accepted devices when they apply.
MenuItemRow RoutedMenuItem(const MenuItemRow& item, const QString& model, double version);

// The objectName of a menu ("mnuSettings") and of its items' array
// ("mnuSettingsOptions"); an item's objectName is the array name, "_" and
// its index ("mnuSettingsOptions_3").
QString MenuObjectName(MenuId menu);
QString MenuItemsName(MenuId menu);
QString MenuItemObjectName(MenuId menu, int index);

// The model menus behind the hidden toolbar buttons: their model and
// minimum firmware version (set by the button and by every item).
struct ModelMenu {
    MenuId menu;
    AcceptedRow model;
};
const std::vector<ModelMenu>& ModelMenus();

// The item that the automatic window runs for a connected model; none for
// a model without a window ("N/A" included).
struct MenuItemRef {
    MenuId menu;
    int index;
};
std::optional<MenuItemRef> AutomaticWindowItem(const QString& detectedModel);
