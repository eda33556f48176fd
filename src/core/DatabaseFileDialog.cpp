/*
 * Runs the shared dialog's open, save and multi-file requests, either through a test responder or
 * through QFileDialog. The struct's description-and-pattern filters and its one-based FilterIndex
 * are turned into Qt filter strings and back. Each request builds the Qt arguments from the
 * struct, shows the dialog, writes the filter the user last had back to FilterIndex and leaves the
 * first chosen path in FileName. The responders are function-local statics, so a responder stays
 * in force until it is replaced. While a responder answers, FilterIndex is not changed.
 */
#include "core/DatabaseFileDialog.h"

#include <QFileDialog>
#include <QStringList>

namespace {
FileDialogAnswer& FileDialogResponder() {
    static FileDialogAnswer responder;
    return responder;
}

FilesDialogAnswer& FilesResponder() {
    static FilesDialogAnswer responder;
    return responder;
}

// A description that already holds parentheses, such as "Device Database (*.dev)", is used as it
// stands; "Text" with "*.txt" becomes "Text (*.txt)".
QString QtFilter(const FileDialogFilter& f) {
    // Qt reads the patterns from the parentheses of the description.
    return f.description.contains(QLatin1Char('('))
               ? f.description
               : f.description + QStringLiteral(" (") + f.pattern + QStringLiteral(")");
}

// The Qt filter list of a dialog, the selected entry and the start path.
struct QtDialogArgs {
    QStringList filters;
    QString selected;
    QString start;
};

QtDialogArgs ArgsOf(const DatabaseFileDialog& dialog) {
    QtDialogArgs args;
    for (const FileDialogFilter& f : dialog.Filter) args.filters << QtFilter(f);
    // FilterIndex is one-based. An index outside 1 to the filter count selects no filter, so Qt
    // starts on its own default.
    if (dialog.FilterIndex >= 1 && dialog.FilterIndex <= args.filters.size())
        args.selected = args.filters[dialog.FilterIndex - 1];
    args.start = dialog.InitDir;
    // The file name is appended to InitDir so the dialog opens in that folder with the name filled
    // in, e.g. "/data" and "a.dev" give "/data/a.dev".
    if (!dialog.FileName.isEmpty()) args.start += QLatin1Char('/') + dialog.FileName;
    return args;
}

void KeepFilterIndex(DatabaseFileDialog& dialog, const QtDialogArgs& args) {
    // Qt writes the filter the user last had into args.selected; when that text matches no entry,
    // FilterIndex keeps its old value.
    const qsizetype index = args.filters.indexOf(args.selected);
    if (index >= 0) dialog.FilterIndex = int(index) + 1;
}

std::optional<QString> Show(DatabaseFileDialog& dialog, QWidget* owner, bool save) {
    std::optional<QString> chosen;
    if (FileDialogResponder()) {
        chosen = FileDialogResponder()(save, dialog);
    } else {
        QtDialogArgs args = ArgsOf(dialog);
        const QString filter = args.filters.join(QStringLiteral(";;"));
        const QString path =
            save ? QFileDialog::getSaveFileName(owner, dialog.DialogTitle, args.start, filter,
                                                &args.selected, QFileDialog::DontConfirmOverwrite)
                 : QFileDialog::getOpenFileName(owner, dialog.DialogTitle, args.start, filter,
                                                &args.selected);
        if (!path.isEmpty()) chosen = path;
        KeepFilterIndex(dialog, args);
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

std::optional<QStringList> DatabaseFileDialog::ShowOpenFiles(QWidget* owner, bool multiple) {
    std::optional<QStringList> chosen;
    if (FilesResponder()) {
        chosen = FilesResponder()(multiple, *this);
    } else {
        QtDialogArgs args = ArgsOf(*this);
        const QString filter = args.filters.join(QStringLiteral(";;"));
        QStringList paths;
        if (multiple) {
            paths = QFileDialog::getOpenFileNames(owner, DialogTitle, args.start, filter,
                                                  &args.selected);
        } else {
            const QString path = QFileDialog::getOpenFileName(owner, DialogTitle, args.start,
                                                              filter, &args.selected);
            if (!path.isEmpty()) paths << path;
        }
        if (!paths.isEmpty()) chosen = paths;
        KeepFilterIndex(*this, args);
    }
    // A responder that answers with an empty list counts as a cancel, so FileName is set only when
    // at least one path came back.
    if (chosen && chosen->isEmpty()) chosen.reset();
    if (chosen) FileName = chosen->first();
    return chosen;
}

DatabaseFileDialog& dlgDBPath() {
    static DatabaseFileDialog dialog;
    return dialog;
}

void SetDatabaseFileDialogResponder(FileDialogAnswer responder) {
    FileDialogResponder() = std::move(responder);
}

void SetFilesDialogResponder(FilesDialogAnswer responder) {
    FilesResponder() = std::move(responder);
}
