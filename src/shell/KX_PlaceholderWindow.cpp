/*
 * Builds a plain top-level window that shows a message and a Close button. When it closes, it
 * hands control back once to the window held in mLoadingForm by enabling and activating it.
 */
#include "shell/KX_PlaceholderWindow.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/WindowHelpers.h"

// With no parent and Qt::Window it is a top-level window of its own; windowName supplies its
// objectName, title and message.
KX_PlaceholderWindow::KX_PlaceholderWindow(const QString& windowName, QWidget* loadingForm)
    : QWidget(nullptr, Qt::Window), mLoadingForm(loadingForm) {
    setObjectName(windowName);
    setWindowTitle(windowName);
    lblMessage = new QLabel(windowName + QStringLiteral(": this window is not available yet."));
    lblMessage->setObjectName("lblMessage");
    cmdClose = new QPushButton(QStringLiteral("&Close"));
    cmdClose->setObjectName("cmdClose");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblMessage);
    layout->addWidget(cmdClose, 0, Qt::AlignRight);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    resize(420, 120);
    PositionBelowMainForm(this);
}

// The base close handling runs first. mLoadingForm is cleared after use, so a later close does not
// enable or activate the opener again. Being a QPointer, it reads null if the opener was destroyed
// meanwhile.
void KX_PlaceholderWindow::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (mLoadingForm) {
        mLoadingForm->setEnabled(true);
        mLoadingForm->activateWindow();
        mLoadingForm = nullptr;
    }
}
