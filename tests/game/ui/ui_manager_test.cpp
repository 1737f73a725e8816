// The window manager on a bare interface scene: pages with loaders the tests hold open, so the
// opening rules show one step at a time.
#include "game/ui/ui_manager.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/platform/log.h"
#include "engine/runtime/frame_loop.h"
#include "engine/runtime/sdl_platform.h"
#include "engine/tasks/error_sink.h"
#include "engine/tasks/scheduler.h"
#include "engine/tasks/task_completion_source.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_components.h"
#include "engine/ui/ui_painter.h"

namespace {

// Kept outside the window that fills it, so the counts run on when a page is destroyed and loaded
// again: two windows made one after the other for the same key give inits == 2.
struct Hooks {
  int inits = 0, shows = 0, closes = 0;
};

// Counts the manager's calls into the Hooks it is pointed at. The overrides use the pointer
// unchecked, so MakePage sets it as soon as the component is added, before the page is handed back
// to the manager.
class ProbeWindow : public BaseWindow {
 public:
  std::string_view typeName() const override { return "ProbeWindow"; }
  void InitProperty() override { ++hooks->inits; }
  void OnShow() override { ++hooks->shows; }
  void OnClose() override { ++hooks->closes; }
  Hooks* hooks = nullptr;
};

class UIManagerTest : public testing::Test {
 protected:
  UIManagerTest() {
    engine::Scene::SetActive(&scene);
    engine::Scheduler::SetCurrent(&tasks);
    scene.SetService(&input);
    scene.SetService<engine::ui::UiPainter>(&painter);
    scene.SetService(&screen);
    engine::ui::RegisterUiComponents();
  }
  // Runs before the members are destroyed, so neither the current scheduler nor the active scene
  // is left pointing at a dead object. The scheduler goes first, the reverse of the constructor.
  ~UIManagerTest() override {
    engine::Scheduler::SetCurrent(nullptr);
    engine::Scene::SetActive(nullptr);
  }

  // Stands in for an asset load. Its parameters are taken by value because the coroutine can stay
  // suspended long after the loader that started it has returned.
  static engine::Task<engine::GameObject*> MakePage(engine::Task<void> gate, std::string name,
                                                    UIWindowType layer, Hooks* hooks) {
    // An exception set on the gate is rethrown here, so a failed load makes neither a layer root
    // nor a page.
    co_await gate;
    engine::ui::RectTransform* root = UIManager::Instance().GetTargetWindowRoot(layer);
    engine::GameObject& page = engine::Scene::Active()->CreateObject(name, &root->gameObject());
    // Set off from the layer's edges on purpose: the first-opening test expects 0 afterwards,
    // which shows that the manager has normalised the page.
    page.AddComponent<engine::ui::RectTransform>().SetOffsetMin({25, 25});
    page.AddComponent<ProbeWindow>().hooks = hooks;
    co_return &page;
  }

  /// Registers `key` with a loader that finishes once Release(key) is called (or at once).
  void Register(UIName key, UIWindowType layer, bool immediate = true) {
    // A fresh gate replaces any earlier one for the key, even if RegistPage then throws on a
    // duplicate. The loader already registered holds its own shared pointer and still waits on the
    // old gate.
    gates[key] = std::make_shared<engine::TaskCompletionSource<void>>();
    if (immediate) gates[key]->SetResult();
    auto gate = gates[key];
    // A std::map never moves its elements, so this address stays good while tests add further
    // keys.
    Hooks* h = &hooks[key];
    std::string name(EnumName(key));
    UIManager::Instance().RegistPage(
        key, std::make_unique<PageBean>(key, [gate, name, layer, h](engine::Transform&) {
          return MakePage(gate->task(), name, layer, h);
        }));
  }
  // A gate takes one result, so this is for keys registered with immediate = false. The tests step
  // a frame afterwards before they look at the page.
  void Release(UIName key) { gates[key]->SetResult(); }
  void Frame() { loop.Frame(1.0f / 60); }
  std::vector<std::string> CanvasChildren() {
    std::vector<std::string> names;
    for (auto& c : UIManager::Instance().gameObject().children()) names.push_back(c->name());
    return names;
  }
  // Throws for a key that was never registered. The tests use the result unchecked, so call it
  // only once the page has loaded.
  engine::GameObject* Page(UIName key) { return UIManager::Instance().pages.at(key)->_pageGo.get(); }

