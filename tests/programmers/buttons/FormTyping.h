#pragma once

// Types into a form box as a user does (the old text selected and deleted)
// and leaves it for another control.
#include <QLineEdit>
#include <QTest>

inline void TypeAndLeave(QLineEdit* box, const QString& keys, QWidget* next) {
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, keys);
    next->setFocus();
}
