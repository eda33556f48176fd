#pragma once

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include "basestation/events/EventSettingsList.h"

// An event record of a type with its Settings and Message as given.
inline EventRecord MakeEvent(int type, const QString& settings, const QString& message = {},
                             int id = 1) {
    EventRecord e;
    e.EventID = static_cast<int16_t>(id);
    e.EventType = static_cast<int16_t>(type);
    e.Code = 123;
    e.Description.Set(QStringLiteral("Event"));
    e.EventMode.Set(QStringLiteral("2"));
    e.Settings.Set(settings);
    e.Message.Set(message);
    e.InUse = true;
    return e;
}

// The values (or codes) of the type rows, in list order.
inline QStringList TypeValues(const SettingsRows& rows, bool codes = false) {
    QStringList out;
    for (int i = 0; i < rows.Count(); ++i)
        if (rows.At(i).key.startsWith(QLatin1Char('I')))
            out << (codes ? rows.At(i).code : rows.At(i).value);
    return out;
}

inline QStringList Captions(const SettingsRows& rows) {
    QStringList out;
    for (int i = 0; i < rows.Count(); ++i) out << rows.Caption(i);
    return out;
}

inline QString Blanks(int n) { return QString(n, QLatin1Char(' ')); }
inline QString Zeros(int n) { return QString(n, QLatin1Char('0')); }

struct TypeCase {
    const char* name;
    int type;
    QString settings;
    QString message;
    QStringList values;  // type rows in full mode while editing (mMode 2)
    QStringList codes;
    QString built;  // Settings after an unchanged build
    QString builtMessage;
};

// Loads in full mode (editing), checks the rows, builds unchanged.
inline void CheckRoundTrip(const TypeCase& c) {
    SettingsRows rows;
    SetupEventSettingsList(rows, true, 2);
    const EventRecord e = MakeEvent(c.type, c.settings, c.message);
    LoadEventSettings(rows, e, true, 2);
    EXPECT_EQ(TypeValues(rows), c.values) << c.name;
    EXPECT_EQ(TypeValues(rows, true), c.codes) << c.name;
    EventRecord built = e;
    ASSERT_TRUE(BuildEventRecordFromList(rows, built, false)) << c.name;
    EXPECT_EQ(built.Settings.Text(), c.built + Blanks(6)) << c.name;
    EXPECT_EQ(built.Message.Trimmed(), c.builtMessage) << c.name;
    EXPECT_EQ(built.Description, e.Description);
    EXPECT_EQ(built.Code, e.Code);
}
