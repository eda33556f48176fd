#include "core/DatabaseFileDialog.h"

#include <QFileDialog>
#include <QStringList>

namespace {
FileDialogAnswer& FileDialogResponder() {
    static FileDialogAnswer responder;
    return responder;
}

QString QtFilter(const FileDialogFilter& f) {
    // Qt reads the patterns from the parentheses of the description.
    return f.description.contains(QLatin1Char('('))
               ? f.description
               : f.description + QStringLiteral(" (") + f.pattern + QStringLiteral(")");
}

std::optional<QString> Show(DatabaseFileDialog& dialog, QWidget* owner, bool save) {
    std::optional<QString> chosen;
    if (FileDialogResponder()) {
        chosen = FileDialogResponder()(save, dialog);
    } else {
        QStringList filters;
        for (const FileDialogFilter& f : dialog.Filter) filters << QtFilter(f);
        QString selected = dialog.FilterIndex >= 1 && dialog.FilterIndex <= filters.size()
                               ? filters[dialog.FilterIndex - 1]
                               : QString();
        QString start = dialog.InitDir;
        if (!dialog.FileName.isEmpty()) start += QLatin1Char('/') + dialog.FileName;
        const QString filter = filters.join(QStringLiteral(";;"));
        const QString path =
            save ? QFileDialog::getSaveFileName(owner, QString(), start, filter, &selected,
                                                QFileDialog::DontConfirmOverwrite)
                 : QFileDialog::getOpenFileName(owner, QString(), start, filter, &selected);
        if (!path.isEmpty()) chosen = path;
        const qsizetype index = filters.indexOf(selected);
        if (index >= 0) dialog.FilterIndex = int(index) + 1;
    }
    if (chosen) dialog.FileName = *chosen;
    return chosen;
}
}  // namespace

std::optional<QString> DatabaseFileDialog::ShowOpen(QWidget* owner) {
    return Show(*this, owner, false);
}

std::optional<QString> DatabaseFileDialog::ShowSave(QWidget* owner) {
    return Show(*this, owner, true);
}

DatabaseFileDialog& dlgDBPath() {
    static DatabaseFileDialog dialog;
    return dialog;
}

void SetDatabaseFileDialogResponder(FileDialogAnswer responder) {
    FileDialogResponder() = std::move(responder);
}
