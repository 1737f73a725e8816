/*
 * Checks the Singleton base: one instance per game context, made on first use, even when several
 * threads ask at once. A constructor that throws leaves nothing behind, so the next call tries
 * again, and one that asks for its own instance gets a std::logic_error instead of a deadlock. A
 * nested GameContext holds separate instances and destroys them newest first when it ends, after
 * which the outer ones are current again.
 */
#include "game/core/singleton.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// Atomic because racing threads may run the Racer constructor at the same time if the guard ever
// fails, and the count must still be right.
std::atomic<int> gConstructed{0};

class Counter : public Singleton<Counter> {
  // The constructor is private, so only the base can make the object; without this line the base
  // could not call it.
  friend class Singleton<Counter>;
  Counter() { ++gConstructed; }

 public:
  int value = 0;
};

// Each test runs in a fresh game context, so the counts start again.
class SingletonTest : public testing::Test {
 protected:
  void SetUp() override { gConstructed = 0; }
};

TEST_F(SingletonTest, OneInstanceMadeOnFirstUse) {
  EXPECT_EQ(gConstructed, 0);
  Counter& first = Counter::Instance();
  first.value = 7;
  EXPECT_EQ(&Counter::Instance(), &first);
  EXPECT_EQ(Counter::Instance().value, 7);
  EXPECT_EQ(gConstructed, 1);
}

class Racer : public Singleton<Racer> {
  friend class Singleton<Racer>;
  Racer() {
    ++gConstructed;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // widen the window for a second maker
  }
};

TEST_F(SingletonTest, ThreadsRacingForTheFirstUseShareOne) {
  std::vector<std::thread> threads;
  // Sized up front so that each thread writes its own slot and the vector never reallocates under
  // them.
  std::vector<Racer*> seen(8);
  // The index is captured by value because the loop goes on changing i while the threads run.
  for (size_t i = 0; i < seen.size(); ++i) threads.emplace_back([&, i] { seen[i] = &Racer::Instance(); });
  for (auto& t : threads) t.join();
  EXPECT_EQ(gConstructed, 1);
  for (Racer* r : seen) EXPECT_EQ(r, seen[0]);
}

int gFailures = 0;
class Flaky : public Singleton<Flaky> {
  friend class Singleton<Flaky>;
  Flaky() {
    // With gFailures at 1, the first call sees 1, leaves 0 and throws; the second sees 0 and
    // succeeds.
    if (gFailures-- > 0) throw std::runtime_error("not yet");
  }
};

TEST_F(SingletonTest, FailedConstructionPropagatesAndLeavesNoInstance) {
  gFailures = 1;
  EXPECT_THROW(Flaky::Instance(), std::runtime_error);
  Flaky& made = Flaky::Instance();  // the lock was released and the next use tries again
  EXPECT_EQ(&Flaky::Instance(), &made);
}

class SelfReaching : public Singleton<SelfReaching> {
  friend class Singleton<SelfReaching>;
  SelfReaching() { SelfReaching::Instance(); }
};

TEST_F(SingletonTest, ConstructorReachingForItselfFailsInsteadOfHanging) {
  EXPECT_THROW(SelfReaching::Instance(), std::logic_error);
}

std::vector<int> gTornDown;
template <int N>
class Numbered : public Singleton<Numbered<N>> {
  friend class Singleton<Numbered<N>>;
  Numbered() = default;

 public:
  ~Numbered() {
    gTornDown.push_back(N);
    if (N == 2) Numbered<0>::Instance();  // reaching a torn-down one makes it again, torn down too
  }
  int value = N;
};

TEST_F(SingletonTest, EachContextHoldsItsOwnAndTearsThemDownNewestFirst) {
  gTornDown.clear();
  Numbered<1>& outer = Numbered<1>::Instance();
  outer.value = 10;
  {
    GameContext inner;
    EXPECT_NE(&Numbered<1>::Instance(), &outer);
    EXPECT_EQ(Numbered<1>::Instance().value, 1);
    Numbered<2>::Instance();
  }
  // Inner makes 1, then 2. Number 2 goes first and its destructor makes 0, which is now the newest
  // and goes next, and 1 goes last.
  EXPECT_EQ(gTornDown, (std::vector<int>{2, 0, 1}));
  EXPECT_EQ(&Numbered<1>::Instance(), &outer);  // the outer context is current again
  EXPECT_EQ(outer.value, 10);
}

}  // namespace
