/*
 * Checks how NodePath::LinkNode fills a component's pointers from its binding table, and how
 * NodePath::FindChild searches a subtree by name. The fixture builds a small tree below one panel
 * object; the binding tests then add a Panel component to it and let its fields be filled in table
 * order, by path, by node name or by the field's own name. A target that is not found raises
 * NodePathError and ends the binding there.
 */
#include "game/core/node_path.h"

#include <gtest/gtest.h>

#include "engine/scene/scene.h"

namespace {

class Marker : public engine::Component {};

class Panel : public engine::Component {
 public:
  engine::GameObject* byPath = nullptr;
  engine::GameObject* byName = nullptr;
  engine::GameObject* title = nullptr;  // by its own field name
  Marker* marker = nullptr;
  engine::Transform* root = nullptr;

  static const NodeBindings<Panel>& Bindings() {
    // Row order matters to the tests: byPath comes first, so a failure there must leave byName
    // unset.
    static const NodeBindings<Panel> table{
        NodeField<Panel>("byPath", &Panel::byPath, NodePath("node/title", "other")),
        NodeField<Panel>("byName", &Panel::byName, NodePath(std::nullopt, "other")),
        NodeField<Panel>("title", &Panel::title),
        NodeField<Panel>("marker", &Panel::marker, NodePath("node")),
        NodeField<Panel>("root", &Panel::root, NodePath(std::nullopt, "panel")),
    };
    return table;
  }
};

class NodePathTest : public testing::Test {
 protected:
  NodePathTest() {
    auto& node = scene.CreateObject("node", &panel);
    node.AddComponent<Marker>();
    nodeTitle = &scene.CreateObject("title", &node);
    auto& deep = scene.CreateObject("deep", &panel);
    other = &scene.CreateObject("other", &deep);
    scene.CreateObject("other", &panel);  // later in pre-order than deep/other
  }
  engine::Scene scene;
  // Declared after scene because its initializer calls into it; both are ready before the
  // constructor body hangs the children below panel.
  engine::GameObject& panel = scene.CreateObject("panel");
  engine::GameObject* nodeTitle;
  engine::GameObject* other;
};

TEST_F(NodePathTest, PathThenNameThenFieldName) {
  Panel& p = panel.AddComponent<Panel>();
  NodePath::LinkNode(p);
  EXPECT_EQ(p.byPath, nodeTitle);  // path wins over name
  EXPECT_EQ(p.byName, other);      // first hit in pre-order
  EXPECT_EQ(p.title, nodeTitle);
  EXPECT_EQ(p.marker, panel.FindChild("node")->GetComponent<Marker>());
  EXPECT_EQ(p.root, &panel.transform());  // the node itself matches its own name
}

TEST_F(NodePathTest, MissingTargetStopsBindingThere) {
  // With "node" renamed, the path "node/title" of byPath leads nowhere. Its second argument
  // "other" would still match a node, so the throw shows that a path that misses is not rescued by
  // the name.
  panel.FindChild("node")->SetName("renamed");
  Panel& p = panel.AddComponent<Panel>();
  EXPECT_THROW(NodePath::LinkNode(p), NodePathError);
  EXPECT_EQ(p.byName, nullptr);  // after the failing field: left unbound
}

TEST_F(NodePathTest, FindChildReturnsItselfFirst) {
  auto& inner = scene.CreateObject("panel", &panel);
  EXPECT_EQ(NodePath::FindChild(panel, "panel"), &panel);
  // The search only goes down: the panel above "deep" and the "panel" object beside it are both
  // out of reach.
  EXPECT_EQ(NodePath::FindChild(*panel.FindChild("deep"), "panel"), nullptr);
  (void)inner;
}

}  // namespace
