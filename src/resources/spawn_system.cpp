/*
 * Turns a widget id, a particle row id or a path into a live scene object. A pooled request is
 * first resolved to a template, taken from those the pool has registered or else loaded through
 * ResMgr; the pool then spawns from it, and the instance is parented and placed. The asynchronous
 * variants do the same in routines on kApplication and, before they spawn, check that the intended
 * parent still exists. No state is kept here: pools are looked up by name at each call.
 */
#include "resources/spawn_system.hpp"

#include "data/data_system.hpp"
#include "data/rows/particle_rows.hpp"
#include "engine/base/log.hpp"
#include "resources/audio/audio_components.hpp"
#include "resources/audio/audio_system.hpp"
#include "resources/res_mgr.hpp"
#include "resources/widget_table.hpp"
#include "ui/ui_system.hpp"

namespace Orv {

using namespace Engine;
using namespace SpawnConfig;

namespace {

using Instance = SpawnSystem::Instance;
using TemplatePtr = std::shared_ptr<Template>;

// The enumerator's text has to equal the pool's name, so changing an entry of the name table
// breaks the link to its pool.
Pool* FindPool(PoolType type) {
    return Pool::Find(ToString(type));
}

// Pools know a template by its root's name, so a name with a folder in it is never found and is loaded each time.
TemplatePtr Registered(std::string_view poolName, std::string_view name) {
    const Pool* pool = Pool::Find(poolName);
    return pool ? pool->FindTemplate(name) : nullptr;
}

// The name is the key for the pool's lookup, while the path is the full asset path and is used
// only when that lookup fails.
TemplatePtr RegisteredOrLoaded(std::string_view poolName, std::string_view name, std::string_view path) {
    const TemplatePtr registered = Registered(poolName, name);
    return registered ? registered : ResMgr::LoadAsset<Template>(path);
}

// The result refers to a local of the awaiting routine, so this has to be awaited there and not
// started on its own. The path is taken by value because the coroutine frame must own it across
// the wait.
Routine LoadTemplate(std::string path, TemplatePtr& result) {
    // The load may outlast this routine.
    const auto loaded = std::make_shared<TemplatePtr>();
    const Delegate<TemplatePtr> keep(kApplication, [loaded](TemplatePtr found) { *loaded = std::move(found); });
    const RoutineHandle load = ResMgr::LoadAssetAsync<Template>(path, keep);
    co_await load;
    result = *loaded;
}

// An asynchronous spawn is given up when the parent that it was meant for is destroyed meanwhile.
bool HasGone(const Ref<SceneObject>& parent) {
    // An id of 0 means that no parent was asked for, which must not count as a lost one. Only a
    // reference that once named an object and is now empty has gone.
    return parent.Id() != 0 && !parent;
}

const UIWidgetDataInfo* RequireWidgetRow(UIWidgetEnum widget, std::string_view operation) {
    const UIWidgetDataInfo* row = GetUIWidgetData(widget);
    if (!row) Log::Error("{} is null:{}", operation, ToString(widget));
    return row;
}

void PlaceWidget(SceneObject& widget, const UIWidgetDataInfo& row, SceneObject* parent) {
    // A SnapParent widget skips the layer sorting even without a parent, and SetUIParent then
    // receives null.
    if (!parent && row.uiLevel != UIConfig::UILevel::SnapParent) {
        UiSystem::SetUISort(widget, row.uiLevel);
    } else {
        UiSystem::SetUIParent(widget, parent);
    }
}

Instance SpawnWidgetFrom(const TemplatePtr& original, const UIWidgetDataInfo& row, SceneObject* parent,
                         std::string_view operation) {
    if (!original) {
        Log::Error("{} Can't find prefab:{}{}", operation, UIWidgetPath, row.templateName);
        return nullptr;
    }
    Pool* pool = FindPool(PoolType::UIWidget);
    if (!pool) return nullptr;
    // The limit has to be set before the Spawn below, so that a second request for such a widget
    // takes over the one instance instead of adding another.
    if (row.isOnly) pool->Register(original).limit = {.amount = 1, .reuseOldest = true};
    const Instance instance = pool->Spawn(original);
    if (instance) PlaceWidget(*instance, row, parent);
    return instance;
}

// The local transform is copied from the template after parenting, because SetParent keeps the
// world placement and so changes the local values. With an unrotated, unscaled parent at x = 10
// and a template root at x = 2, the instance ends at local 2, world 12. Widgets return early, as
// UiSystem places them.
void setPoolParent(PoolType type, SceneObject& instance, SceneObject* parent, const Template& original) {
    if (parent) instance.SetParent(parent);
    if (type == PoolType::UIWidget) return;
    instance.SetLocalPosition(original.Root().LocalPosition());
    instance.SetLocalRotation(original.Root().LocalRotation());
    instance.SetLocalScale(original.Root().LocalScale());
}

Instance SpawnObjectFrom(const TemplatePtr& original, PoolType type, std::string_view path, SceneObject* parent) {
    if (!original) {
        Log::Error("SpawnPoolObject Can't find poolType:{} prefab:{}", ToString(type), path);
        return nullptr;
    }
    Pool* pool = FindPool(type);
    const Instance instance = pool ? pool->Spawn(original) : nullptr;
    if (instance) setPoolParent(type, *instance, parent, *original);
    return instance;
}

Instance spawnPoolObject(PoolType type, std::string_view name, std::string_view prefix, SceneObject* parent) {
    const std::string path = std::string(prefix).append(name);
    return SpawnObjectFrom(RegisteredOrLoaded(ToString(type), name, path), type, path, parent);
}

// The strings and the parent reference are held by value, since the caller's own may be gone when
// the routine resumes. The callback also runs on failure, with null. A lost parent is tested
// first, so nothing is spawned or logged for it.
Routine spawnPoolObjectAsync(PoolType type, std::string name, std::string prefix, Ref<SceneObject> parent,
                             SpawnSystem::SpawnCallback done) {
    const std::string path = prefix + name;
    TemplatePtr original = Registered(ToString(type), name);
    if (!original) co_await LoadTemplate(path, original);
    done(HasGone(parent) ? nullptr : SpawnObjectFrom(original, type, path, parent));
}

Data::RowPtr<Data::ParticleJsonData> FindParticleRow(int id, std::string_view operation) {
    // Id 0 stands for no effect and returns quietly. A missing row, or one whose own ID is 0, is
    // logged as an error.
    if (id == 0) return nullptr;
    auto row = DataSystem::GetData<Data::ParticleJsonData>(id);
    if (row && row->ID() != 0) return row;
    Log::Error("{} get data is null. id:{}", operation, id);
    return nullptr;
}

// A model hangs one or two levels below its unit, always as the first child.
SceneObject* AttachmentNode(SceneObject* parent, std::string_view attach) {
    // Looks below the first child, then below that child's first child, and falls back to the
    // parent itself. A node name that is not found therefore moves the effect to the unit instead
    // of losing it.
    const SceneObject* first = parent && !attach.empty() ? parent->Child(0) : nullptr;
    if (!first) return parent;
    SceneObject* node = first->Find(attach);
    if (!node && first->Child(0)) node = first->Child(0)->Find(attach);
    return node ? node : parent;
}

Routine HandOverTemplate(std::string path, Delegate<TemplatePtr> done) {
    TemplatePtr original;
    co_await LoadTemplate(path, original);
    if (original) {
        done(original);
    } else {
        Log::Error(" Can't found the prefab! ");
    }
}

}  // namespace

Instance SpawnSystem::SpawnWidget(UIWidgetEnum widget, SceneObject* parent) {
    constexpr std::string_view kOperation = "SpawnPoolUIWidget";
    const UIWidgetDataInfo* row = RequireWidgetRow(widget, kOperation);
    if (!row) return nullptr;
    const TemplatePtr original = RegisteredOrLoaded(ToString(PoolType::UIWidget), row->templateName, row->Path());
    return SpawnWidgetFrom(original, *row, parent, kOperation);
}

Routine SpawnSystem::spawnPoolUIWidgetAsync(UIWidgetEnum widget, SpawnCallback done, Ref<SceneObject> parent) {
    constexpr std::string_view kOperation = "spawnPoolUIWidgetAsync";
    const UIWidgetDataInfo* row = RequireWidgetRow(widget, kOperation);
    // The caller hears of a missing row through a null instance, unlike in SpawnPoolParticleAsync,
    // which then makes no callback.
    if (!row) co_return done(nullptr);
    const std::string path = row->Path();
    TemplatePtr original = Registered(ToString(PoolType::UIWidget), row->templateName);
    if (!original) co_await LoadTemplate(path, original);
    // The row is read again after the wait, so the widget table has to keep its rows in place
    // while a load is running.
    done(HasGone(parent) ? nullptr : SpawnWidgetFrom(original, *row, parent, kOperation));
}

// Never loads or spawns: a widget whose template is not registered in the pool gives null.
SceneObject* SpawnSystem::FindWidget(UIWidgetEnum widget) {
    const UIWidgetDataInfo* row = RequireWidgetRow(widget, "SpawnPoolUIWidget");
    const TemplatePtr original = row ? Registered(ToString(PoolType::UIWidget), row->templateName) : nullptr;
    if (!original) return nullptr;
    // The template was found in this very pool, so FindPool cannot return null here.
    const SubPool& subPool = *FindPool(PoolType::UIWidget)->SubPoolOf(*original);
    std::vector<SceneObject*> instances = subPool.DespawnedInstances();
    if (instances.empty()) instances = subPool.SpawnedInstances();
    return instances.empty() ? nullptr : instances.front();
}

Instance SpawnSystem::SpawnPoolParticle(int id, SceneObject* parent, bool useSecondPath) {
    const auto row = FindParticleRow(id, "SpawnPoolParticle");
    // The first path decides whether the row has an effect at all, even when the second one is
    // wanted.
    if (!row || row->path().empty()) return nullptr;
    const Instance effect = spawnPoolObject(PoolType::Particle, useSecondPath ? row->path1() : row->path(),
                                            ParticlePath, AttachmentNode(parent, row->attach()));
    if (effect && row->audioID() > 0) {
        const PlayingId sound = AudioSystem::PlayAudio(row->audioID(), effect);
        // Pooled effects are reused, so an instance may already have its AudioPlayer from an
        // earlier spawn.
        effect->GetOrAddComponent<AudioPlayer>()->AddAudio(sound);
    }
    return effect;
}

void SpawnSystem::SpawnPoolParticleAsync(int id, SceneObject* parent, SpawnCallback done) {
    const auto row = FindParticleRow(id, "SpawnPoolParticleAsync");
    if (!row) return;
    // The raw parent pointer becomes a Ref in this call, which lets the routine notice that the
    // parent was destroyed during the load.
    Engine::StartRoutine(kApplication, spawnPoolObjectAsync(PoolType::Particle, row->path(), std::string(ParticlePath),
                                                            parent, std::move(done)));
}

// Goes through the whole spawn and not just the load: the callback receives an Agent instance that
// is already out of its pool.
void SpawnSystem::PreloadAgentAsync(std::string name, std::string prefix, SceneObject* parent, SpawnCallback done) {
    Engine::StartRoutine(kApplication, spawnPoolObjectAsync(PoolType::Agent, std::move(name), std::move(prefix), parent,
                                                            std::move(done)));
}

Instance SpawnSystem::SpawnPoolItem(std::string_view poolName, std::string_view path, SceneObject* parent) {
    Pool* pool = Pool::Find(poolName);
    if (!pool) return nullptr;
    const TemplatePtr original = RegisteredOrLoaded(poolName, path, path);
    if (!original) Log::Error("SpawnPoolUIWidget Can't find prefab:{}", path);
    const Instance item = pool->Spawn(original);
    if (item) item->SetParent(parent);
    return item;
}

void SpawnSystem::DespawnPoolObject(SceneObject* instance, PoolType type) {
    DespawnPoolObject(instance, ToString(type));
}

void SpawnSystem::DespawnPoolObject(SceneObject* instance, std::string_view poolName) {
    if (Pool* pool = Pool::Find(poolName)) pool->Despawn(instance);
}

SceneObject* SpawnSystem::InstantiateTemplate(std::string_view name, std::string_view prefix, SceneObject* parent) {
    // Loads directly and passes by the pools, so the copy has no pool to go back to.
    const TemplatePtr original = ResMgr::LoadAsset<Template>(std::string(prefix).append(name));
    if (!original) {
        Log::Error("InstantiateTemplate Can't find prefab:{}{}", prefix, name);
        return nullptr;
    }
    const SceneObject& root = original->Root();
    return Instantiate(root, {.parent = parent, .position = root.Position(), .rotation = root.Rotation()});
}

void SpawnSystem::InstantiateTemplates(std::span<const TemplatePtr> templates) {
    for (const TemplatePtr& original : templates) {
        // Empty entries are skipped, and the copies are not reported to the caller.
        if (original) Instantiate(*original);
    }
}

void SpawnSystem::InstantiateTemplateAsync(std::string_view name, std::string_view prefix, Delegate<TemplatePtr> done) {
    // The slash is added here, so the prefix should come without one: "Prefab/Home/Halo" fits,
    // while ParticlePath would give a double slash.
    Engine::StartRoutine(kApplication, HandOverTemplate(fmt::format("{}/{}", prefix, name), std::move(done)));
}

// There is nothing to set up or tear down, since the spawning methods are static and find their
// pools when called.
void SpawnSystem::StartGameSystem() {
    Log::Info("[SpawnSystem] initialized.");
}

void SpawnSystem::DestoryGameSystem() {
    Log::Info("[SpawnSystem] destroy.");
}

}  // namespace Orv
