/*
 * Exercises the event bus: callbacks are registered under an enum key, a broadcast calls them in
 * the order they were added, and the registered callback type fixes which arguments the key
 * accepts until its last listener goes. The earlier tests register through Listen, which gives up
 * the returned Subscription, and remove by equality; the last ones keep the Subscription and let
 * its end do the removing. Listeners write to one log, so a single comparison shows who was
 * called, with what and in which order. Listeners added or removed during a broadcast count from
 * the next one.
 */
#include "game/core/event_center.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/game_events.h"
#include "game/core/game_play_state.h"
#include "game/core/rest_level_type.h"
#include "game/core/ui_event.h"

namespace {

// Records what it hears; listeners are made from (this, member function) as components do.
struct Listener {
  // Points to the fixture's log and does not own it; listeners made by one test share it, which is
  // what makes their order comparable.
  std::vector<std::string>* log;
  std::string id;
  void OnNone() { log->push_back(id); }
  void OnInt(int v) { log->push_back(id + ":" + std::to_string(v)); }
  void OnState(GamePlayState s) { log->push_back(id + ":" + std::string(EnumName(s))); }
  void OnFive(int a, float b, bool c, RestLevelType d, const std::string& e) {
    log->push_back(id + ":" + std::to_string(a) + "," + std::to_string(b) + "," + (c ? "t" : "f") + "," +
                   std::string(EnumName(d)) + "," + e);
  }
};

// The by-hand API: added for good, removed by RemoveListener, as the error texts are about.
template <EventKey E, class... Args>
void Listen(E key, CallBack<Args...> callback) {
  // Without Release the returned Subscription would be a temporary, and its end at this statement
  // would take the listener straight off again.
  EventCenter::AddListener(key, std::move(callback)).Release();
}

// Runs the action and returns the text of the bus's own error. Other exceptions pass through, and
// a fixed marker stands for no error, so a missing throw shows up as a text mismatch.
std::string ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const EventCenterError& e) {
    return e.what();
  }
  return "(no error)";
}

class EventCenterTest : public testing::Test {
 protected:
  Listener Make(std::string id) { return Listener{&log, std::move(id)}; }
  // gtest builds a new fixture for each test, so the log starts empty every time.
  std::vector<std::string> log;
};

TEST_F(EventCenterTest, BroadcastCallsListenersInOrderWithArguments) {
  Listener a = Make("a"), b = Make("b");
  Listen(GameEvents::ChangeState, CallBack<GamePlayState>(&a, &Listener::OnState));
  Listen(GameEvents::ChangeState, CallBack<GamePlayState>(&b, &Listener::OnState));
  // An equal callback may be added again; it is then called once per addition, each at its own
  // place in the order.
  Listen(GameEvents::ChangeState, CallBack<GamePlayState>(&a, &Listener::OnState));
  EventCenter::Broadcast(GameEvents::ChangeState, GamePlayState::Playing);
  EXPECT_EQ(log, (std::vector<std::string>{"a:Playing", "b:Playing", "a:Playing"}));

  // Every arity carries its arguments through.
  Listen(UIEvent::LoseHp, CallBack<int, float, bool, RestLevelType, std::string>(&a, &Listener::OnFive));
  log.clear();
  EventCenter::Broadcast(UIEvent::LoseHp, 3, 0.5f, true, RestLevelType::MaxHpRest, std::string("x"));
  // std::to_string prints a float with six decimals, so 0.5f arrives as 0.500000.
  EXPECT_EQ(log, (std::vector<std::string>{"a:3,0.500000,t,MaxHpRest,x"}));
}

TEST_F(EventCenterTest, BroadcastWithoutListenersIsSilent) {
  EXPECT_NO_THROW(EventCenter::Broadcast(UIEvent::LoseHp));
  // With no listener there is no type to compare with, so an argument is accepted as readily as
  // none.
  EXPECT_NO_THROW(EventCenter::Broadcast(UIEvent::AddLevelCoin, 10));
}

