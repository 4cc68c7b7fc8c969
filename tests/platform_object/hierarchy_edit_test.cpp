// Hierarchy edits made inside lifecycle callbacks: every edit, in every callback, at every depth
// of a small hierarchy, with the states that must hold after each step of the object's life.
//
//     Root ── Child ── Grandchild
//          └─ Sibling               Shelf (inactive, at the root)
//
// Each object carries a Probe that counts its callbacks in a record that outlives it. The probe
// of the host (the object at the case's depth) makes the case's edit the first time it receives
// the case's callback. The hierarchy is built inactive, activated, started, deactivated,
// reactivated, destroyed at the end of a frame and finally torn down with its scene.
#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <string>
#include <vector>

#include "support/engine_test.h"

#include "platform/object/behaviour.h"
#include "platform/object/transform.h"
#include "platform/scene/scene.h"

using namespace platform;

namespace {

enum class Callback { Awake, OnEnable, Start, OnDisable, OnDestroy };
enum class Edit { AddChild, AddSibling, Remove, Reparent, Activate, Deactivate, Destroy, DestroyImmediate };
enum class Depth { Root, Child, Grandchild };

constexpr std::array kCallbacks{Callback::Awake, Callback::OnEnable, Callback::Start, Callback::OnDisable,
                                Callback::OnDestroy};
constexpr std::array kEdits{Edit::AddChild, Edit::AddSibling, Edit::Remove,  Edit::Reparent,
                            Edit::Activate, Edit::Deactivate, Edit::Destroy, Edit::DestroyImmediate};
constexpr std::array kDepths{Depth::Root, Depth::Child, Depth::Grandchild};

const char* Name(Callback c) {
    constexpr const char* names[] = {"Awake", "OnEnable", "Start", "OnDisable", "OnDestroy"};
    return names[static_cast<int>(c)];
}
const char* Name(Edit e) {
    constexpr const char* names[] = {"AddChild", "AddSibling", "Remove",  "Reparent",
                                     "Activate", "Deactivate", "Destroy", "DestroyImmediate"};
    return names[static_cast<int>(e)];
}
const char* Name(Depth d) {
    constexpr const char* names[] = {"Root", "Child", "Grandchild"};
    return names[static_cast<int>(d)];
}

// What one probe received; kept by the test, so it can be read after the probe is deleted.
struct Record {
    std::string name;
    int awake = 0, enable = 0, start = 0, disable = 0, destroy = 0;
    std::vector<std::string> faults;  // calls out of order
    size_t objectsAtDestroy = 0;      // the scene's object count in OnDestroy
};

struct Case {
    Callback callback;
    Edit edit;
    Depth depth;
};

// The scene of one case: its objects and the records of their probes.
struct World {
    std::deque<Record> records;
    Ref<SceneObject> root, child, grandchild, sibling, shelf;
    Ref<SceneObject> added;  // made by an Add edit
    Ref<SceneObject> host;   // the object at the case's depth
    std::vector<Ref<Behaviour>> probes;
    bool fired = false;  // the edit was made
};

class Probe : public Behaviour {
public:
    Record* record = nullptr;
    World* world = nullptr;
    const Case* edit = nullptr;  // set on the host's probe only

    void Awake() override { Note(Callback::Awake); }
    void OnEnable() override { Note(Callback::OnEnable); }
    void Start() override { Note(Callback::Start); }
    void OnDisable() override { Note(Callback::OnDisable); }
    void OnDestroy() override { Note(Callback::OnDestroy); }

private:
    void Note(Callback c) {
        Record& r = *record;
        auto fault = [&](const std::string& what) { r.faults.push_back(std::string(Name(c)) + ": " + what); };
        if (r.destroy > 0) fault("after OnDestroy");
        if (c != Callback::Awake && r.awake == 0) fault("before Awake");
        switch (c) {
            case Callback::Awake:
                if (++r.awake > 1) fault("twice");
                break;
            case Callback::OnEnable:
                if (r.enable != r.disable) fault("while enabled");
                ++r.enable;
                if (!isActiveAndEnabled()) fault("while inactive");
                break;
            case Callback::Start:
                if (++r.start > 1) fault("twice");
                if (!isActiveAndEnabled()) fault("while inactive");
                break;
            case Callback::OnDisable:
                if (r.enable != r.disable + 1) fault("while disabled");
                ++r.disable;
                break;
            case Callback::OnDestroy:
                ++r.destroy;
                if (r.enable != r.disable) fault("while enabled");
                break;
        }
        if (edit && edit->callback == c && !world->fired) {
            world->fired = true;
            MakeEdit();
        }
    }

