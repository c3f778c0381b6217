#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <utility>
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
        requires std::is_member_function_pointer_v<Method>
    Delegate(T* target, Method method) : life_(Owner(target)) {
        Bind(target, method);
    }

    template <class Callable>
        requires std::is_invocable_v<Callable&, Args...> && (!std::is_member_function_pointer_v<Callable>)
    Delegate(Owner owner, Callable callable) : life_(owner), closure_(std::make_shared<Callable>(std::move(callable))) {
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

    // What equal delegates, and only they, have in common: a key for looking them up.
    struct Key {
        uint64_t life;
        std::array<std::byte, 2 * sizeof(void*)> method;
        const void* closure;

        bool operator==(const Key&) const = default;
        size_t Hash() const {
            uint64_t words[2];
            static_assert(sizeof words == sizeof method);
            std::memcpy(words, method.data(), sizeof words);
            uint64_t hash = life;
            for (const uint64_t word : {words[0], words[1], uint64_t(reinterpret_cast<uintptr_t>(closure))}) {
                hash = (hash ^ word) * 0x9E3779B97F4A7C15u;
                hash ^= hash >> 29;
            }
            return size_t(hash);
        }
    };
    Key GetKey() const { return {life_.Id(), method_, closure_.get()}; }

    bool operator==(const Delegate& other) const { return GetKey() == other.GetKey(); }

private:
    template <class T, class Member, class Class>
    void Bind(T* target, Member Class::* method) {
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
//
// A pass walks the list in place instead of a copy: a listener taken out during a pass is only marked with the
// moment it left, and one added is appended behind the end that the pass set out to reach. The marked ones are swept
// away once no pass is under way. A long list keeps an index of its listeners, so taking one out costs the same
// however many there are: thousands of animators stop ticking every frame.
template <class... Args>
class Event {
public:
    using Listener = Delegate<Args...>;

    Event() = default;
    Event(const Event& other) : listeners_(other.listeners_ ? other.listeners_->Copy() : nullptr) {}
    Event& operator=(const Event& other) {
        if (this != &other) listeners_ = other.listeners_ ? other.listeners_->Copy() : nullptr;
        return *this;
    }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    // A listener added twice is called twice.
    void operator+=(Listener listener) {
        if (!listeners_) listeners_ = std::make_shared<List>();
        listeners_->Add(std::move(listener));
    }

    // Removes the last occurrence, if any.
    void operator-=(const Listener& listener) {
        if (listeners_) listeners_->Remove(listener);
    }

    void Clear() { listeners_.reset(); }

    bool Contains(const Listener& listener) const { return listeners_ && listeners_->Find(listener) != kNone; }

    // True when no living listener is left.
    bool Empty() const { return !listeners_ || listeners_->NoneAlive(); }

    void operator()(Args... args) const {
        // Holds the list even if a listener destroys or clears the event.
        const std::shared_ptr<List> list = listeners_;
        if (list) list->Raise(args...);
    }

private:
    static constexpr size_t kNone = size_t(-1);

    class List {
    public:
        std::shared_ptr<List> Copy() const {
            auto copy = std::make_shared<List>();
            for (const Entry& entry : entries_) {
                if (entry.Listed()) copy->Add(entry.listener);
            }
            return copy;
        }

        void Add(Listener listener) {
            if (passes_ == 0 && entries_.size() == entries_.capacity()) Sweep();
            entries_.push_back({std::move(listener)});
            if (index_) {
                Index(entries_.size() - 1);
            } else if (entries_.size() >= kIndexedFrom) {
                Reindex();
            }
        }

        void Remove(const Listener& listener) {
            const size_t found = Find(listener);
            if (found == kNone) return;
            Entry& entry = entries_[found];
            entry.removedAt = ++removals_;
            ++unlisted_;
            if (index_) {
                const auto last = index_->find(entry.listener.GetKey());
                if (entry.previousEqual == kNone) {
                    index_->erase(last);
                } else {
                    last->second = entry.previousEqual;
                }
            }
            if (passes_ > 0) {
                // The passes that began before this still call it.
                held_.push_back(found);
                return;
            }
            // Let go of only once the list is in order again: its closure may end with code that uses the event.
            const Listener gone = std::exchange(entry.listener, Listener());
            SweepIfSparse();
        }

        // The index of the last listed occurrence, or kNone.
        size_t Find(const Listener& listener) const {
            if (index_) {
                const auto last = index_->find(listener.GetKey());
                return last == index_->end() ? kNone : last->second;
            }
            for (size_t i = entries_.size(); i-- > 0;) {
                if (entries_[i].Listed() && entries_[i].listener == listener) return i;
            }
            return kNone;
        }

        bool NoneAlive() const {
            return std::none_of(entries_.begin(), entries_.end(),
                                [](const Entry& entry) { return entry.Listed() && entry.listener; });
        }

        void Raise(Args... args) {
            const uint64_t start = removals_;
            const size_t end = entries_.size();
            ++passes_;
            const PassEnd ending{*this};
            // Entries are neither moved nor dropped while a pass is under way, but calls may append to the list.
            for (size_t i = 0; i < end; ++i) {
                if (entries_[i].removedAt > start) entries_[i].listener(args...);
            }
        }

    private:
        static constexpr uint64_t kListed = uint64_t(-1);
        static constexpr size_t kIndexedFrom = 32;

        struct Entry {
            Listener listener;
            // Which removal took it out, counted from the list's start; kListed while it is in.
            uint64_t removedAt = kListed;
            // In an indexed list: the listed entry equal to this one that comes before it.
            size_t previousEqual = kNone;

            bool Listed() const { return removedAt == kListed; }
        };

        struct PassEnd {
            List& list;
            ~PassEnd() {
                if (--list.passes_ > 0) return;
                // What the finished passes still had to call is let go of, as it would have been at its removal.
                std::vector<Listener> gone;
                for (const size_t held : std::exchange(list.held_, {})) {
                    gone.push_back(std::exchange(list.entries_[held].listener, Listener()));
                }
                list.SweepIfSparse();
            }
        };

        struct Hash {
            size_t operator()(const typename Listener::Key& key) const { return key.Hash(); }
        };

        void SweepIfSparse() {
            if (unlisted_ > 0 && unlisted_ * 2 >= entries_.size()) Sweep();
        }

        // Drops the removed and the dead listeners.
        void Sweep() {
            const size_t before = entries_.size();
            std::erase_if(entries_, [](const Entry& entry) { return !entry.Listed() || !entry.listener; });
            unlisted_ = 0;
            if (index_ || before >= kIndexedFrom) Reindex();
        }

        void Reindex() {
            if (entries_.size() < kIndexedFrom / 2) {
                index_.reset();
                return;
            }
            if (!index_) index_ = std::make_unique<std::unordered_map<typename Listener::Key, size_t, Hash>>();
            index_->clear();
            for (size_t i = 0; i < entries_.size(); ++i) {
                if (entries_[i].Listed()) Index(i);
            }
        }

        void Index(size_t i) {
            const auto [last, added] = index_->try_emplace(entries_[i].listener.GetKey(), i);
            entries_[i].previousEqual = added ? kNone : std::exchange(last->second, i);
        }

        std::vector<Entry> entries_;
        uint64_t removals_ = 0;
        size_t unlisted_ = 0;
        int passes_ = 0;
        // Removed during a pass: kept for that pass and let go after it.
        std::vector<size_t> held_;
        // By key: the last listed entry of those equal to it.
        std::unique_ptr<std::unordered_map<typename Listener::Key, size_t, Hash>> index_;
    };

    std::shared_ptr<List> listeners_;
};

}  // namespace Engine