TEST_F(EventCenterTest, AddingAnotherTypeThrowsAndKeepsListeners) {
  Listener a = Make("a");
  Listen(UIEvent::AddLevelCoin, CallBack<>(&a, &Listener::OnNone));
  // A callback without arguments is spelled plain CallBack in the message, with no empty brackets.
  // The refused listener must leave no trace, which the broadcast after this shows by reaching the
  // first one.
  EXPECT_EQ(
      ErrorOf([&] { Listen(UIEvent::AddLevelCoin, CallBack<int>(&a, &Listener::OnInt)); }),
      "尝试为事件AddLevelCoin添加不同类型的委托，当前事件所对应的委托是CallBack，要添加的委托类型为CallBack<"
      "int>");
  EventCenter::Broadcast(UIEvent::AddLevelCoin);
  EXPECT_EQ(log, (std::vector<std::string>{"a"}));

  Listen(UIEvent::PlayerAddCoin, CallBack<int, GamePlayState>([](int, GamePlayState) {}));
  EXPECT_EQ(
      ErrorOf([&] { Listen(UIEvent::PlayerAddCoin, CallBack<std::string>([](const std::string&) {})); }),
      "尝试为事件PlayerAddCoin添加不同类型的委托，当前事件所对应的委托是CallBack<int, GamePlayState>，"
      "要添加的委托类型为CallBack<std::string>");
}

TEST_F(EventCenterTest, BroadcastOfAnotherTypeThrowsAndCallsNobody) {
  Listener a = Make("a");
  Listen(UIEvent::AddLevelCoin, CallBack<int>(&a, &Listener::OnInt));
  const std::string error = "广播事件错误：事件AddLevelCoin对应委托具有不同的类型";
  EXPECT_EQ(ErrorOf([] { EventCenter::Broadcast(UIEvent::AddLevelCoin); }), error);
  // Types must match exactly: a float is not converted to the listener's int, and in the next line
  // a surplus argument is not dropped.
  EXPECT_EQ(ErrorOf([] { EventCenter::Broadcast(UIEvent::AddLevelCoin, 1.5f); }), error);
  EXPECT_EQ(ErrorOf([] { EventCenter::Broadcast(UIEvent::AddLevelCoin, 1, 2); }), error);
  EXPECT_TRUE(log.empty());
  // The wanted type can be named when the argument would deduce another.
  EventCenter::Broadcast<int>(UIEvent::AddLevelCoin, 2.0);
  // Naming int in the call turned 2.0 into 2 before the bus compared types; deduction would have
  // given double and thrown.
  EXPECT_EQ(log, (std::vector<std::string>{"a:2"}));
}

TEST_F(EventCenterTest, RemoveErrors) {
  Listener a = Make("a");
  // Removing under a key nobody registered is an error, while broadcasting on such a key is
  // silent.
  EXPECT_EQ(
      ErrorOf([&] { EventCenter::RemoveListener(UIEvent::SelectRuturn, CallBack<>(&a, &Listener::OnNone)); }),
      "移除监听错误：没有事件码SelectRuturn");

  Listen(UIEvent::RrfreshLevelText, CallBack<>(&a, &Listener::OnNone));
  EXPECT_EQ(
      ErrorOf([&] {
        // This handler was never added either, but the type is what the error reports.
        EventCenter::RemoveListener(UIEvent::RrfreshLevelText, CallBack<int>(&a, &Listener::OnInt));
      }),
      "移除监听错误：尝试为事件RrfreshLevelText移除不同类型的委托，当前委托类型为CallBack，要移除的委托类型为"
      "CallBack<int>");

  // An empty callback registers the key with no listener at all.
  Listen(UIEvent::BoxOpen, CallBack<>());
  // The key exists without a listener, a third state next to unknown and typed. Removal has its
  // own message for it, and even a broadcast without arguments is refused, though an unknown key
  // would let it pass.
  EXPECT_EQ(
      ErrorOf([&] { EventCenter::RemoveListener(UIEvent::BoxOpen, CallBack<>(&a, &Listener::OnNone)); }),
      "移除监听错误：事件BoxOpen没有对应的委托");
  EXPECT_EQ(ErrorOf([] { EventCenter::Broadcast(UIEvent::BoxOpen); }),
            "广播事件错误：事件BoxOpen对应委托具有不同的类型");
  // An empty value fixes no type.
  Listen(UIEvent::BoxOpen, CallBack<int>(&a, &Listener::OnInt));
  EventCenter::Broadcast(UIEvent::BoxOpen, 7);
  EXPECT_EQ(log, (std::vector<std::string>{"a:7"}));
}

