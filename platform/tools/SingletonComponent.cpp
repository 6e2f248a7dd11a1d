/*
 * Keeps one weak handle per pair of engine and type: RegisterInstance fills the slot, Lookup reads
 * it and UnregisterInstance clears it. Each instance remembers the key it registered under, so it
 * can drop its entry without asking its node for the engine again.
 */
#include "platform/tools/SingletonComponent.h"

#include <map>
#include <string>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Node.h"

namespace nadi {

namespace {

using Key = std::pair<const Engine*, std::type_index>;

// Main thread only, like every manager.
std::map<Key, Handle<Component>>& Registry() {
    static std::map<Key, Handle<Component>> registry;
    return registry;
}

}  // namespace

SingletonComponentBase::~SingletonComponentBase() {
    // Engine teardown deletes components without their destroy call.
    UnregisterInstance();
}

void SingletonComponentBase::RegisterInstance(std::type_index type, const char* typeName) {
    if (registeredIn) return;
    const Engine* engine = NodePtr() ? NodePtr()->GetEngine() : nullptr;
    if (!engine) return;
    Handle<Component>& slot = Registry()[Key(engine, type)];
    // An earlier instance that is still alive keeps the slot. The later one stays unregistered
    // with registeredIn null, so its own teardown leaves the first one's entry alone.
    if (slot.Get() && slot.Get() != this) {
        Log::Warning(std::string("[SingletonComponent] Instance already set for type ") + typeName);
        return;
    }
    slot = Handle<Component>(this);
    registeredIn = engine;
    registeredAs = type;
}

void SingletonComponentBase::UnregisterInstance() {
    if (!registeredIn) return;
    auto& registry = Registry();
    auto it = registry.find(Key(registeredIn, registeredAs));
    // The handle may already read empty while this object is being deleted.
    if (it != registry.end() && (it->second.Raw() == this || !it->second.Get())) registry.erase(it);
    registeredIn = nullptr;
}

Component* SingletonComponentBase::Lookup(const Engine& engine, std::type_index type) {
    auto& registry = Registry();
    auto it = registry.find(Key(&engine, type));
    if (it == registry.end()) return nullptr;
    if (Component* live = it->second.Get(); live && !live->IsDestroying()) return live;
    // An instance that is being destroyed is withheld from callers but keeps its entry until it
    // unregisters; only an empty handle is erased here.
    if (!it->second.Get()) registry.erase(it);
    return nullptr;
}

}  // namespace nadi
