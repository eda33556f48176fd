/*
 * Turns every pop-up menu item into a row, built once on the first call to MenuItems() by small
 * helpers that each fill one group of fields. Fixed tables add each menu's object names, the model
 * menus and the item the automatic window runs per model. Lookups are linear scans: FindMenuItem
 * by menu and index, NamesOf by menu, AutomaticWindowItem by model text. RoutedMenuItem swaps in
 * an item's alternative window for older firmware, and AddModelMenu reads its accepted row from
 * ModelMenus() so that row is kept in one place.
 */
#include "shell/MenuTable.h"

#include <cmath>

namespace {

using A = MenuAction;

// Every builder starts here. Captions are read as Latin-1, and all other fields keep the defaults
// declared in MenuItemRow.
MenuItemRow Base(MenuId menu, int index, const char* caption) {
    MenuItemRow s;
    s.menu = menu;
    s.index = index;
    s.caption = QString::fromLatin1(caption);
    return s;
}

// The caption "-" is what IsSeparator() tests; passing visible as false gives a hidden separator.
MenuItemRow Separator(MenuId menu, int index, bool visible = true) {
    MenuItemRow s = Base(menu, index, "-");
    s.visible = visible;
    return s;
}

MenuItemRow Plain(MenuId menu, int index, const char* caption, MenuAction action,
                  bool visible = true) {
    MenuItemRow s = Base(menu, index, caption);
    s.action = action;
    s.visible = visible;
    return s;
}

// A Submenu row sets only its action and the submenu id; it carries no window and no accepted
// list.
MenuItemRow Submenu(MenuId menu, int index, const char* caption, MenuId submenu) {
    MenuItemRow s = Base(menu, index, caption);
    s.action = A::Submenu;
    s.submenu = submenu;
    return s;
}

// An item that opens a window. `model` null leaves gSelectedModel unchanged.
MenuItemRow Window(MenuId menu, int index, const char* caption, const char* model,
                   std::vector<AcceptedRow> accepted, const char* window) {
    // setsAccepted is set true even when the list is empty, so an item built with {} would clear
    // the accepted list. The Configuration and About items avoid that by resetting setsAccepted
    // afterwards.
    MenuItemRow s = Base(menu, index, caption);
    s.action = A::OpenWindow;
    if (model) s.selectedModel = QString::fromLatin1(model);
    s.setsAccepted = true;
    s.accepted = std::move(accepted);
    s.window = QString::fromLatin1(window);
    return s;
}

// A Systems item: one accepted row of its own model, events pumped after.
MenuItemRow SystemItem(MenuId menu, int index, const char* caption, const char* model,
                       double minimum, const char* window, bool appendModel, bool pump) {
    // The accepted list is the single row {model, minimum}, for example {"KR6155", 1.05}.
    MenuItemRow s = Window(menu, index, caption, model, {{model, minimum}}, window);
    s.appendModel = appendModel;
    s.pumpAfter = pump;
    return s;
}

MenuItemRow Hidden(MenuItemRow s) {
    s.visible = false;
    return s;
}

MenuItemRow WithLoadingForm(MenuItemRow s) {
    s.setsLoadingForm = true;
    return s;
}

// A Devices item with its model as the only accepted row.
MenuItemRow DeviceItem(int index, const char* caption, const char* model, double minimum,
                       const char* window) {
    return Window(MenuId::WirelessDevices, index, caption, model, {{model, minimum}}, window);
}

// The model and minimum firmware of a model menu, kept once in ModelMenus().
const AcceptedRow& ModelRowOf(MenuId menu) {
    // Linear scan of ModelMenus(). A menu not listed there gets a static default row (empty model,
    // minimum 0), returned by reference so it outlives the call.
    for (const ModelMenu& m : ModelMenus())
        if (m.menu == menu) return m.model;
    static const AcceptedRow kNone{};
    return kNone;
}

// The items of a base-station model menu (mnuKR6155Options and the like).
void AddModelMenu(std::vector<MenuItemRow>& items, MenuId menu, const char* caption0,
                  const char* caption1) {
    const AcceptedRow& model = ModelRowOf(menu);
    // The Latin-1 bytes live in name until the function ends, which keeps every name.constData()
    // pointer valid while Window copies it with fromLatin1.
    const QByteArray name = model.model.toLatin1();
    const std::vector<AcceptedRow> row{model};
    // Each model menu gets the same six rows, indices 0 to 5, all accepting only that model's row;
    // items 3 and 4 also set the loading form.
    items.push_back(Window(menu, 0, caption0, name.constData(), row, "KX_PPM_MainSystem"));
    items.push_back(Window(menu, 1, caption1, name.constData(), row, "KX_PPM_MainMessages"));
    items.push_back(Separator(menu, 2));
    items.push_back(WithLoadingForm(Window(menu, 3, "&Weekly Tone && Bell Schedule",
                                           name.constData(), row, "KX_GEN_ToneSchedule")));
    items.push_back(WithLoadingForm(Window(menu, 4, "&Calendar Tone && Bell Schedule",
                                           name.constData(), row, "KX_GEN_ToneScheduleCalendar")));
    items.push_back(Window(menu, 5, "Manual Tone && Bell &Activation", name.constData(), row,
                           "KX_GEN_ToneManualActivation"));
}

// Indices are written by hand and are matched by position elsewhere: kAutomaticRows names items
// such as Systems 6 and WirelessDevices 16. Renumbering an item here needs the same change there.
std::vector<MenuItemRow> BuildItems() {
    std::vector<MenuItemRow> items;
    using M = MenuId;

    // Settings.
    items.push_back(
        Window(M::Settings, 0, "Configuration && Settings", nullptr, {}, "KX_GEN_Configure"));
    // Configuration opens without touching the accepted list; Window set setsAccepted, and this
    // clears it again.
    items.back().setsAccepted = false;
    items.push_back(Separator(M::Settings, 1));
    items.push_back(Submenu(M::Settings, 2, "Detected Devices", M::DetectedDevices));
    items.push_back(Window(M::Settings, 3, "Serial Data Terminal", nullptr,
                           {{"KR858-xx", 0},
                            {"MZKD-xx", 0},
                            {"DMX/JG-RUF-537", 0},
                            {"Dure Rozid", 0},
                            {"NYB-8", 0},
                            {"LQT6655", 0}},
                           "KX_GEN_SerialDataTerminal"));
    items.push_back(Separator(M::Settings, 4));
    items.push_back(Plain(M::Settings, 5, "Admin Log&in", A::Login));
    items.push_back(Plain(M::Settings, 6, "Admin Log&out", A::Logout));
    items.push_back(Separator(M::Settings, 7));
    items.push_back(Plain(M::Settings, 8, "&Hide", A::Hide));
    items.push_back(Separator(M::Settings, 9));
    items.push_back(Plain(M::Settings, 10, "E&xit          ", A::Exit));

    // Detected Devices: item 0 only; the devices are added at run time.
    items.push_back(Plain(M::DetectedDevices, 0, "Auto Detect Connected Devices", A::AutoDetect));

    // Systems ("Base Stations && Consoles ").
    items.push_back(SystemItem(M::Systems, 0, "KR6235 Base Station", "KR6235", 1.00,
                               "KX_PPM_MainSystem", true, true));
    items.push_back(SystemItem(M::Systems, 1, "KR6285 Base Station", "KR6285", 1.00,
                               "KX_PPM_MainSystem", true, true));
    items.push_back(SystemItem(M::Systems, 2, "KR6155 Base Station", "KR6155", 1.05,
                               "KX_PPM_MainSystem", true, true));
    // Both the separator and the LQT6655 item start hidden and share the same shownWhileDetected
    // model, so they appear and disappear together.
    items.push_back(Separator(M::Systems, 3, false));
    items.back().shownWhileDetected = QStringLiteral("LQT6655");
    items.push_back(Hidden(SystemItem(M::Systems, 4, "LQT6655 Wireless Gateway", "LQT6655", 1.00,
                                      "KX_GEN_LQT6655", false, true)));
    items.back().shownWhileDetected = QStringLiteral("LQT6655");
    items.push_back(Separator(M::Systems, 5));
    items.push_back(SystemItem(M::Systems, 6, "KR8285 Alarm Input Module ", "KR8285", 1.00,
                               "KX_PPM_MainMessages", false, true));
    items.push_back(Separator(M::Systems, 7));
    items.push_back(Submenu(M::Systems, 8, "Legacy Systems", M::LegacySystems));
    // pump is false here, unlike the Systems items, so no pending events are run after the KR6255
    // window is shown.
    items.push_back(SystemItem(M::LegacySystems, 0, "KR6255 Base Station", "KR6255", 3.20,
                               "KX_PPM_MainSystem", true, false));

    // Devices.
    items.push_back(Window(M::WirelessDevices, 0, "LQT33xx PA Controller", "LQT3355",
                           {{"LQT3355", 3.18}, {"LQT3385", 4.00}}, "KX_GEN_LQT33xxProgrammer"));
    // For an LQT3355 under 3.18 or an LQT3385 under 4.00, the item opens KX_GEN_SpeakerProgrammer
    // instead and accepts either model from 1.00; RoutedMenuItem applies this.
    items.back().alternative = AlternativeWindow{{{"LQT3355", 3.18}, {"LQT3385", 4.00}},
                                                 QStringLiteral("KX_GEN_SpeakerProgrammer"),
                                                 {{"LQT3355", 1.00}, {"LQT3385", 1.00}}};
    items.push_back(
        DeviceItem(1, "LQT30xx PA Speaker", "LQT30xx", 1.00, "KX_GEN_LQT30xxProgrammer"));
    items.push_back(Separator(M::WirelessDevices, 2));
    items.push_back(
        DeviceItem(3, "LQT36xx Intercom Station", "LQT36xx", 1.03, "KX_GEN_LQT36xxProgrammer"));
    items.push_back(Separator(M::WirelessDevices, 4));
    items.push_back(
        DeviceItem(5, "LQT3485 Corridor Light", "LQT3485", 1.02, "KX_GEN_LQT3485Programmer"));
    items.push_back(
        DeviceItem(6, "LQT3435 Beacon Light", "LQT3435", 1.00, "KX_GEN_LQT3435Programmer"));
    items.push_back(
        DeviceItem(7, "LQT3433 Wired Beacon Light", "LQT3433", 1.00, "KX_GEN_LQT3433Programmer"));
    items.push_back(Separator(M::WirelessDevices, 8));
    items.push_back(
        DeviceItem(9, "LQT80xx Message Board", "LQT805x", 1.00, "KX_GEN_LQT80xxProgrammer"));
    items.push_back(Separator(M::WirelessDevices, 10));
    items.push_back(DeviceItem(11, "HB-8xx Buttons && Wall Stations", "HB-8XX", 1.00,
                               "KX_GEN_HB8xxProgrammer"));
    items.push_back(Separator(M::WirelessDevices, 12));
    // Hidden rows without an action still take their index, so the items after them keep their
    // numbers.
    items.push_back(Plain(M::WirelessDevices, 13, "JG-RUF-537 Tone Generator", A::None, false));
    items.push_back(
        Plain(M::WirelessDevices, 14, "&Calendar Tone && Bell Schedule", A::None, false));
    items.push_back(Separator(M::WirelessDevices, 15, false));
    // The item selects JG6xxx but accepts three models, each with its own minimum.
    items.push_back(Window(M::WirelessDevices, 16, "Synchronized Clock", "JG6xxx",
                           {{"JG6xxx", 2.15}, {"JG-ZOB-xxxx", 2.15}, {"NUM_PNL", 1.00}},
                           "KX_GEN_ClockProgrammer"));
    items.push_back(Separator(M::WirelessDevices, 17));
    items.push_back(
        DeviceItem(18, "DMX-588 Data Receiver", "DMX-588", 1.00, "KX_GEN_DMX588Programmer"));
    items.push_back(Separator(M::WirelessDevices, 19));
    items.push_back(Submenu(M::WirelessDevices, 20, "Legacy Devices", M::WirelessLegacyDevices));
    items.push_back(Separator(M::WirelessDevices, 21));
    items.push_back(Plain(M::WirelessDevices, 22, "Paddle Programmer", A::None, false));
    items.push_back(Window(M::WirelessDevices, 23, "Transmitters && Repeaters Programmer", nullptr,
                           {{"KR858-xx", 2.44}, {"MZKD-xx", 4.09}}, "KX_GEN_KR85xProgrammer"));
    items.push_back(Window(M::WirelessLegacyDevices, 0, "HNZ-58 && HNZ-59", nullptr,
                           {{"HNZ-58", 2.00}, {"HNZ-59", 2.10}}, "KX_GEN_PendantProgrammer"));
    items.push_back(WithLoadingForm(Window(M::WirelessLegacyDevices, 1, "JG-RUF-537", nullptr,
                                           {{"DMX/JG-RUF-537", 2.10}}, "KX_GEN_ToneSchedule")));

    // Help.
    items.push_back(Plain(M::Help, 0, "&Help Topics (PDF)", A::HelpPdf));
    items.push_back(Plain(M::Help, 1, "Help &Topics (Windows 7/8)", A::HelpTopics));
    items.push_back(Separator(M::Help, 2));
    items.push_back(Window(M::Help, 3, "&About", nullptr, {}, "KX_SYS_About"));
    items.back().setsAccepted = false;
    items.push_back(Separator(M::Help, 4, false));
    items.push_back(Plain(M::Help, 5, "Help &Compatibility Support Download Link (Windows 7/8)",
                          A::HelpDownload, false));

    // Model menus behind the hidden toolbar buttons.
    const AcceptedRow& kr8285 = ModelRowOf(M::KR8285);
    // The KR8285 rows take their accepted row from ModelMenus(), like the rows AddModelMenu
    // builds.
    items.push_back(Window(M::KR8285, 0, "Pre-Programmed &Messages", "KR8285", {kr8285},
                           "KX_PPM_MainMessages"));
    items.push_back(Plain(M::KR8285, 1, "&System Devices && Messaging", A::None, false));
    items.push_back(Separator(M::KR8285, 2));
    // Set Date && Time Now is a plain action, yet it still selects KR8285 and replaces the
    // accepted list, fields that Plain leaves unset.
    MenuItemRow clock = Plain(M::KR8285, 3, "Set Date && Time &Now", A::SetDateTimeNow);
    clock.selectedModel = QStringLiteral("KR8285");
    clock.setsAccepted = true;
    clock.accepted = {kr8285};
    items.push_back(clock);
    AddModelMenu(items, M::KR6155, "&System Devices && Messaging",
                 "Pre-Programmed &Messages && Activation");
    AddModelMenu(items, M::KR6255, "&System Devices && Messaging",
                 "Pre-Programmed &Messages && Activation");
    AddModelMenu(items, M::KR6285, "&System Devices && Messaging",
                 "Pre-Programmed &Messages && Activation");
    AddModelMenu(items, M::KR6235, "&System Events && Activation", "Pre-Programmed Activation");

    // Tray menu.
    items.push_back(Plain(M::Popup, 0, "Show     ", A::TrayShow));
    items.push_back(Plain(M::Popup, 1, "Hide     ", A::TrayHide));
    items.push_back(Separator(M::Popup, 2));
    items.push_back(Plain(M::Popup, 3, "Exit     ", A::Exit));
    return items;
}

// For each menu, its objectName and its items' array name, read by MenuObjectName, MenuItemsName
// and MenuItemObjectName.
struct MenuNames {
    MenuId menu;
    const char* name;
    const char* items;
};

constexpr MenuNames kMenuNames[] = {
    {MenuId::Settings, "mnuSettings", "mnuSettingsOptions"},
    {MenuId::DetectedDevices, "mnuDetectedDevices", "mnuDetectedDevicesOptions"},
    {MenuId::Systems, "mnuSystems", "mnuSystemsOptions"},
    {MenuId::LegacySystems, "mnuLegacySystems", "mnuLegacySystemsOptions"},
    {MenuId::WirelessDevices, "mnuWirelessDevices", "mnuWirelessDevicesOptions"},
    {MenuId::WirelessLegacyDevices, "mnuWirelessLegacyDevices", "mnuWirelessLegacyDevicesOptions"},
    {MenuId::Help, "mnuHelp", "mnuHelpOptions"},
    {MenuId::KR8285, "mnuKR8285", "mnuKR8285Options"},
    {MenuId::KR6155, "mnuKR6155", "mnuKR6155Options"},
    {MenuId::KR6255, "mnuKR6255", "mnuKR6255Options"},
    {MenuId::KR6285, "mnuKR6285", "mnuKR6285Options"},
    {MenuId::KR6235, "mnuKR6235", "mnuKR6235Options"},
    {MenuId::Popup, "mnuPopup", "mnuPopupOptions"},
};

const MenuNames& NamesOf(MenuId menu) {
    for (const MenuNames& n : kMenuNames)
        if (n.menu == menu) return n;
    // A menu missing from kMenuNames falls back to the Settings names.
    return kMenuNames[0];
}

// Connected model -> the item the automatic window runs, first match wins.
struct AutomaticRow {
    const char* model;
    MenuId menu;
    int index;
};

// Each model text appears once, so the first match is the only one. LQT6655, MZKD-xx, KR858-xx,
// Dure Rozid and NYB-8 all open the Serial Data Terminal (Settings 3), not a model window.
constexpr AutomaticRow kAutomaticRows[] = {
    {"KR8285", MenuId::Systems, 6},
    {"KR6155", MenuId::Systems, 2},
    {"KR6255", MenuId::LegacySystems, 0},
    {"KR6285", MenuId::Systems, 1},
    {"KR6235", MenuId::Systems, 0},
    {"LQT6655", MenuId::Settings, 3},
    {"LQT3385", MenuId::WirelessDevices, 0},
    {"LQT3355", MenuId::WirelessDevices, 0},
    {"LQT30xx", MenuId::WirelessDevices, 1},
    {"LQT36xx", MenuId::WirelessDevices, 3},
    {"LQT3485", MenuId::WirelessDevices, 5},
    {"LQT3435", MenuId::WirelessDevices, 6},
    {"LQT3433", MenuId::WirelessDevices, 7},
    {"LQT805x", MenuId::WirelessDevices, 9},
    {"HB-8XX", MenuId::WirelessDevices, 11},
    {"DMX/JG-RUF-537", MenuId::WirelessLegacyDevices, 1},
    {"JG-ZOB-xxxx", MenuId::WirelessDevices, 16},
    {"JG6xxx", MenuId::WirelessDevices, 16},
    {"NUM_PNL", MenuId::WirelessDevices, 16},
    {"DMX-588", MenuId::WirelessDevices, 18},
    {"HNZ-59", MenuId::WirelessLegacyDevices, 0},
    {"HNZ-58", MenuId::WirelessLegacyDevices, 0},
    {"MZKD-xx", MenuId::Settings, 3},
    {"KR858-xx", MenuId::Settings, 3},
    {"Dure Rozid", MenuId::Settings, 3},
    {"NYB-8", MenuId::Settings, 3},
};

}  // namespace

