/*
 * Declares the LED display lists as ten pairs: an accessor in vocab that returns the list's
 * OptionTable by const reference, and a global converter that takes a value, a direction flag
 * toText and an optional ok pointer. The accessors give combo loaders the entries, and the
 * converters give callers one call per list for either direction.
 */
#pragma once

#include <QString>
#include <QVariant>

#include "vocabulary/OptionTable.h"

// LED display option lists: code/text converters. Line layout, display font and
// display time write codes of 10 and up as capital letters ("A" = 10).

namespace vocab {
const OptionTable& LineLayoutTable();
const OptionTable& DisplayFontTable();
const OptionTable& AlignmentTable();
const OptionTable& LevelNineTable();
const OptionTable& LevelNineAltTable();
const OptionTable& NoneToNineTable();
const OptionTable& NoneToNineAltTable();
const OptionTable& SwitchTable();
const OptionTable& PixelRowTable();
const OptionTable& DisplayTimeTable();
}  // namespace vocab

// The ok pointer defaults to nullptr, so callers that need no success report may leave it out.
QString LineLayoutText(const QVariant& value, bool toText, bool* ok = nullptr);
QString DisplayFontText(const QVariant& value, bool toText, bool* ok = nullptr);
QString AlignmentText(const QVariant& value, bool toText, bool* ok = nullptr);
QString LevelNineText(const QVariant& value, bool toText, bool* ok = nullptr);
QString LevelNineAltText(const QVariant& value, bool toText, bool* ok = nullptr);
QString NoneToNineText(const QVariant& value, bool toText, bool* ok = nullptr);
QString NoneToNineAltText(const QVariant& value, bool toText, bool* ok = nullptr);
QString SwitchText(const QVariant& value, bool toText, bool* ok = nullptr);
QString PixelRowText(const QVariant& value, bool toText, bool* ok = nullptr);
QString DisplayTimeText(const QVariant& value, bool toText, bool* ok = nullptr);
