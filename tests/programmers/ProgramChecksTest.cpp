/*
 * Tests PassProgramChecks over lists of checks built by a helper. Each check has a set kind and
 * outcome, shows its name as the message, and records its name when asked to take focus. Every
 * case puts a failing Silent check after the check under test. Whether that check recorded its
 * focus shows if the run went on past the first.
 */
#include "programmers/framework/jobs/ProgramChecks.h"
#include "support/ProgramFolderTest.h"

namespace {

class ProgramChecksTest : public ProgramFolderTest {
  protected:
    // A check of a kind that fails as told and records its focus call.
    ProgramCheck Check(CheckKind kind, bool fails, const char* name) {
        ProgramCheck c;
        c.kind = kind;
        c.fails = [fails] { return fails; };
        c.message = [name] { return QString::fromLatin1(name); };
        // Names are appended in call order, so the test sees which checks reached their focus step
        // and in what sequence.
        c.focus = [this, name] { focused.push_back(name); };
        return c;
    }
    std::vector<std::string> focused;
};

}  // namespace

TEST_F(ProgramChecksTest, EachKindStopsOrGoesOnAsItSays) {
    struct Case {
        const char* what;
        CheckKind kind;
        bool fails;
        // A nonzero answer is queued with Answer before the run, and 0 leaves the message's
        // default button.
        int answer;  // 0: the default button
        bool passes;
        bool shown;
        bool focus;
    };
    // A failing Refusal shows an OK message, focuses and stops. A Question stops on its default No
    // but goes on after Yes without focusing. A failing Silent check shows nothing, focuses and
    // goes on.
    const Case cases[] = {
        {"refusal holding", CheckKind::Refusal, false, 0, true, false, false},
        {"refusal failing", CheckKind::Refusal, true, 0, false, true, true},
        {"question, default No", CheckKind::Question, true, 0, false, true, true},
        {"question, Yes goes on", CheckKind::Question, true, msg::kResultYes, true, true, false},
        {"silent acts and goes on", CheckKind::Silent, true, 0, true, false, true},
    };
    for (const Case& c : cases) {
        messages.clear();
        focused.clear();
        if (c.answer) Answer(c.answer);
        const std::vector<ProgramCheck> checks = {Check(c.kind, c.fails, "first"),
                                                  Check(CheckKind::Silent, true, "after")};
        EXPECT_EQ(PassProgramChecks(checks), c.passes) << c.what;
        ASSERT_EQ(messages.size(), c.shown ? 1u : 0u) << c.what;
        if (c.shown) {
            EXPECT_EQ(messages[0].text, "first") << c.what;
            EXPECT_EQ(messages[0].buttons, c.kind == CheckKind::Question ? msg::kYesNo : msg::kOk)
                << c.what;
            EXPECT_EQ(messages[0].icon, msg::kExclamation) << c.what;
        }
        std::vector<std::string> expected;
        if (c.focus) expected.push_back("first");
        // "after" always fails silently, so it records its focus whenever the run reaches it.
        if (c.passes) expected.push_back("after");  // the ladder went on
        EXPECT_EQ(focused, expected) << c.what;
    }
}

TEST_F(ProgramChecksTest, ACheckThatDoesNotApplyIsNotAsked) {
    ProgramCheck c = Check(CheckKind::Refusal, true, "never");
    // When applies returns false, a check is skipped whole: no message and no focus, even though
    // it would fail.
    c.applies = [] { return false; };
    EXPECT_TRUE(PassProgramChecks({c}));
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(focused.empty());
}
