/*
 * Checks the scene tree through its public calls: lookup by name and path, activation, component
 * life cycle, ownership and queries. The life cycle tests attach components that write each
 * callback into a journal, then compare it with an exact list, so a missing, repeated or misplaced
 * callback fails alike. Where set-up would clutter that list, the journal is cleared just before
 * the step under test.
 */
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace cw {
namespace {

// Records its life cycle into a shared journal as "<name>:<event>".
class Probe : public Component {
 public:
  Probe(std::vector<std::string>& journal, std::string name) : _journal(journal), _name(std::move(name)) {}
  // Runs after the enable entry is written, so whatever it adds to the tree shows up later in the
  // journal. Left empty, it is skipped.
  std::function<void()> onEnable;

 protected:
  void OnCreate() override { _journal.push_back(_name + ":create"); }
  void OnEnable() override {
    _journal.push_back(_name + ":enable");
    if (onEnable) onEnable();
  }
  void OnDisable() override { _journal.push_back(_name + ":disable"); }
  void OnDestroy() override { _journal.push_back(_name + ":destroy"); }

 private:
  // Held by reference and still written to during destruction, so a test must declare the journal
  // before the node: locals are destroyed in reverse order.
  std::vector<std::string>& _journal;
  std::string _name;
};

using Journal = std::vector<std::string>;

TEST(NodeTest, FindsChildrenByNameAndPath) {
  Node root("Root");
  Node& content = root.CreateChild("Content");
  Node& buttons = content.CreateChild("Buttons");
  Node& play = buttons.CreateChild("Play");
  content.CreateChild("Play");  // same name higher up, but not a child of Buttons

  EXPECT_EQ(root.FindChild("Content"), &content);
  EXPECT_EQ(root.FindChild("Buttons"), nullptr);  // only direct children
  EXPECT_EQ(root.Find("Content/Buttons/Play"), &play);
  // Empty path segments are skipped, so leading, doubled and trailing slashes change nothing.
  EXPECT_EQ(root.Find("/Content//Buttons/"), &buttons);
  // With no segments to follow, the search ends where it began.
  EXPECT_EQ(root.Find(""), &root);
  EXPECT_EQ(root.Find("Content/Missing/Play"), nullptr);
  EXPECT_EQ(root.FindDescendant("Play"), &play);  // depth first: Buttons/Play comes before Content/Play
  EXPECT_EQ(play.Parent(), &buttons);
  EXPECT_EQ(content.Child(1).SiblingIndex(), 1u);
}

TEST(NodeTest, ActiveInHierarchyFollowsEveryAncestor) {
  Journal journal;
  Node root("Root");
  Node& a = root.CreateChild("A");
  Node& b = a.CreateChild("B");
  b.AddComponent<Probe>(journal, "b");
  // On an active node both callbacks have run by the time AddComponent returns.
  EXPECT_EQ(journal, (Journal{"b:create", "b:enable"}));

  // Only two of the four calls below change whether B shows: this one logs the disable, and A's
  // return logs the second enable.
  b.SetActive(false);
  a.SetActive(false);  // already inactive below: nothing more to tell
  b.SetActive(true);   // still hidden by A
  EXPECT_FALSE(b.ActiveInHierarchy());
  EXPECT_TRUE(b.ActiveSelf());
  a.SetActive(true);
  EXPECT_TRUE(b.ActiveInHierarchy());
  EXPECT_EQ(journal, (Journal{"b:create", "b:enable", "b:disable", "b:enable"}));
}

TEST(NodeTest, ComponentsAddedToInactiveNodesWaitForActivation) {
  Journal journal;
  Node root("Root");
  root.SetActive(false);
  Probe& p = root.AddComponent<Probe>(journal, "p");
  // Creation does not wait for activation; only the enable does.
  EXPECT_EQ(journal, (Journal{"p:create"}));
  EXPECT_FALSE(p.IsActiveAndEnabled());
  root.SetActive(true);
  p.SetEnabled(false);
  // Repeating the same state is silent: the journal below holds a single disable.
  p.SetEnabled(false);
  root.SetActive(false);
  root.SetActive(true);  // disabled component stays quiet
  // The root is active again by now, so this enables at once and gives the last entry.
  p.SetEnabled(true);
  EXPECT_EQ(journal, (Journal{"p:create", "p:enable", "p:disable", "p:enable"}));
}

TEST(NodeTest, DestroyingDisablesThenDestroysTheWholeSubtree) {
  Journal journal;
  // Held by pointer so that the test can destroy the tree and still read the journal afterwards.
  auto root = std::make_unique<Node>("Root");
  root->AddComponent<Probe>(journal, "root");
  Node& child = root->CreateChild("Child");
  child.AddComponent<Probe>(journal, "child");
  Node& hidden = root->CreateChild("Hidden");
  hidden.SetActive(false);
  hidden.AddComponent<Probe>(journal, "hidden");
  journal.clear();

  // The destroy pass takes later siblings first: Hidden was added after Child, yet its entry comes
  // before.
  root.reset();
  // Every OnDisable first (the hidden one was never enabled), then every OnDestroy, parents first.
  EXPECT_EQ(journal, (Journal{"root:disable", "child:disable", "root:destroy", "hidden:destroy", "child:destroy"}));
}

// A part may reach a sibling's node on its way out (a button that hides its status line): no node
// of a tree being destroyed is freed before every OnDestroy of the tree has run.
TEST(NodeTest, NothingOfADestroyedTreeIsFreedBeforeItsLastOnDestroy) {
  // Logs from its destructor, not from a callback, so the entry marks the moment the component
  // itself goes.
  struct Freed : Component {
    explicit Freed(std::vector<std::string>& journal) : log(journal) {}
    ~Freed() override { log.push_back("freed"); }
    std::vector<std::string>& log;
  };
  struct LooksBack : Component {
    explicit LooksBack(std::vector<std::string>& journal) : log(journal) {}
    void OnDestroy() override { log.push_back("looks back"); }
    std::vector<std::string>& log;
  };
  // Destroying a child through its parent and dropping the whole tree must both give the same
  // order.
  for (const bool throughParent : {false, true}) {
    SCOPED_TRACE(throughParent);
    std::vector<std::string> log;
    auto root = std::make_unique<Node>("Root");
    Node& banner = root->CreateChild("Banner");
    banner.CreateChild("Button").AddComponent<LooksBack>(log);
    banner.CreateChild("Status").AddComponent<Freed>(log);  // freed first of the two
    if (throughParent)
      root->DestroyChild(banner);
    else
      root.reset();
    EXPECT_EQ(log, (std::vector<std::string>{"looks back", "freed"}));
  }
}

TEST(NodeTest, DestroyChildAndRemoveComponent) {
  Journal journal;
  Node root("Root");
  Node& child = root.CreateChild("Child");
  Probe& kept = child.AddComponent<Probe>(journal, "kept");
  Probe& removed = child.AddComponent<Probe>(journal, "removed");
  journal.clear();

  // Disable and destroy both run inside the call, and the other component of the same type stays
  // untouched.
  EXPECT_TRUE(child.RemoveComponent(removed));
  EXPECT_EQ(child.ComponentCount(), 1u);
  EXPECT_EQ(child.GetComponent<Probe>(), &kept);
  EXPECT_EQ(journal, (Journal{"removed:disable", "removed:destroy"}));

  journal.clear();
  Node stranger("Stranger");
  // A node that is not a child of this one is refused, and the journal stays empty until the next
  // call.
  EXPECT_FALSE(root.DestroyChild(stranger));
  EXPECT_TRUE(root.DestroyChild(child));
  EXPECT_EQ(root.ChildCount(), 0u);
  EXPECT_EQ(journal, (Journal{"kept:disable", "kept:destroy"}));
}

TEST(NodeTest, ReparentingMovesActivation) {
  Journal journal;
  Node shown("Shown");
  Node hiddenParent("Hidden");
  hiddenParent.SetActive(false);
  Node& item = shown.CreateChild("Item");
  item.AddComponent<Probe>(journal, "item");
  journal.clear();

  // Detaching hands ownership to the caller; dropping the pointer would destroy the item.
  std::unique_ptr<Node> detached = shown.DetachChild(item);
  ASSERT_NE(detached, nullptr);
  EXPECT_EQ(detached->Parent(), nullptr);
  EXPECT_TRUE(journal.empty());  // an active root stays active
  Node& moved = hiddenParent.AddChild(std::move(detached));
  EXPECT_EQ(moved.Parent(), &hiddenParent);
  // Going from shown to hidden gives exactly one disable, with no destroy or second create for the
  // move.
  EXPECT_EQ(journal, (Journal{"item:disable"}));
  EXPECT_EQ(shown.DetachChild(moved), nullptr);  // not its child any more
}

TEST(NodeTest, CallbacksMayGrowTheTreeWhileItIsWalked) {
  Journal journal;
  Node root("Root");
  root.SetActive(false);
  Probe& p = root.AddComponent<Probe>(journal, "first");
  p.onEnable = [&] {
    // Built on demand when the view shows: the new child is enabled in the same walk.
    root.CreateChild("Late").AddComponent<Probe>(journal, "late");
    root.AddComponent<Probe>(journal, "sibling");
  };
  // The callback adds to the children and components of the very node being activated. The exact
  // list shows that the additions are neither skipped nor enabled a second time.
  root.SetActive(true);
  EXPECT_EQ(journal, (Journal{"first:create", "first:enable", "late:create", "late:enable", "sibling:create",
                              "sibling:enable"}));
}

TEST(NodeTest, ComponentQueriesRespectInactiveNodes) {
  Journal journal;
  Node root("Root");
  Node& off = root.CreateChild("Off");
  off.SetActive(false);
  Probe& inOff = off.AddComponent<Probe>(journal, "off");
  Probe& inRoot = root.CreateChild("On").AddComponent<Probe>(journal, "on");

  // Off comes before On in the tree, so a search that counted inactive nodes would return the
  // wrong probe here.
  EXPECT_EQ(root.GetComponentInChildren<Probe>(), &inRoot);
  // Passing true includes inactive nodes, and tree order then puts Off first.
  EXPECT_EQ(root.GetComponentInChildren<Probe>(true), &inOff);
  EXPECT_EQ(root.GetComponentsInChildren<Probe>(), (std::vector<Probe*>{&inRoot}));
  EXPECT_EQ(root.GetComponentsInChildren<Probe>(true), (std::vector<Probe*>{&inOff, &inRoot}));
}

}  // namespace
}  // namespace cw
