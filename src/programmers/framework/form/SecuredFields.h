#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <utility>

class FormBinder;
class QPushButton;
class QWidget;

// How the unlock treats one guarded field: opened (enabled and unlocked),
// only unlocked (its enabling stays as the window set it), or left alone.
enum class SecuredOpen { Open, UnlockOnly, Leave };

// The guarded radio fields of a form window (the binder's secured fields)
// and the "Edit" button beside them. The unlock opens them and disables
// Edit for good. Edit itself unlocks, after a question when one is set.
class SecuredFields : public QObject {
  public:
    SecuredFields(FormBinder* binder, QPushButton* edit);

    void SetEditQuestion(const QString& question) { question_ = question; }
    // What the window opens beside the fields at every unlock; where Edit
    // puts the focus whatever the answer (null: nowhere).
    void SetAfterUnlock(std::function<void()> after) { afterUnlock_ = std::move(after); }
    void SetEditFocus(QWidget* focus) { editFocus_ = focus; }
    void Unlock(const std::function<SecuredOpen(const QString& field)>& how = {});
    bool Unlocked() const { return unlocked_; }

  private:
    void EditClicked();

    FormBinder* binder_;
    QPushButton* edit_;
    QString question_;
    bool unlocked_ = false;
    std::function<void()> afterUnlock_;
    QWidget* editFocus_ = nullptr;
};