TEST_F(EventCenterTest, RemoveTakesTheLastEqualListener) {
  Listener a = Make("a"), b = Make("b");
  auto add = [](Listener& l) { Listen(UIEvent::TopKeyUpdate, CallBack<int>(&l, &Listener::OnInt)); };
  add(a);
  add(b);
  add(a);
  add(b);
  // The list is a, b, a, b. Taking the last a leaves a, b, b; taking the first would leave b, a,
  // b, and the log would tell.
  EventCenter::RemoveListener(UIEvent::TopKeyUpdate, CallBack<int>(&a, &Listener::OnInt));  // made anew
  EventCenter::Broadcast(UIEvent::TopKeyUpdate, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1", "b:1"}));

  // Same object, other handler; other object, same handler: neither is equal, nothing changes.
  EventCenter::RemoveListener(UIEvent::TopKeyUpdate, CallBack<int>([](int) {}));
  Listener c = Make("c");
  // The type fits and only the listener is unknown, so this is quietly ignored, unlike the unknown
  // key or the wrong type in RemoveErrors.
  EventCenter::RemoveListener(UIEvent::TopKeyUpdate, CallBack<int>(&c, &Listener::OnInt));
  log.clear();
  EventCenter::Broadcast(UIEvent::TopKeyUpdate, 2);
  EXPECT_EQ(log, (std::vector<std::string>{"a:2", "b:2", "b:2"}));
}

TEST_F(EventCenterTest, KeyIsForgottenWithItsLastListener) {
  Listener a = Make("a");
  CallBack<int> coin(&a, &Listener::OnInt);
  Listen(UIEvent::AddLevelCoin, coin);
  Listen(UIEvent::AddLevelCoin, coin);
  EventCenter::RemoveListener(UIEvent::AddLevelCoin, coin);
  // Two additions need two removals. This second one empties the list, and the key goes with it,
  // type included.
  EventCenter::RemoveListener(UIEvent::AddLevelCoin, coin);
  EXPECT_NO_THROW(EventCenter::Broadcast(UIEvent::AddLevelCoin));  // any type: nobody listens
  EXPECT_EQ(ErrorOf([&] { EventCenter::RemoveListener(UIEvent::AddLevelCoin, coin); }),
            "移除监听错误：没有事件码AddLevelCoin");
  // The key took int before; now that it is forgotten it can start again with another type.
  Listen(UIEvent::AddLevelCoin, CallBack<>(&a, &Listener::OnNone));
  EventCenter::Broadcast(UIEvent::AddLevelCoin);
  EXPECT_EQ(log, (std::vector<std::string>{"a"}));
}

TEST_F(EventCenterTest, EqualValuesOfDifferentEnumerationsAreDifferentKeys) {
  enum class Local : unsigned char { Zero = 0 };
  Listener a = Make("a"), b = Make("b");
  // The test would prove nothing if the two numbers differed: a table that looked at the number
  // alone would mix these keys up.
  static_assert(static_cast<int>(GameEvents::ChangeState) == static_cast<int>(UIEvent::PlayerAddCoin));
  Listen(GameEvents::ChangeState, CallBack<GamePlayState>(&a, &Listener::OnState));
  Listen(UIEvent::PlayerAddCoin, CallBack<int>(&b, &Listener::OnInt));
  Listen(Local::Zero, CallBack<>(&a, &Listener::OnNone));
  EventCenter::Broadcast(UIEvent::PlayerAddCoin, 5);
  EventCenter::Broadcast(GameEvents::ChangeState, GamePlayState::Win);
  EventCenter::Broadcast(Local::Zero);
  EXPECT_EQ(log, (std::vector<std::string>{"b:5", "a:Win", "a"}));

  // A key without a name function is named by its value.
  EXPECT_EQ(ErrorOf([] { EventCenter::Broadcast(Local::Zero, 1); }),
            "广播事件错误：事件0对应委托具有不同的类型");
}

TEST_F(EventCenterTest, KeysFarFromZeroWork) {
  // A negative value, a middling one and one beyond 32 bits. High cut to 32 bits would become 0,
  // and Low could not serve directly as an array index.
  enum class Wide : long long { Low = -5, High = 1LL << 40, Mid = 2000 };
  Listener a = Make("a");
  for (Wide key : {Wide::High, Wide::Low, Wide::Mid}) Listen(key, CallBack<int>(&a, &Listener::OnInt));
  EventCenter::Broadcast(Wide::Low, 1);
  EventCenter::Broadcast(Wide::Mid, 2);
  EventCenter::Broadcast(Wide::High, 3);
  EventCenter::RemoveListener(Wide::Low, CallBack<int>(&a, &Listener::OnInt));
  EventCenter::Broadcast(Wide::Low, 4);
  EventCenter::Broadcast(Wide::High, 5);
  // No a:4, because Low lost its listener; a:5 shows that this left High alone.
  EXPECT_EQ(log, (std::vector<std::string>{"a:1", "a:2", "a:3", "a:5"}));
}

// --- Changes during a broadcast ---------------------------------------------------------------

struct SelfRemover {
  std::vector<std::string>* log;
  void OnCoin(int v) {
    log->push_back("self:" + std::to_string(v));
    // The callback is built anew from the same object and handler, and being equal to the
    // registered one is enough to find it.
    EventCenter::RemoveListener(UIEvent::AddLevelCoin, CallBack<int>(this, &SelfRemover::OnCoin));
  }
};

TEST_F(EventCenterTest, ListenerRemovingItselfIsStillCalledThisTime) {
  SelfRemover self{&log};
  Listener after = Make("after");
  Listen(UIEvent::AddLevelCoin, CallBack<int>(&self, &SelfRemover::OnCoin));
  Listen(UIEvent::AddLevelCoin, CallBack<int>(&after, &Listener::OnInt));
  EventCenter::Broadcast(UIEvent::AddLevelCoin, 1);
  EventCenter::Broadcast(UIEvent::AddLevelCoin, 2);
  // The first entry disappears while the list is being walked, and the one behind it must be
  // neither skipped nor called twice.
  EXPECT_EQ(log, (std::vector<std::string>{"self:1", "after:1", "after:2"}));
}

TEST_F(EventCenterTest, LastListenerRemovingItselfForgetsTheKey) {
  SelfRemover self{&log};
  Listen(UIEvent::AddLevelCoin, CallBack<int>(&self, &SelfRemover::OnCoin));
  EventCenter::Broadcast(UIEvent::AddLevelCoin, 1);
  // Had the key survived with its int type, a broadcast without arguments would throw; silence
  // proves it is gone.
  EXPECT_NO_THROW(EventCenter::Broadcast(UIEvent::AddLevelCoin));
  EXPECT_EQ(log, (std::vector<std::string>{"self:1"}));
}

TEST_F(EventCenterTest, ListenerAddedDuringBroadcastCountsFromTheNext) {
  Listener late = Make("late");
  int calls = 0;
  CallBack<> adder([&] {
    log.push_back("adder");
    // Adds on the first call only, so the list stays at two entries however often the event is
    // sent.
    if (++calls == 1) Listen(UIEvent::LevelPassed, CallBack<>(&late, &Listener::OnNone));
  });
  Listen(UIEvent::LevelPassed, adder);
  EventCenter::Broadcast(UIEvent::LevelPassed);
  EXPECT_EQ(log, (std::vector<std::string>{"adder"}));
  EventCenter::Broadcast(UIEvent::LevelPassed);
  EXPECT_EQ(log, (std::vector<std::string>{"adder", "adder", "late"}));
}

TEST_F(EventCenterTest, ListenerRemovedByAnEarlierOneIsStillCalledThisTime) {
  Listener victim = Make("victim");
  CallBack<> remover([&] {
    log.push_back("remover");
    EventCenter::RemoveListener(UIEvent::LevelPassed, CallBack<>(&victim, &Listener::OnNone));
  });
  Listen(UIEvent::LevelPassed, remover);
  Listen(UIEvent::LevelPassed, CallBack<>(&victim, &Listener::OnNone));
  EventCenter::Broadcast(UIEvent::LevelPassed);
  EXPECT_EQ(log, (std::vector<std::string>{"remover", "victim"}));
  log.clear();
  // The remover runs again and finds no victim. The key still exists, because the remover itself
  // is on it, so that second removal does nothing and does not throw.
  EventCenter::Broadcast(UIEvent::LevelPassed);
  EXPECT_EQ(log, (std::vector<std::string>{"remover"}));
}

TEST_F(EventCenterTest, NestedBroadcastsCompleteBeforeTheOuterGoesOn) {
  Listener hud = Make("hud");
  Listen(GameEvents::BeginGame, CallBack<>([&] {
           log.push_back("begin");
           EventCenter::Broadcast(UIEvent::LevelBegin);
           EventCenter::Broadcast(GameEvents::BeginGame, 1);  // same key, another type
         }));
  Listen(UIEvent::LevelBegin, CallBack<>(&hud, &Listener::OnNone));
  // The inner broadcast with an int fails the type check, and its error leaves the lambda and then
  // the outer broadcast. "hud" stands in the log because LevelBegin was finished before that.
  EXPECT_THROW(EventCenter::Broadcast(GameEvents::BeginGame), EventCenterError);
  EXPECT_EQ(log, (std::vector<std::string>{"begin", "hud"}));
}

TEST_F(EventCenterTest, ListenerErrorLeavesBroadcastAndSkipsTheRest) {
  Listener after = Make("after");
  Listen(UIEvent::BoxOpen, CallBack<>([] { throw std::runtime_error("box jammed"); }));
  Listen(UIEvent::BoxOpen, CallBack<>(&after, &Listener::OnNone));
  try {
    EventCenter::Broadcast(UIEvent::BoxOpen);
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "box jammed");
  }
  EXPECT_TRUE(log.empty());
  // The bus is still sound afterwards: the list the broadcast pinned was released.
  EventCenter::RemoveListener(UIEvent::BoxOpen, CallBack<>(&after, &Listener::OnNone));
  Listen(UIEvent::BoxOpen, CallBack<>(&after, &Listener::OnNone));
  // The throwing listener was never removed and still comes first, so the same error returns.
  EXPECT_THROW(EventCenter::Broadcast(UIEvent::BoxOpen), std::runtime_error);
}

