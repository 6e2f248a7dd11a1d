#pragma once
// Managers of a scene (a game's controller, its screen controller...) are
// reached as one shared instance per type. The
// instance registers itself when it is created and is forgotten when it is
// destroyed.
//
// The registry is kept per engine, so two engines (two tests, a test and a
// control-mode session) never see each other's managers; its entries are
// weak handles, so a manager that is gone can never be handed out.
#include <typeindex>

#include "platform/core/Component.h"
#include "platform/core/Log.h"

namespace nadi {

class Engine;

class SingletonComponentBase : public Component {
public:
    SingletonComponentBase() = default;
    // A copy (a clone of a template) is a new candidate, not the registered one.
    SingletonComponentBase(const SingletonComponentBase& other) : Component(other) {}
    ~SingletonComponentBase() override;

protected:
    void RegisterInstance(std::type_index type, const char* typeName);
    void UnregisterInstance();
    static Component* Lookup(const Engine& engine, std::type_index type);

private:
    const Engine* registeredIn = nullptr;
    std::type_index registeredAs = typeid(void);
};

template <class T>
class SingletonComponent : public SingletonComponentBase {
public:
    // The registered instance, or null with a warning.
    static T* Instance(const Engine& engine) {
        if (Component* found = Lookup(engine, typeid(T))) return static_cast<T*>(found);
        Log::Warning(std::string("[SingletonComponent] Returning null instance for component of type ") +
                     T::kTypeName + ".");
        return nullptr;
    }
    static bool Exists(const Engine& engine) { return Lookup(engine, typeid(T)) != nullptr; }

    // Derived managers that override these call them first.
    void Awake() override { RegisterInstance(typeid(T), T::kTypeName); }
    void OnDestroy() override { UnregisterInstance(); }
};

}  // namespace nadi