    void MakeEdit() {
        World& w = *world;
        SceneObject& self = sceneObject();
        Transform* parent = self.transform().parent();
        switch (edit->edit) {
            case Edit::AddChild:
            case Edit::AddSibling: {
                // Built inactive, so that its probe is awoken by its own activation, under its parent.
                w.records.push_back({"Added", 0, 0, 0, 0, 0, {}});
                auto& o = SceneObject::Create("Added");
                o.SetActive(false);
                auto& probe = o.AddComponent<Probe>();
                probe.record = &w.records.back();
                probe.world = &w;
                w.probes.push_back(&probe);
                w.added = &o;
                Transform* under = edit->edit == Edit::AddChild ? &self.transform() : parent;
                o.transform().SetParent(under);
                o.SetActive(true);
                break;
            }
            case Edit::Remove: self.transform().SetParent(nullptr); break;
            case Edit::Reparent: self.transform().SetParent(&w.shelf->transform()); break;
            case Edit::Activate: w.root->SetActive(true); break;
            case Edit::Deactivate: self.SetActive(false); break;
            case Edit::Destroy: platform::Destroy(&self); break;
            case Edit::DestroyImmediate: Scene::Active().DestroyImmediate(self); break;
        }
    }
};

class HierarchyEdits : public tidyfold_test::EngineTest, public ::testing::WithParamInterface<Case> {
protected:
    World w;

    SceneObject& Make(const std::string& name, Ref<SceneObject> parent) {
        auto& o = SceneObject::Create(name);
        if (parent) o.transform().SetParent(&parent->transform());
        w.records.push_back({name, 0, 0, 0, 0, 0, {}});
        return o;
    }
    // The probes join once the whole hierarchy stands, so that every callback comes from a walk.
    void AddProbe(SceneObject& o, Record& r, bool host) {
        auto& p = o.AddComponent<Probe>();
        p.record = &r;
        p.world = &w;
        if (host) p.edit = &GetParam();
        w.probes.push_back(&p);
    }

