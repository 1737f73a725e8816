/*
 * Drives a state machine through changes and updates and compares the order in which its actions
 * ran with an expected list. The fixture's actions write to one log, with the state the machine
 * reports at that moment, so a line shows both which action ran and whether the current state had
 * already switched. The later tests replace some of these actions to ask for changes, or to swap
 * an action, from inside a running one.
 */
#include "engine/fsm/state_machine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

enum class Mode { Loading, Ready, Playing, Win };

const char* Name(Mode m) {
  switch (m) {
    case Mode::Loading:
      return "Loading";
    case Mode::Ready:
      return "Ready";
    case Mode::Playing:
      return "Playing";
    case Mode::Win:
      return "Win";
  }
  // Reached just for a value outside the enum; it also gives the function a return on that path.
  return "?";
}

class StateMachineTest : public testing::Test {
 protected:
  StateMachineTest() {
    for (Mode m : {Mode::Loading, Mode::Ready, Mode::Playing}) {
      // The actions capture the fixture and read its log and fsm when they run, not when they are
      // registered.
      fsm.On(m, {.enter = [this, m] { Note("enter", m); },
                 .update = [this, m] { Note("update", m); },
                 .exit = [this, m] { Note("exit", m); }});
    }
    // Win has an entry only.
    fsm.OnEnter(Mode::Win, [this] { Note("enter", Mode::Win); });
  }
  // Each note also records the state the machine reports while the action runs.
  void Note(const char* what, Mode m) {
    // An exit is expected to report the state being left and an entry the state being entered, so
    // the switch has to happen between the two.
    log.push_back(std::string(what) + " " + Name(m) + " (in " + Name(fsm.state()) + ")");
  }
  std::vector<std::string> log;
  StateMachine<Mode> fsm{Mode::Loading};
};

TEST_F(StateMachineTest, InitialStateIsSetWithoutActionsUnlessAsked) {
  EXPECT_EQ(fsm.state(), Mode::Loading);
  EXPECT_TRUE(log.empty());
  // The true asks for the entry action. Loading's exit doesn't run, as setting the initial state
  // is not a transition.
  fsm.SetInitialState(Mode::Ready, true);
  EXPECT_EQ(log, (std::vector<std::string>{"enter Ready (in Ready)"}));
}

TEST_F(StateMachineTest, TransitionsRunExitThenEntryAndUpdateRunsTheCurrentState) {
  struct Step {
    Mode change;
    std::vector<std::string> expected;
  };
  const Step steps[] = {
      {Mode::Ready, {"exit Loading (in Loading)", "enter Ready (in Ready)", "update Ready (in Ready)"}},
      {Mode::Ready, {"update Ready (in Ready)"}},  // a change to the current state does nothing
      {Mode::Playing, {"exit Ready (in Ready)", "enter Playing (in Playing)", "update Playing (in Playing)"}},
      {Mode::Win, {"exit Playing (in Playing)", "enter Win (in Win)"}},      // Win has no update
      {Mode::Ready, {"enter Ready (in Ready)", "update Ready (in Ready)"}},  // nor an exit
  };
  // The steps share one machine, and each starts in the state the step before it left, so their
  // order matters. The second row, for example, tests a change to the same state because the first
  // ended in Ready.
  for (const Step& step : steps) {
    log.clear();
    fsm.ChangeState(step.change);
    fsm.Update();
    EXPECT_EQ(log, step.expected) << Name(step.change);
    EXPECT_EQ(fsm.state(), step.change);
  }
}

TEST_F(StateMachineTest, ChangeAskedForDuringATransitionFollowsIt) {
  // Replaces the fixture's entry for Ready but leaves its exit in place, which is why "exit Ready"
  // is still expected in the log.
  fsm.OnEnter(Mode::Ready, [this] {
    Note("enter", Mode::Ready);
    // The change has to wait until this entry has finished: "rest of enter" is logged while still
    // in Ready, before Ready's exit.
    fsm.ChangeState(Mode::Playing);
    Note("rest of enter", Mode::Ready);
  });
  fsm.OnEnter(Mode::Playing, [this] {
    Note("enter", Mode::Playing);
    fsm.ChangeState(Mode::Playing);  // the state it is entering: nothing to do
    fsm.ChangeState(Mode::Win);
  });
  // This single call goes through Ready and Playing and returns in Win, with the requested changes
  // carried out one after another.
  fsm.ChangeState(Mode::Ready);
  EXPECT_EQ(log, (std::vector<std::string>{"exit Loading (in Loading)", "enter Ready (in Ready)",
                                           "rest of enter Ready (in Ready)", "exit Ready (in Ready)",
                                           "enter Playing (in Playing)", "exit Playing (in Playing)",
                                           "enter Win (in Win)"}));
  EXPECT_EQ(fsm.state(), Mode::Win);
}

TEST_F(StateMachineTest, ActionMayReplaceItsOwnSlot) {
  fsm.OnUpdate(Mode::Loading, [this] {
    // Overwrites the slot whose action is running right now. The running lambda still uses its
    // captured this on the next line, so the machine must keep it alive until it returns. The new
    // action first runs at the next Update.
    fsm.OnUpdate(Mode::Loading, [this] { log.push_back("second"); });
    log.push_back("first");
  });
  fsm.Update();
  fsm.Update();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
}

}  // namespace
}  // namespace engine