const std::vector<MenuItemRow>& MenuItems() {
    // A function-local static, built by BuildItems on the first call. Every later call returns the
    // same vector, so the pointers FindMenuItem returns stay valid.
    static const std::vector<MenuItemRow> items = BuildItems();
    return items;
}

// Returns the first row whose menu and index both match, scanning all items in table order.
const MenuItemRow* FindMenuItem(MenuId menu, int index) {
    for (const MenuItemRow& item : MenuItems())
        if (item.menu == menu && item.index == index) return &item;
    return nullptr;
}

// An item without an alternative is returned as it is. For example, an LQT3355 at 3.17 gives 3170,
// below 3180, and is routed; at 3.18 it gives 3180, not below, and keeps its own window. Model
// text must match exactly.
MenuItemRow RoutedMenuItem(const MenuItemRow& item, const QString& model, double version) {
    if (!item.alternative) return item;
    // Versions compared in thousandths, so that 3.18 read from a device is
    // not below a 3.18 written here.
    const long long thousandths = std::llround(version * 1000.0);
    for (const AcceptedRow& row : item.alternative->below) {
        // A row is skipped when its model differs or when the version reaches its minimum; the
        // first row left decides the routing.
        if (row.model != model || thousandths >= std::llround(row.minimum * 1000.0)) continue;
        MenuItemRow routed = item;
        routed.window = item.alternative->window;
        routed.accepted = item.alternative->accepted;
        return routed;
    }
    // No row applied, so the item's own window and accepted list stand.
    return item;
}

