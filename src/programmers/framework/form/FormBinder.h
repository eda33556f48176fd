#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <vector>

#include "programmers/framework/device/FieldDecl.h"
#include "programmers/framework/jobs/FormView.h"

class QWidget;

// Binds a form-style window's fields, found by control name under `form`:
// text boxes get their filters, length limits, select-all and leave rules;
// check boxes with enable rules govern their controls. It is the window's
// FormView: runs reach every field, the status label (`lblInfo`), the
// progress bar (`prgProgress`) and the serial number boxes through it.
// A control array's member n is named "<name>_<n>".
class FormBinder : public QObject, public FormView {
  public:
    FormBinder(QWidget* form, std::vector<FieldDecl> fields, std::vector<EnableRule> rules = {});

    // Finds the controls and gives them their behaviour; call once, after
    // the controls exist.
    void Bind();
    const FieldDecl* Field(const QString& name) const;
    QWidget* Control(const QString& name) const;
    QWidget* Label(const QString& name) const;
    // The guarded fields, in table order.
    std::vector<QString> SecuredNames() const;
    // Sets every governed control from its check box now.
    void ApplyEnableRules();
    // Fields that follow a list: `follow` runs on every selection of the
    // list, the user's and the program's through this view, also when the
    // program selects the entry already shown (a read that brings the entry
    // on screen still sets the states that follow from it).
    void Follow(const QString& list, std::function<void()> follow);

    // FormView.
    QString Text(const QString& field) const override;
    void SetText(const QString& field, const QString& text) override;
    bool Checked(const QString& field) const override;
    void SetChecked(const QString& field, bool checked) override;
    int Position(const QString& field) const override;
    void SetPosition(const QString& field, int position) override;
    std::vector<int> Codes(const QString& field) const override;
    bool IsOpen(const QString& field) const override;
    void SetOpen(const QString& field, bool open) override;
    bool IsLocked(const QString& field) const override;
    bool IsVisible(const QString& field) const override;
    void SetVisible(const QString& field, bool visible) override;

    // ProgramView.
    void SetCaption(const QString& text) override;
    QString Caption() const override;
    void ShowCaption() override;
    void StartProgress(int maximum) override;
    void StepProgress() override;
    void HideProgress() override;
    void MarkStepFailed() override;
    void DeviceIdentified(bool) override {}
    bool SerialLocked() const override;
    QString Serial() const override;
    void SetSerial(const QString& serial) override;
    bool SerialAutoIncrement() const override;
    QString SerialIncrement() const override;
    // Form windows have no configuration or option boxes.
    bool ProgramConfiguration() const override { return false; }
    bool Configured(int) const override { return false; }
    std::vector<bool> ConfigurationForWrite() override { return {}; }
    bool ProgramOptions() const override { return false; }
    std::vector<bool> OptionBits() const override { return {}; }

  private:
    void ApplyEnableRule(const EnableRule& rule, bool moveFocus);

    QWidget* form_;
    std::vector<FieldDecl> fields_;
    std::vector<EnableRule> rules_;
    std::map<QString, std::function<void()>> followers_;
};
