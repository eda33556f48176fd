/*
 * Runs a window's Program checks in order and says whether the run may start. A check that does
 * not apply, or does not fail, is passed over. A failed silent check only moves focus. A question
 * stops the run unless it is answered Yes, and a refusal always stops it.
 */
#include "programmers/framework/jobs/ProgramChecks.h"

bool PassProgramChecks(const std::vector<ProgramCheck>& checks) {
    for (const ProgramCheck& check : checks) {
        if (check.applies && !check.applies()) continue;
        if (!check.fails()) continue;
        auto focus = [&check] {
            if (check.focus) check.focus();
        };
        switch (check.kind) {
            case CheckKind::Silent:
                focus();
                continue;
            case CheckKind::Question:
                // The box defaults to No, so only an explicit Yes lets the ladder go on, and focus
                // is left untouched in that case.
                if (ShowMessage(check.message(), msg::kYesNo, msg::kResultNo, check.icon) ==
                    msg::kResultYes)
                    continue;
                focus();
                return false;
            case CheckKind::Refusal:
                ShowMessage(check.message(), msg::kOk, msg::kResultOk, check.icon);
                focus();
                return false;
        }
    }
    return true;
}
