#pragma once
// Weak handles to nodes and components. Every Node and Component carries a
// lifeline; a Handle watches it and reads empty once the target has been
// destroyed, so nothing that refers across frames can dangle.
#include <memory>

namespace nadi {

struct Lifeline {
    bool destroying = false;  // Destroy() was called; the object goes at the end of the frame
};

class Lifetime {
public:
    Lifetime() : line(std::make_shared<Lifeline>()) {}
    Lifetime(const Lifetime&) : line(std::make_shared<Lifeline>()) {}  // a copy is a new object
    Lifetime& operator=(const Lifetime&) { return *this; }
    const std::shared_ptr<Lifeline>& Line() const { return line; }
    // Destroy() was called. Kept here as well as on the lifeline so that a
    // walk over the whole tree (every frame drawn) reads it where the
    // object already is.
    bool Destroying() const { return destroying; }
    void MarkDestroying() {
        destroying = true;
        line->destroying = true;
    }

private:
    std::shared_ptr<Lifeline> line;
    bool destroying = false;
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) {
        if (target) {
            ptr = target;
            line = target->LifelineRef();
        }
    }
    template <class U>
    Handle(const Handle<U>& other) : ptr(other.Raw()), line(other.Line()) {}

    T* Get() const { return line.expired() ? nullptr : ptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& o) const { return Get() == o.Get(); }
    bool operator==(const T* o) const { return Get() == o; }
    void Reset() { ptr = nullptr; line.reset(); }

    // For conversions between handle types only.
    T* Raw() const { return ptr; }
    const std::weak_ptr<Lifeline>& Line() const { return line; }

private:
    T* ptr = nullptr;
    std::weak_ptr<Lifeline> line;
};

}  // namespace nadi
