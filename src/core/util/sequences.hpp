/*
 * Filters, projects, counts and searches sequences without building a container in between.
 * WhereNoGC and SelectNoGC return a Lazy, which does its work while it is walked and can itself be
 * the source of another operator. The other operators walk their source at once and return a plain
 * result. Counting and testing with a predicate are built on the filter, whereas the searches for
 * a first or last element call the predicate themselves, with the element alone.
 */
#pragma once

#include <cstddef>
#include <functional>
#include <iterator>
#include <optional>
#include <ranges>
#include <stdexcept>
#include <type_traits>
#include <utility>

// Operators on anything that a range-for can walk. An empty std::function or null function pointer is refused with
// std::invalid_argument; asking for an element that is not there throws std::logic_error.
namespace EnumerableNoGC {
namespace Detail {

template <class Callable>
void RequireGiven([[maybe_unused]] const Callable& callable, [[maybe_unused]] const char* name) {
    // Having target_type() marks a std::function. A lambda has no empty state, so for it the check
    // compiles to nothing.
    if constexpr (std::is_pointer_v<Callable> || requires { callable.target_type(); }) {
        if (!callable) throw std::invalid_argument(name);
    }
}

// Passes the index too when the callable takes it.
template <class Callable, class Element>
decltype(auto) Call(const Callable& callable, Element&& element, [[maybe_unused]] int index) {
    // The form with the index is tried first, so a callable that accepts both forms receives the
    // index.
    if constexpr (std::is_invocable_v<const Callable&, Element, int>) {
        return callable(std::forward<Element>(element), index);
    } else {
        return callable(std::forward<Element>(element));
    }
}

inline constexpr auto kAll = [](const auto&) { return true; };

// Filters and projects while it is walked, afresh each time. It owns a source that was a temporary.
template <class Source, class Predicate, class Selector>
class Lazy {
    using Position = decltype(std::begin(std::declval<const Source&>()));

public:
    // Stands on a match or at the end, both after construction and after each increment. It points
    // to its Lazy, which must therefore outlive it. A default-constructed one has no sequence and
    // must not be compared or dereferenced.
    class Iterator {
    public:
        using value_type = std::remove_cvref_t<decltype(Call(std::declval<Selector>(), *std::declval<Position>(), 0))>;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        explicit Iterator(const Lazy& sequence) : sequence_(&sequence), position_(std::begin(sequence.source_)) {
            SkipMisses();
        }

        // The selector runs at each dereference, so reading an element twice calls it twice. The
        // result is a value; assigning to it does not reach the source.
        value_type operator*() const { return Call(sequence_->selector_, *position_, index_); }
        Iterator& operator++() {
            Step();
            SkipMisses();
            return *this;
        }
        void operator++(int) { ++*this; }
        bool operator==(std::default_sentinel_t) const { return position_ == std::end(sequence_->source_); }

    private:
        void Step() {
            ++position_;
            // Misses count too: filtering {5, 8, 9} for even numbers finds 8 at index 1. A Lazy
            // placed on top of that filter counts afresh and sees 8 at index 0.
            ++index_;
        }
        // The end is tested first, so the predicate is not called past the last element.
        void SkipMisses() {
            while (*this != std::default_sentinel && !Call(sequence_->predicate_, *position_, index_)) Step();
        }

        const Lazy* sequence_ = nullptr;
        Position position_{};
        int index_ = 0;
    };

    Lazy(Source&& source, Predicate predicate, Selector selector)
        : source_(std::forward<Source>(source)), predicate_(std::move(predicate)), selector_(std::move(selector)) {}

