#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>

namespace Engine {

// Tells whether one particular Tracked object still lives. A default Life is over. Main thread only.
class Life {
public:
    constexpr Life() = default;

    // The life of the application, for work that must outlast its starter.
    static constexpr Life Forever() { return Life(0, kForeverGeneration); }

    bool Alive() const { return generations_[slot_] == generation_; }

    // Unique among all lives, past and present.
    uint64_t Id() const { return uint64_t{generation_} << 32 | slot_; }

    bool operator==(const Life&) const = default;

private:
    friend class Tracked;
    static constexpr uint32_t kForeverGeneration = 1;

    constexpr Life(uint32_t slot, uint32_t generation) : slot_(slot), generation_(generation) {}

    static const uint32_t* generations_;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

// Base of whatever can be the target of a Ref or a Delegate, or the owner of a routine, timer or tween.
// A copy is a different object with a life of its own.
class Tracked {
public:
    Tracked();
    Tracked(const Tracked&) : Tracked() {}
    Tracked& operator=(const Tracked&) { return *this; }
    ~Tracked() { EndLife(); }

    Life GetLife() const { return life_; }

protected:
    // Makes every handle lapse ahead of the destructor.
    void EndLife();

private:
    Life life_;
};

// A weak handle that reads as none once its target is destroyed. T may be incomplete wherever the handle is only
// copied, compared or read. It converts to T*, which is good until the end of the frame.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target), life_(target ? static_cast<const Tracked*>(target)->GetLife() : Life()) {}
    template <class U>
        requires(!std::is_same_v<U, T> && std::is_convertible_v<U*, T*>)
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return life_.Alive() ? target_ : nullptr; }
    operator T*() const { return Get(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    // Stays the same after the target has gone, so it can key a map.
    uint64_t Id() const { return life_.Id(); }

private:
    T* target_ = nullptr;
    Life life_;
};

// The handle that a pool gives out: it also lapses when the instance goes back to its pool.
template <class T>
class Spawned {
public:
    Spawned() = default;
    Spawned(std::nullptr_t) {}
    Spawned(Ref<T> target, Life lease) : target_(target), lease_(lease) {}
    template <class U>
        requires(!std::is_same_v<U, T> && std::is_convertible_v<U*, T*>)
    Spawned(const Spawned<U>& other) : target_(other.Get()), lease_(other.Lease()) {}

    T* Get() const { return lease_.Alive() ? target_.Get() : nullptr; }
    operator T*() const { return Get(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    // Ends when the instance is returned.
    Life Lease() const { return lease_; }

    // A handle to another part of the same instance, lapsing together with this one.
    template <class U>
    Spawned<U> With(U* part) const {
        return Spawned<U>(part, lease_);
    }

private:
    Ref<T> target_;
    Life lease_;
};

// Whoever a piece of scheduled work ends with. Pass `this`, any other Tracked object, or kApplication.
class Owner : public Life {
public:
    constexpr Owner(Life life) : Life(life) {}
    Owner(const Tracked* owner) : Life(owner ? owner->GetLife() : Life()) {}
    template <class T>
    Owner(const Ref<T>& owner) : Owner(static_cast<const Tracked*>(owner.Get())) {}
};

inline constexpr Owner kApplication = Life::Forever();

}  // namespace Engine