    // The states that hold whatever a callback did: no live object active under an inactive
    // parent, and the flags agree with the probes; after a frame, every active probe has started.
    void ExpectConsistent(const char* step, bool afterFrame = false) {
        SCOPED_TRACE(step);
        for (auto& o : Scene::Active().objects()) {
            if (o->destroyed()) continue;
            Transform* p = o->transform().parent();
            bool expected = o->activeSelf() && (!p || p->sceneObject().activeInHierarchy());
            EXPECT_EQ(o->activeInHierarchy(), expected) << o->GetName() << " under " << (p ? p->GetName() : "the root");
            if (p) {
                EXPECT_FALSE(p->sceneObject().destroyed()) << o->GetName() << " has a destroyed parent";
            }
        }
        for (const Ref<Behaviour>& ref : w.probes) {
            auto* probe = static_cast<Probe*>(ref.get());
            if (!probe) continue;
            const Record& r = *probe->record;
            EXPECT_FALSE(probe->sceneObject().destroyed()) << r.name << " outlives its object";
            if (probe->sceneObject().activeInHierarchy()) {
                EXPECT_EQ(r.awake, 1) << r.name << " is active";
            }
            EXPECT_EQ(r.enable - r.disable, probe->isActiveAndEnabled() ? 1 : 0) << r.name;
            EXPECT_EQ(r.destroy, 0) << r.name << " is live";
            if (afterFrame && probe->isActiveAndEnabled()) {
                EXPECT_EQ(r.start, 1) << r.name;
            }
        }
        for (const Record& r : w.records) EXPECT_TRUE(r.faults.empty()) << r.name << ": " << r.faults.front();
    }
};

TEST_P(HierarchyEdits, LeaveTheHierarchyConsistentAndEveryCallbackOnce) {
    const Case& c = GetParam();
    auto& shelf = SceneObject::Create("Shelf");
    shelf.SetActive(false);
    w.shelf = &shelf;
    auto& root = Make("Root", nullptr);
    w.root = &root;
    root.SetActive(false);
    w.child = &Make("Child", w.root);
    w.grandchild = &Make("Grandchild", w.child);
    w.sibling = &Make("Sibling", w.root);
    w.host = c.depth == Depth::Root ? w.root : c.depth == Depth::Child ? w.child : w.grandchild;
    AddProbe(*w.root, w.records[0], c.depth == Depth::Root);
    AddProbe(*w.child, w.records[1], c.depth == Depth::Child);
    AddProbe(*w.grandchild, w.records[2], c.depth == Depth::Grandchild);
    AddProbe(*w.sibling, w.records[3], false);
    EXPECT_EQ(w.records[0].awake, 0);

    w.root->SetActive(true);  // Awake and OnEnable, root first
    ExpectConsistent("activated");
    Frame();  // Start
    ExpectConsistent("started", true);
    if (w.root) w.root->SetActive(false);  // OnDisable
    ExpectConsistent("deactivated");
    if (w.root) w.root->SetActive(true);
    ExpectConsistent("reactivated");
    Frame();
    ExpectConsistent("reactivated and started", true);

    if (c.callback != Callback::OnDestroy) {
        EXPECT_TRUE(w.fired) << "the host received " << Name(c.callback);
        // The edit's own result, before the hierarchy goes.
        switch (c.edit) {
            case Edit::Remove: EXPECT_EQ(w.host->transform().parent(), nullptr); break;
            case Edit::Reparent:
                EXPECT_EQ(w.host->transform().parent(), &w.shelf->transform());
                EXPECT_FALSE(w.host->activeInHierarchy());
                break;
            case Edit::Deactivate:  // the root is set active again by the steps above
                if (c.depth != Depth::Root) {
                    EXPECT_FALSE(w.host->activeSelf());
                }
                break;
            case Edit::Destroy:
            case Edit::DestroyImmediate:
                EXPECT_FALSE(w.host);
                if (c.depth != Depth::Grandchild) {
                    EXPECT_FALSE(w.grandchild) << "destroyed with its parent";
                }
                break;
            case Edit::AddChild:
            case Edit::AddSibling:
                ASSERT_TRUE(w.added);
                EXPECT_EQ(w.added->transform().parent(),
                          c.edit == Edit::AddChild ? &w.host->transform() : w.host->transform().parent());
                break;
            case Edit::Activate: EXPECT_TRUE(w.root->activeInHierarchy()); break;
        }
    }

    // The root goes, and with it what is still under it (OnDisable and OnDestroy, children first).
    std::vector<Ref<SceneObject>> doomed;
    for (Ref<SceneObject> o : {w.root, w.child, w.grandchild, w.sibling, w.added})
        if (o && w.root && o->transform().root() == &w.root->transform()) doomed.push_back(o);
    if (w.root) platform::Destroy(w.root.get());
    Frame();
    ExpectConsistent("destroyed");
    for (auto& o : doomed) EXPECT_FALSE(o) << "destroyed with the root";
    EXPECT_TRUE(w.fired) << "the host received " << Name(c.callback);
    Frame();

    Engine::Reset();  // whatever an edit left elsewhere goes with the scene
    for (const Record& r : w.records) {
        EXPECT_TRUE(r.faults.empty()) << r.name << ": " << r.faults.front();
        if (r.awake == 0) continue;
        EXPECT_EQ(r.destroy, 1) << r.name << " was awoken";
        EXPECT_EQ(r.enable, r.disable) << r.name;
    }
}

std::vector<Case> AllCases() {
    std::vector<Case> cases;
    for (Callback c : kCallbacks)
        for (Edit e : kEdits)
            for (Depth d : kDepths) cases.push_back({c, e, d});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryCallbackEditAndDepth, HierarchyEdits, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<Case>& p) {
                             return std::string(Name(p.param.depth)) + Name(p.param.callback) + Name(p.param.edit);
                         });

}  // namespace

