#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/base/ref.hpp"

namespace Engine {

// A callback with a weak target: calling it after the target has gone does nothing. Two delegates are equal when they
// have the same object and method, or the same function; a lambda's delegate equals only its own copies.
//
//     Delegate<int> a{this, &Bar::OnValue};
//     Delegate<int> b{this, [this](int value) { ... }};
template <class... Args>
class Delegate {
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}

    template <class T, class Method>
    requires std::is_member_function_pointer_v<Method> Delegate(T* target, Method method) : life_(Owner(target)) {
        Bind(target, method);
    }

    template <class Callable>
    requires std::is_invocable_v<Callable&, Args...> &&(!std::is_member_function_pointer_v<Callable>)
        Delegate(Owner owner, Callable callable)
        : life_(owner), closure_(std::make_shared<Callable>(std::move(callable))) {
        target_ = closure_.get();
        call_ = [](const Delegate& self, Args... args) { (*static_cast<Callable*>(self.target_))(args...); };
    }

    Delegate(void (*function)(Args...)) : life_(function ? Life::Forever() : Life()) {
        std::memcpy(method_.data(), &function, sizeof function);
        call_ = [](const Delegate& self, Args... args) { self.Stored<void (*)(Args...)>()(args...); };
    }

    // True while there is something to call.
    explicit operator bool() const { return life_.Alive(); }

    void operator()(Args... args) const {
        if (!life_.Alive()) return;
        // The callback may overwrite this very delegate.
        const std::shared_ptr<void> running = closure_;
        call_(*this, args...);
    }

    bool operator==(const Delegate& other) const {
        return life_ == other.life_ && method_ == other.method_ && closure_ == other.closure_;
    }

private:
    template <class T, class Member, class Class>
    void Bind(T* target, Member Class::*method) {
        static_assert(sizeof method <= sizeof method_);
        target_ = const_cast<Class*>(static_cast<const Class*>(target));
        std::memcpy(method_.data(), &method, sizeof method);
        call_ = [](const Delegate& self, Args... args) {
            (static_cast<Class*>(self.target_)->*self.Stored<Member Class::*>())(args...);
        };
    }

    template <class Pointer>
    Pointer Stored() const {
        Pointer pointer;
        std::memcpy(&pointer, method_.data(), sizeof pointer);
        return pointer;
    }

    Life life_;
    void* target_ = nullptr;
    std::array<std::byte, 2 * sizeof(void*)> method_{};
    std::shared_ptr<void> closure_;
    void (*call_)(const Delegate&, Args...) = nullptr;
};

// An ordered list of delegates. Raising it calls the listeners it had at that moment and skips the dead ones, so
// listeners may add, remove or destroy anything, the event included.
//
//     button->Clicked() += {this, &Panel::OnClick};
template <class... Args>
class Event {
public:
    using Listener = Delegate<Args...>;

    // A listener added twice is called twice.
    void operator+=(Listener listener) {
        List& list = Writable();
        // Sweeping only ahead of a reallocation keeps adding linear.
        if (list.size() == list.capacity()) std::erase_if(list, [](const Listener& old) { return !old; });
        list.push_back(std::move(listener));
    }

    // Removes the last occurrence, if any.
    void operator-=(const Listener& listener) {
        if (!listeners_) return;
        List& list = Writable();
        const auto found = std::find(list.rbegin(), list.rend(), listener);
        if (found != list.rend()) list.erase(std::next(found).base());
    }

    void Clear() { listeners_.reset(); }

    bool Contains(const Listener& listener) const {
        return listeners_ && std::find(listeners_->begin(), listeners_->end(), listener) != listeners_->end();
    }

    // True when no living listener is left.
    bool Empty() const {
        return !listeners_ ||
               std::none_of(listeners_->begin(), listeners_->end(), [](const Listener& one) { return bool(one); });
    }

    void operator()(Args... args) const {
        const std::shared_ptr<const List> snapshot = listeners_;
        if (!snapshot) return;
        for (const Listener& listener : *snapshot) listener(args...);
    }

private:
    using List = std::vector<Listener>;

    List& Writable() {
        if (!listeners_) {
            listeners_ = std::make_shared<List>();
        } else if (listeners_.use_count() > 1) {
            listeners_ = std::make_shared<List>(*listeners_);
        }
        return *listeners_;
    }

    std::shared_ptr<List> listeners_;
};

}  // namespace Engine