    // Already calls the predicate, up to the first match.
    Iterator begin() const { return Iterator(*this); }
    std::default_sentinel_t end() const { return {}; }

private:
    // For an lvalue, Source is a reference type, so this refers to the caller's object, which must
    // outlive the Lazy. For a temporary it is the object itself, moved in.
    Source source_;
    Predicate predicate_;
    Selector selector_;
};

template <class Source, class Predicate>
auto First(const Source& source, const Predicate& matches, const char* failure) {
    for (auto&& element : source) {
        // The return type is a plain auto, so the caller gets a copy that does not depend on the
        // source.
        if (matches(element)) return element;
    }
    throw std::logic_error(failure);
}

template <class Source, class Predicate>
auto Last(const Source& source, const Predicate& matches, const char* failure) {
    // A source that can be walked backwards is searched from its end and left at the first hit:
    // for odd numbers in {4, 7, 9, 2}, 2 is tested, then 9. Others, a Lazy among them, are walked
    // in full, remembering 7 and then 9.
    if constexpr (std::ranges::bidirectional_range<const Source>) {
        return First(std::views::reverse(source), matches, failure);
    } else {
        // The optional tells "no match" apart from any element value and spares the element type a
        // default constructor.
        std::optional<std::ranges::range_value_t<const Source>> last;
        for (auto&& element : source) {
            if (matches(element)) last = element;
        }
        if (!last) throw std::logic_error(failure);
        return *last;
    }
}

}  // namespace Detail

// The predicate and the selector take the element, or the element and its index in the source.
template <class Source, class Predicate>
auto WhereNoGC(Source&& source, Predicate predicate) {
    // Checked here, so that an empty predicate fails at this call and not later during the walk.
    Detail::RequireGiven(predicate, "source");
    return Detail::Lazy<Source, Predicate, std::identity>(std::forward<Source>(source), std::move(predicate), {});
}

template <class Source, class Selector>
auto SelectNoGC(Source&& source, Selector selector) {
    Detail::RequireGiven(selector, "selector");
    using Projection = Detail::Lazy<Source, decltype(Detail::kAll), Selector>;
    return Projection(std::forward<Source>(source), Detail::kAll, std::move(selector));
}

template <class Source>
int CountNoGC(const Source& source) {
    // Takes the size directly where the source knows it; a Lazy has to be walked, which runs its
    // predicate but not its selector.
    return static_cast<int>(std::ranges::distance(source));
}

template <class Source, class Predicate>
int CountNoGC(const Source& source, Predicate predicate) {
    Detail::RequireGiven(predicate, "predicate");
    return CountNoGC(WhereNoGC(source, std::move(predicate)));
}

template <class Source>
bool AnyNoGC(const Source& source) {
    return std::begin(source) != std::end(source);
}

template <class Source, class Predicate>
bool AnyNoGC(const Source& source, Predicate predicate) {
    Detail::RequireGiven(predicate, "predicate");
    // Creating the filter's first iterator walks to the first match, and nothing beyond it is
    // tested.
    return AnyNoGC(WhereNoGC(source, std::move(predicate)));
}

template <class Source, class Predicate>
bool AllNoGC(const Source& source, Predicate predicate) {
    Detail::RequireGiven(predicate, "predicate");
    // Looks for an element that fails and stops there, so an empty source gives true.
    return !AnyNoGC(source, [&predicate](const auto& element) { return !predicate(element); });
}

template <class Source, class Value, class Comparer = std::equal_to<>>
bool ContainsNoGC(const Source& source, const Value& value, Comparer equal = {}) {
    // The comparer gets the element first and the value second, which matters if it is not
    // symmetric.
    return AnyNoGC(source, [&](const auto& element) { return equal(element, value); });
}

template <class Source>
auto FirstNoGC(const Source& source) {
    // As the predicate accepts everything, only an empty source can fail here, hence the different
    // message.
    return Detail::First(source, Detail::kAll, "NoElements");
}

template <class Source, class Predicate>
auto FirstNoGC(const Source& source, Predicate predicate) {
    Detail::RequireGiven(predicate, "predicate");
    return Detail::First(source, predicate, "NoMatch");
}

template <class Source>
auto LastNoGC(const Source& source) {
    return Detail::Last(source, Detail::kAll, "NoElements");
}

template <class Source, class Predicate>
auto LastNoGC(const Source& source, Predicate predicate) {
    Detail::RequireGiven(predicate, "predicate");
    return Detail::Last(source, predicate, "NoMatch");
}

}  // namespace EnumerableNoGC