TEST(GameKeyNamesTest, EveryEnumeratorHasItsName) {
  // The bounds here and below are the last enumerators, written by hand; a nameless value added
  // after them would not be noticed by these loops.
  for (int v = 0; v <= 21; ++v) EXPECT_FALSE(EnumName(static_cast<UIEvent>(v)).empty()) << v;
  for (int v = 0; v <= 3; ++v) EXPECT_FALSE(EnumName(static_cast<GameEvents>(v)).empty()) << v;
  for (int v = 0; v <= 6; ++v) EXPECT_FALSE(EnumName(static_cast<GamePlayState>(v)).empty()) << v;
  EXPECT_EQ(EnumName(UIEvent::UpdateJYBcnt), "UpdateJYBcnt");
  EXPECT_EQ(EnumName(GameEvents::AmendSphere), "AmendSphere");
  EXPECT_EQ(EnumName(GamePlayState::ResetCam), "ResetCam");
  EXPECT_EQ(EnumName(RestLevelType::MaxHpRest), "MaxHpRest");
}

TEST_F(EventCenterTest, ASubscriptionListensUntilItEndsAndMovingHandsItOn) {
  Listener a = Make("a"), b = Make("b");
  Subscription first = EventCenter::AddListener(UIEvent::AddLevelCoin, CallBack<int>(&a, &Listener::OnInt));
  {
    Subscription second =
        EventCenter::AddListener(UIEvent::AddLevelCoin, CallBack<int>(&b, &Listener::OnInt));
    // Both handles are alive here. The second ends with this block and takes b off, so b hears 1
    // but not 2.
    EventCenter::Broadcast(UIEvent::AddLevelCoin, 1);
  }
  EventCenter::Broadcast(UIEvent::AddLevelCoin, 2);
  Subscription moved = std::move(first);  // the moved-from one removes nothing
  first = {};
  EventCenter::Broadcast(UIEvent::AddLevelCoin, 3);
  // The right side is registered before the assignment drops the old listener, so the key is never
  // empty in between.
  moved = EventCenter::AddListener(UIEvent::AddLevelCoin, CallBack<int>(&b, &Listener::OnInt));  // a's goes
  EventCenter::Broadcast(UIEvent::AddLevelCoin, 4);
  moved.Reset();
  EXPECT_FALSE(moved);
  EventCenter::Broadcast(UIEvent::AddLevelCoin, 5);  // nobody: the key is forgotten
  EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1", "a:2", "a:3", "b:4"}));
  EXPECT_FALSE(EventCenter::AddListener(UIEvent::AddLevelCoin, CallBack<int>()));  // empty adds nothing
}