QString MenuObjectName(MenuId menu) { return QString::fromLatin1(NamesOf(menu).name); }

QString MenuItemsName(MenuId menu) { return QString::fromLatin1(NamesOf(menu).items); }

// For example, MenuId::Settings with index 3 gives "mnuSettingsOptions_3".
QString MenuItemObjectName(MenuId menu, int index) {
    return MenuItemsName(menu) + QLatin1Char('_') + QString::number(index);
}

const std::vector<ModelMenu>& ModelMenus() {
    // These minimums equal those of the matching Systems and Legacy Systems items, for example
    // KR6155 at 1.05 and KR6255 at 3.20.
    static const std::vector<ModelMenu> menus = {
        {MenuId::KR8285, {"KR8285", 1.00}}, {MenuId::KR6155, {"KR6155", 1.05}},
        {MenuId::KR6255, {"KR6255", 3.20}}, {MenuId::KR6285, {"KR6285", 1.00}},
        {MenuId::KR6235, {"KR6235", 1.00}},
    };
    return menus;
}

// An exact, case-sensitive comparison with each row's model text; a model not in kAutomaticRows
// gives nullopt.
std::optional<MenuItemRef> AutomaticWindowItem(const QString& detectedModel) {
    for (const AutomaticRow& row : kAutomaticRows)
        if (detectedModel == QLatin1String(row.model)) return MenuItemRef{row.menu, row.index};
    return std::nullopt;
}