  // Declaration order matters: the scheduler needs the scene's time, the platform needs the input,
  // and the loop needs the scene, the platform and the scheduler. Destruction runs the other way,
  // so the loop goes before what it points to.
  engine::Scene scene;
  engine::Scheduler tasks{scene.time()};
  engine::Input input;
  engine::HeadlessPlatform platform{input};
  engine::FrameLoop loop{scene, {.platform = &platform, .tasks = &tasks}};
  engine::ui::NullUiPainter painter;
  engine::ui::ScreenSize screen{{540, 960}};
  std::map<UIName, std::shared_ptr<engine::TaskCompletionSource<void>>> gates;
  std::map<UIName, Hooks> hooks;
  engine::LogCapture log;
};

TEST_F(UIManagerTest, TheCanvasIsMadeOnFirstUseWithEveryLayerAndNoRootYet) {
  UIManager& ui = UIManager::Instance();
  EXPECT_EQ(ui.gameObject().name(), "UIManager");
  EXPECT_NE(ui.gameObject().GetComponent<engine::ui::Canvas>(), nullptr);
  EXPECT_EQ(ui.rootTrans, &ui.gameObject().transform());
  ASSERT_EQ(ui.m_WindowRootDic.size(), 11u);
  for (auto& [type, info] : ui.m_WindowRootDic) {
    // A layer's enum value serves as its start depth and, once made, as the name of its root:
    // Bottom is 2, Top is 800.
    EXPECT_EQ(info.startDepth, static_cast<int>(type));
    EXPECT_FALSE(info.root);
  }
  EXPECT_TRUE(CanvasChildren().empty());
}

// The six layers are asked for out of order, and their numbers must be compared as numbers. Sorted
// as text, "10", "100" and "1000" would all come before "2".
TEST_F(UIManagerTest, LayerRootsStayInNumericOrderWhateverTheOrderOfCreation) {
  UIManager& ui = UIManager::Instance();
  for (UIWindowType type : {UIWindowType::Top, UIWindowType::Bottom, UIWindowType::Debug,
                            UIWindowType::Normal, UIWindowType::Top2, UIWindowType::Fixed})
    ui.GetTargetWindowRoot(type);
  EXPECT_EQ(CanvasChildren(), (std::vector<std::string>{"2", "10", "100", "800", "1000", "5000"}));
  // Asked again, the same root; it covers the whole canvas.
  engine::ui::RectTransform* top = ui.GetTargetWindowRoot(UIWindowType::Top);
  EXPECT_EQ(top, ui.GetTargetWindowRoot(UIWindowType::Top));
  EXPECT_EQ(top->anchorMin(), glm::vec2(0));
  EXPECT_EQ(top->anchorMax(), glm::vec2(1));
  EXPECT_EQ(top->sizeDelta(), glm::vec2(0));
  // 7 is no layer's number, so there is no entry to make a root for and the answer is null.
  EXPECT_EQ(ui.GetTargetWindowRoot(static_cast<UIWindowType>(7)), nullptr);
}

// With its gate already open the loader never suspends, so the load, InitProperty, the callback
// and OnShow have all run when OpenPage returns. No frame is stepped here.
TEST_F(UIManagerTest, AFirstOpeningLoadsInitialisesNormalisesShowsAndCallsBack) {
  Register(UIName::MainPanel, UIWindowType::Bottom);
  std::vector<std::string> calls;
  UIManager::Instance().OpenPage(UIName::MainPanel, [&](engine::GameObject& page) {
    calls.push_back(page.name() + " shows=" + std::to_string(hooks[UIName::MainPanel].shows));
  });
  EXPECT_EQ(calls, std::vector<std::string>{"MainPanel shows=0"});  // the callback comes before OnShow
  EXPECT_EQ(hooks[UIName::MainPanel].inits, 1);
  EXPECT_EQ(hooks[UIName::MainPanel].shows, 1);
  EXPECT_TRUE(UIManager::Instance().isOpen(UIName::MainPanel));
  auto* rect = Page(UIName::MainPanel)->GetComponent<engine::ui::RectTransform>();
  // MakePage left this at 25; the manager has stretched the page over its layer.
  EXPECT_EQ(rect->offsetMin(), glm::vec2(0));
  EXPECT_EQ(Page(UIName::MainPanel)->transform().parent()->gameObject().name(), "2");
  EXPECT_TRUE(log.Contains("Open Page: MainPanel"));
}

// Both pages share one layer, so their sibling indices tell which is on top: GiftPanel starts at 0
// under BoxPanel at 1, and opening it again swaps them.
TEST_F(UIManagerTest, ReopeningAnOpenPageRaisesItWithoutOnShowAndAHiddenOneShowsAgainWithoutInit) {
  Register(UIName::GiftPanel, UIWindowType::Normal);
  Register(UIName::BoxPanel, UIWindowType::Normal);
  UIManager& ui = UIManager::Instance();
  ui.OpenPage(UIName::GiftPanel);
  ui.OpenPage(UIName::BoxPanel);
  ASSERT_EQ(Page(UIName::GiftPanel)->transform().siblingIndex(), 0);

  int called = 0;
  ui.OpenPage(UIName::GiftPanel, [&](engine::GameObject&) { ++called; });
  EXPECT_EQ(called, 1);
  EXPECT_EQ(Page(UIName::GiftPanel)->transform().siblingIndex(), 1);  // top of its layer
  EXPECT_EQ(hooks[UIName::GiftPanel].shows, 1);

  ui.ClosePage(UIName::GiftPanel);
  EXPECT_FALSE(ui.isOpen(UIName::GiftPanel));
  EXPECT_TRUE(ui.isLoad(UIName::GiftPanel));
  EXPECT_EQ(hooks[UIName::GiftPanel].closes, 1);
  ui.ClosePage(UIName::GiftPanel);  // hidden: no second OnClose
  EXPECT_EQ(hooks[UIName::GiftPanel].closes, 1);

  // BoxPanel is still open, so this only raises it. GiftPanel drops to index 0, and the 1 expected
  // at the end can only come from its own reopening.
  ui.OpenPage(UIName::BoxPanel);
  ui.OpenPage(UIName::GiftPanel, [&](engine::GameObject&) { ++called; });
  EXPECT_EQ(called, 2);
  EXPECT_EQ(hooks[UIName::GiftPanel].shows, 2);
  EXPECT_EQ(hooks[UIName::GiftPanel].inits, 1);
  EXPECT_EQ(Page(UIName::GiftPanel)->transform().siblingIndex(), 1);
}

// The gate stays shut across both requests, so the second finds the page still loading. After the
// release there is one window, one init and one show, and only callback 1 has run.
TEST_F(UIManagerTest, ASecondOpeningWhileLoadingIsDroppedAndItsCallbackNeverRuns) {
  Register(UIName::TopUI, UIWindowType::Top, /*immediate=*/false);
  std::vector<int> called;
  UIManager& ui = UIManager::Instance();
  ui.OpenPage(UIName::TopUI, [&](engine::GameObject&) { called.push_back(1); });
  ui.OpenPage(UIName::TopUI, [&](engine::GameObject&) { called.push_back(2); });
  Frame();
  EXPECT_FALSE(ui.isLoad(UIName::TopUI));
  Release(UIName::TopUI);
  Frame();
  EXPECT_EQ(called, std::vector<int>{1});
  EXPECT_EQ(hooks[UIName::TopUI].inits, 1);
  EXPECT_EQ(hooks[UIName::TopUI].shows, 1);
  EXPECT_EQ(scene.FindObjectsOfType<ProbeWindow>().size(), 1u);
  // Both requests were written down, the dropped one too.
  int lines = 0;
  // The comparison adds 1 for each exact match, so other log lines leave the count alone.
  for (auto& l : log.lines()) lines += l == "Open Page: TopUI";
  EXPECT_EQ(lines, 2);
}

// MainPanel is asked for first but TopUI's gate opens first, so TopUI shows first. The layers
// still end up as "2", "800", since root order follows the layer numbers and not the loads.
TEST_F(UIManagerTest, PagesLoadingTogetherShowInTheOrderTheirLoadsFinish) {
  Register(UIName::MainPanel, UIWindowType::Bottom, false);
  Register(UIName::TopUI, UIWindowType::Top, false);
  std::vector<std::string> order;
  UIManager& ui = UIManager::Instance();
  ui.OpenPage(UIName::MainPanel, [&](engine::GameObject& p) { order.push_back(p.name()); });
  ui.OpenPage(UIName::TopUI, [&](engine::GameObject& p) { order.push_back(p.name()); });
  Release(UIName::TopUI);
  Frame();
  Release(UIName::MainPanel);
  Frame();
  EXPECT_EQ(order, (std::vector<std::string>{"TopUI", "MainPanel"}));
  EXPECT_EQ(CanvasChildren(), (std::vector<std::string>{"2", "800"}));
}

TEST_F(UIManagerTest, UnregisteredKeysShowNothingAndClosingThemQuietlyDoesNothing) {
  std::vector<std::string> errors;
  // The error of the unregistered key surfaces through the task system and not as an exception
  // from OpenPage, so a sink collects it. The sink refers to a local vector and is taken out again
  // below, before that vector goes.
  engine::SetTaskErrorSink([&](const std::string& e) { errors.push_back(e); });
  UIManager& ui = UIManager::Instance();
  bool called = false;
  ui.OpenPage(UIName::SelectSkyBoxPanel, [&](engine::GameObject&) { called = true; });
  Frame();
  EXPECT_FALSE(called);
  EXPECT_TRUE(log.Contains("Open Page: SelectSkyBoxPanel"));
  EXPECT_EQ(errors.size(), 1u);
  engine::SetTaskErrorSink(nullptr);
  EXPECT_NO_THROW(ui.ClosePage(UIName::SelectSkyBoxPanel));
  // Only the destroying form insists on a known key; the plain close above returns quietly for the
  // same one.
  EXPECT_THROW(ui.ClosePage(UIName::SelectSkyBoxPanel, true), std::out_of_range);
}

// Neither form of closing reaches OnClose here, because no window exists until the page has been
// loaded.
TEST_F(UIManagerTest, AKeyRegistersOnceAndAnUnloadedPageGetsNoOnClose) {
  Register(UIName::SetPanel, UIWindowType::Top2);
  EXPECT_THROW(Register(UIName::SetPanel, UIWindowType::Top2), std::invalid_argument);
  UIManager::Instance().ClosePage(UIName::SetPanel);
  UIManager::Instance().ClosePage(UIName::SetPanel, true);
  EXPECT_EQ(hooks[UIName::SetPanel].closes, 0);
}

// The key stays registered after its page is destroyed, so the next opening runs the same loader.
// Its gate is still open, which is why the second page is also there at once, with inits going
// from 1 to 2.
TEST_F(UIManagerTest, DestroyingAPageSendsItBackToRegisteredAndTheNextOpeningLoadsAgain) {
  Register(UIName::VideoCoin, UIWindowType::Normal2);
  UIManager& ui = UIManager::Instance();
  ui.OpenPage(UIName::VideoCoin);
  ui.ClosePage(UIName::VideoCoin);
  ui.ClosePage(UIName::VideoCoin, true);  // hidden, yet loaded: OnClose once more, then gone
  EXPECT_EQ(hooks[UIName::VideoCoin].closes, 2);
  EXPECT_FALSE(ui.isLoad(UIName::VideoCoin));
  EXPECT_EQ(ui.Window(UIName::VideoCoin), nullptr);
  ui.OpenPage(UIName::VideoCoin);
  EXPECT_EQ(hooks[UIName::VideoCoin].inits, 2);
  EXPECT_TRUE(ui.isOpen(UIName::VideoCoin));
  EXPECT_NE(ui.Window(UIName::VideoCoin), nullptr);
}

// A page that cannot be loaded once kept "loading" for good, and its chain stopped there. Now
// it is logged and told once, never tried again, and each opening goes on along its chain.
TEST_F(UIManagerTest, APageThatCannotBeLoadedIsLoggedOnceAndEachOpeningGoesOn) {
  gates[UIName::Loading] = std::make_shared<engine::TaskCompletionSource<void>>();
  auto gate = gates[UIName::Loading];
  Hooks* h = &hooks[UIName::Loading];
  int loads = 0;
  // Built by hand instead of through Register, because the test also counts the loader's runs and
  // sets goOn before the bean is handed over.
  auto bean = std::make_unique<PageBean>(UIName::Loading, [gate, h, &loads](engine::Transform&) {
    ++loads;
    return MakePage(gate->task(), "Loading", UIWindowType::Top3, h);
  });
  int wentOn = 0;
  bean->goOn = [&wentOn] { ++wentOn; };
  UIManager::Instance().RegistPage(UIName::Loading, std::move(bean));
  std::vector<UIName> told;
  UIManager::Instance().onPageFailed = [&told](UIName key) { told.push_back(key); };
  engine::LogCapture log;
  UIManager::Instance().OpenPage(UIName::Loading);
  // The page is already waiting at its gate, so the error comes out of MakePage's co_await and
  // ends the load with no page made.
  gate->SetException(std::make_exception_ptr(std::runtime_error("no such asset")));
  Frame();
  EXPECT_FALSE(UIManager::Instance().pages.at(UIName::Loading)->isLoading);
  EXPECT_EQ(wentOn, 1);
  UIManager::Instance().OpenPage(UIName::Loading);
  Frame();
  // The second opening goes on along the chain without calling the loader: goOn has run twice, the
  // load once.
  EXPECT_EQ(wentOn, 2);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(h->shows, 0);
  EXPECT_EQ(told, std::vector<UIName>{UIName::Loading});
  int failures = 0;
  for (const std::string& line : log.lines()) {
    failures += line == "page Loading not loaded: no such asset";
    // The manager has to deal with the failure itself; it must not turn up a second time as an
    // unhandled task error.
    EXPECT_EQ(line.find("Unhandled"), std::string::npos) << line;
  }
  EXPECT_EQ(failures, 1);
}

}  // namespace
