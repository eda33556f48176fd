#pragma once

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QLocale>

#include "basestation/settingslist/KX_SettingsEditorWindow.h"

// Selects a row of a settings-list window and applies a value through its
// editor (text, list entry, or a time as the picker's value), as a user
// does with "Apply && Next".
inline void ApplySettingsRow(KX_SettingsEditorWindow* w, const char* key, const QString& value) {
    w->editor->SelectRow(w->Rows().IndexOf(QString::fromLatin1(key)));
    const RowEditorSpec& spec = w->editor->CurrentSpec();
    if (spec.kind == RowEditorSpec::Kind::Text) {
        w->txtSettingsOptionsValue->setText(value);
    } else if (spec.kind == RowEditorSpec::Kind::List) {
        const int index = w->cmbSettingsOptionsValue->findText(value);
        ASSERT_GE(index, 0) << key << " " << value.toStdString();
        w->cmbSettingsOptionsValue->setCurrentIndex(index);
    } else {
        const QString format = spec.valueFormat.isEmpty() ? spec.pickerFormat : spec.valueFormat;
        w->dtpSettingsOptionsValue->setTime(QLocale::c().toTime(value, format));
    }
    w->editor->ApplyAndNext();
}
