#pragma once

#include <QString>
#include <QStringList>
#include <initializer_list>

// The model names the program knows, and the families the protocol routines
// choose their command forms by. Comparisons are exact and case-sensitive.

// The 26 model names an identified device can have.
const QStringList& KnownModels();

// Maps the cleaned reply to "?VM" to its model name, "N/A" when the result is
// not one of KnownModels().
QString ModelFromIdentity(const QString& cleanedReply);

// True when the model is one of the names.
bool ModelIn(const QString& model, std::initializer_list<const char*> names);

// KR6155, KR6255, KR6285, KR6235.
bool IsBaseStation(const QString& model);
// The same four models (a second test with the same answer).
bool IsBaseStationAlt(const QString& model);
// KR8285, KR6155, KR6255, KR6285, KR6235, LQT6655.
bool IsSystemDevice(const QString& model);
// KR8285, KR6255, KR6285, KR6235.
bool IsMessagingSystem(const QString& model);
// False for every model.
bool ReturnFalse(const QString& model);