TEST_F(EventCenterTest, TwoSubscriptionsOfOneCallbackEachTakeOneCopy) {
  Listener a = Make("a");
  CallBack<> call(&a, &Listener::OnNone);
  Subscriptions both;
  both += EventCenter::AddListener(UIEvent::BoxOpen, call);
  Subscription one = EventCenter::AddListener(UIEvent::BoxOpen, call);
  EventCenter::Broadcast(UIEvent::BoxOpen);
  one.Reset();
  EventCenter::Broadcast(UIEvent::BoxOpen);
  both.Clear();
  EventCenter::Broadcast(UIEvent::BoxOpen);
  // Two calls while both handles live, one after the first Reset, none after Clear. The copies are
  // equal, so each handle has to take away exactly one; taking every equal copy would leave two
  // entries in the log.
  EXPECT_EQ(log, (std::vector<std::string>{"a", "a", "a"}));
}

TEST_F(EventCenterTest, ASubscriptionEndingDuringABroadcastCountsFromTheNextOne) {
  Listener a = Make("a");
  // Declared before ender, whose lambda refers to it, but filled after, so that the listener doing
  // the ending stands ahead of the one being ended.
  Subscription later;
  Subscription ender = EventCenter::AddListener(UIEvent::LevelPassed, CallBack<>([&] { later.Reset(); }));
  later = EventCenter::AddListener(UIEvent::LevelPassed, CallBack<>(&a, &Listener::OnNone));
  EventCenter::Broadcast(UIEvent::LevelPassed);
  // The lambda resets a handle that is already empty, which is harmless, and a is no longer
  // called.
  EventCenter::Broadcast(UIEvent::LevelPassed);
  EXPECT_EQ(log, (std::vector<std::string>{"a"}));
}

TEST_F(EventCenterTest, ASubscriptionNeverThrowsOnABusThatMovedOnOrIsGone) {
  Listener a = Make("a");
  CallBack<int> call(&a, &Listener::OnInt);
  Subscription handRemoved = EventCenter::AddListener(UIEvent::TopKeyUpdate, call);
  // Removes the listener behind the handle's back, so the handle now refers to something the bus
  // no longer has.
  EventCenter::RemoveListener(UIEvent::TopKeyUpdate, call);
  EXPECT_NO_THROW(handRemoved.Reset());  // the key is gone: nothing to do
  Subscription outlived;
  {
    GameContext runtime;  // a bus of its own
    // While runtime lives, registrations go to its bus. The handle is declared outside the block
    // and outlasts that bus, so the Reset below has nothing left to remove from.
    outlived = EventCenter::AddListener(UIEvent::TopKeyUpdate, call);
  }
  EXPECT_NO_THROW(outlived.Reset());
  EventCenter::Broadcast(UIEvent::TopKeyUpdate, 1);  // this bus never heard of it
  EXPECT_TRUE(log.empty());
}

}  // namespace