namespace {

class Walks : public tidyfold_test::EngineTest {};

// Counts its callbacks in a record that outlives it; destroys itself (the component) in the
// callback named by `selfDestroyIn`.
class Counter : public Behaviour {
public:
    Record* record = nullptr;
    int selfDestroyIn = -1;

    void Awake() override { Note(Callback::Awake, ++record->awake); }
    void OnEnable() override { Note(Callback::OnEnable, ++record->enable); }
    void OnDisable() override { Note(Callback::OnDisable, ++record->disable); }
    void OnDestroy() override {
        record->objectsAtDestroy = Scene::Active().objectCount();
        Note(Callback::OnDestroy, ++record->destroy);
    }

private:
    void Note(Callback c, int count) {
        if (count == 1 && selfDestroyIn == static_cast<int>(c)) Scene::Active().DestroyImmediate(*this);
    }
};

TEST_F(Walks, AChildAndItsParentDestroyedInOneFrameEachGoOnce) {
    std::deque<Record> records(3);
    auto& root = SceneObject::Create("Root");
    auto& child = SceneObject::Create("Child");
    auto& grandchild = SceneObject::Create("Grandchild");
    child.transform().SetParent(&root.transform());
    grandchild.transform().SetParent(&child.transform());
    auto& keep = SceneObject::Create("Kept");
    root.SetActive(false);
    size_t i = 0;
    for (SceneObject* o : {&root, &child, &grandchild}) o->AddComponent<Counter>().record = &records[i++];
    root.SetActive(true);
    Frame();
    platform::Destroy(&grandchild);
    platform::Destroy(&root);
    platform::Destroy(&child);
    Frame();
    EXPECT_EQ(records[0].objectsAtDestroy, 2u) << "the root and the kept object are left when the root hears of it";
    EXPECT_EQ(Scene::Active().objectCount(), 1u);
    ASSERT_EQ(Scene::Active().objects().size(), 1u);
    EXPECT_EQ(Scene::Active().objects().front().get(), &keep);
    for (const Record& r : records) {
        EXPECT_EQ(r.destroy, 1);
        EXPECT_EQ(r.disable, 1);
    }
}

TEST_F(Walks, AComponentThatDestroysItselfInItsOwnCallbackHearsEachCallbackOnce) {
    for (Callback c : {Callback::Awake, Callback::OnEnable, Callback::OnDisable, Callback::OnDestroy}) {
        SCOPED_TRACE(Name(c));
        Record r;
        auto& o = SceneObject::Create("Host");
        o.SetActive(false);
        auto& counter = o.AddComponent<Counter>();
        counter.record = &r;
        counter.selfDestroyIn = static_cast<int>(c);
        Ref<Behaviour> ref = &counter;
        o.SetActive(true);
        o.SetActive(false);
        o.SetActive(true);
        Scene::Active().DestroyImmediate(o);
        EXPECT_FALSE(ref);
        EXPECT_EQ(r.awake, 1);
        EXPECT_EQ(r.destroy, 1);
        EXPECT_EQ(r.enable, r.disable);
        EXPECT_LE(r.enable, 2);
    }
    EXPECT_EQ(Scene::Active().objectCount(), 0u);
}

}  // namespace
