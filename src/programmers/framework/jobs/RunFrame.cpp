/*
 * Frames a read or programming run. The window is held busy for the whole call and the status
 * label is cleared. The body then runs on the watched line, with a handler that hides progress and
 * shows the error caption if the device goes away.
 */
#include "programmers/framework/jobs/RunFrame.h"

#include "programmers/framework/jobs/DeviceExchange.h"
#include "programmers/framework/jobs/ProgramView.h"

namespace {

// Gives the window back however the frame is left.
class Held {
  public:
    // Only a reference is stored, so `hold` must outlive the Held; here it is RunInFrame's
    // argument, which lives for the whole call.
    explicit Held(const std::function<void(bool)>& hold) : hold_(hold) { hold_(true); }
    ~Held() { hold_(false); }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;

  private:
    const std::function<void(bool)>& hold_;
};

}  // namespace

bool RunInFrame(ProgramView& view, RunKind kind, const std::function<void(bool busy)>& hold,
                const std::function<void()>& body, const std::function<void()>& whenGone) {
    Held held(hold);
    view.SetCaption(QString());
    return RunOnWatchedLine(body, [&] {
        view.HideProgress();
        view.SetCaption(kind == RunKind::Read ? QStringLiteral("Error reading device.")
                                              : QStringLiteral("Error programming device."));
        view.ShowCaption();
        if (whenGone) whenGone();
    });
}
