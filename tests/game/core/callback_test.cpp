#include "game/core/callback.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Base {
  virtual ~Base() = default;
  virtual void OnHit(int v) { last = v; }
  void OnOther(int v) { last = -v; }
  int last = 0;
};
struct Other {
  virtual ~Other() = default;
  int pad = 0;
};
// Base sits after Other, so a Base pointer to a Derived is not the Derived's address.
struct Derived : Other, Base {
  void OnHit(int v) override { last = v * 10; }
};

int gFree = 0;
void FreeHandler(int v) { gFree = v; }
void OtherFree(int v) { gFree = -v; }

TEST(CallBackTest, IdentityIsTargetAndHandler) {
  Base a, b;
  // Made separately from the same pair: equal, which is how listeners are removed.
  EXPECT_EQ(CallBack<int>(&a, &Base::OnHit), CallBack<int>(&a, &Base::OnHit));
  EXPECT_FALSE(CallBack<int>(&a, &Base::OnHit) == CallBack<int>(&b, &Base::OnHit));
  EXPECT_FALSE(CallBack<int>(&a, &Base::OnHit) == CallBack<int>(&a, &Base::OnOther));
  EXPECT_EQ(CallBack<int>(&FreeHandler), CallBack<int>(&FreeHandler));
  EXPECT_FALSE(CallBack<int>(&FreeHandler) == CallBack<int>(&OtherFree));
  EXPECT_EQ(CallBack<int>(), CallBack<int>());
  EXPECT_FALSE(CallBack<int>() == CallBack<int>(&FreeHandler));

  // A lambda is itself only: copies are equal, a second one made alike is not.
  auto lambda = [](int) {};
  CallBack<int> first(lambda);
  CallBack<int> copy = first;
  EXPECT_EQ(first, copy);
  EXPECT_FALSE(first == CallBack<int>(lambda));
}

TEST(CallBackTest, DerivedAndBasePointersToOneObjectAgree) {
  Derived d;
  Base* asBase = &d;
  ASSERT_NE(static_cast<void*>(asBase), static_cast<void*>(&d));
  CallBack<int> viaDerived(&d, &Base::OnHit);
  CallBack<int> viaBase(asBase, &Base::OnHit);
  EXPECT_EQ(viaDerived, viaBase);
  viaDerived(4);  // virtual handlers dispatch to the override
  EXPECT_EQ(d.last, 40);
}

TEST(CallBackTest, CallsEachKindOfHandler) {
  Base a;
  CallBack<int>{&a, &Base::OnOther}(3);
  EXPECT_EQ(a.last, -3);
  CallBack<int>{&FreeHandler}(8);
  EXPECT_EQ(gFree, 8);
  int count = 0;
  CallBack<> counter([&count]() mutable { ++count; });
  CallBack<> copy = counter;  // copies share the closure
  counter();
  copy();
  EXPECT_EQ(count, 2);

  struct Reader {
    std::string got;
    void Read(const std::string& s) const { const_cast<Reader*>(this)->got = s; }
  };
  const Reader reader;
  CallBack<std::string>(&reader, &Reader::Read)(std::string("row"));
  EXPECT_EQ(reader.got, "row");

  EXPECT_FALSE(CallBack<int>(static_cast<Base*>(nullptr), &Base::OnHit));
  EXPECT_FALSE(CallBack<int>(static_cast<void (*)(int)>(nullptr)));
}

}  // namespace
