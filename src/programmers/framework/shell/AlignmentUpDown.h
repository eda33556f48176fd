#pragma once

#include <QSpinBox>

// The alignment up-down: tells when the user steps it (after the value
// changed), with the value it had before the step.
class AlignmentUpDown : public QSpinBox {
    Q_OBJECT
  public:
    using QSpinBox::QSpinBox;
    void stepBy(int steps) override {
        const int before = value();
        QSpinBox::stepBy(steps);
        emit Stepped(before);
    }

  signals:
    void Stepped(int before);
};
