#pragma once

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <span>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/util/random.hpp"
#include "engine/base/random.hpp"

// For a vector, a std::array or a span. An index is -1 when nothing matches, an element then a default one.
namespace ArrayExtensionMethods {

template <class Array>
using ElementOf = typename std::remove_cvref_t<Array>::value_type;

// Throws std::out_of_range unless the whole stretch lies inside the array.
template <class Array>
auto Stretch(Array& array, int start, int count) {
    if (start < 0 || count < 0 || count > std::ssize(array) - start) throw std::out_of_range("range outside the array");
    return std::span(array).subspan(start, count);
}

template <class Array, class Action>
void ForEach(Array&& array, Action action) {
    for (auto&& element : array) action(element);
}

template <class Array, class Predicate>
int FindIndex(const Array& array, int start, int count, Predicate matches) {
    const auto stretch = Stretch(array, start, count);
    const auto found = std::find_if(stretch.begin(), stretch.end(), matches);
    return found == stretch.end() ? -1 : start + static_cast<int>(found - stretch.begin());
}

template <class Array, class Predicate>
int FindIndex(const Array& array, int start, Predicate matches) {
    return FindIndex(array, start, static_cast<int>(std::ssize(array) - start), matches);
}

template <class Array, class Predicate>
int FindIndex(const Array& array, Predicate matches) {
    return FindIndex(array, 0, matches);
}

template <class Array, class Predicate>
int FindLastIndex(const Array& array, Predicate matches) {
    return static_cast<int>(std::rend(array) - std::find_if(std::rbegin(array), std::rend(array), matches)) - 1;
}

template <class Array, class Predicate>
ElementOf<Array> Find(const Array& array, Predicate matches) {
    const int index = FindIndex(array, matches);
    return index < 0 ? ElementOf<Array>() : array[index];
}

template <class Array, class Predicate>
ElementOf<Array> FindLast(const Array& array, Predicate matches) {
    const int index = FindLastIndex(array, matches);
    return index < 0 ? ElementOf<Array>() : array[index];
}

template <class Array, class Predicate>
std::vector<ElementOf<Array>> FindAll(const Array& array, Predicate matches) {
    std::vector<ElementOf<Array>> found;
    std::copy_if(array.begin(), array.end(), std::back_inserter(found), matches);
    return found;
}

template <class Array>
int IndexOf(const Array& array, const ElementOf<Array>& value) {
    return FindIndex(array, [&value](const auto& element) { return element == value; });
}

template <class Array>
int LastIndexOf(const Array& array, const ElementOf<Array>& value) {
    return FindLastIndex(array, [&value](const auto& element) { return element == value; });
}

template <class Array, class Predicate>
bool Exists(const Array& array, Predicate matches) {
    return std::any_of(array.begin(), array.end(), matches);
}

template <class Array, class Predicate>
bool TrueForAll(const Array& array, Predicate matches) {
    return std::all_of(array.begin(), array.end(), matches);
}

template <class Array>
std::span<const ElementOf<Array>> AsReadOnly(const Array& array) {
    return array;
}

// These three throw std::out_of_range for an empty array.
template <class Array>
const ElementOf<Array>& First(const Array& array) {
    return Stretch(array, 0, 1).front();
}

template <class Array>
const ElementOf<Array>& Last(const Array& array) {
    return Stretch(array, static_cast<int>(std::size(array)) - 1, 1).front();
}

// Seeds the shared generator from the clock first, which changes every later draw from it.
template <class Array>
const ElementOf<Array>& ElementAtRandom(const Array& array) {
    Engine::Random::Seed(Orv::Utils::ClockSeed());
    return Stretch(array, Engine::Random::Range(0, static_cast<int>(std::size(array))), 1).front();
}

// Resets elements to their default; the size stays.
template <class Array>
void Clear(Array& array, int index, int length) {
    for (auto& element : Stretch(array, index, length)) element = ElementOf<Array>();
}

template <class Array>
void Clear(Array& array, int index = 0) {
    Clear(array, index, static_cast<int>(std::ssize(array) - index));
}

}  // namespace ArrayExtensionMethods

// As a stack, a list has its top at element 0. An index that must be valid and is not throws std::out_of_range.
namespace ListExtensionMethods {

template <class T>
void Push(std::vector<T>& list, std::type_identity_t<T> item) {
    list.insert(list.begin(), std::move(item));
}

template <class T>
const T& Peek(const std::vector<T>& list) {
    return list.at(0);
}

template <class T>
T Pop(std::vector<T>& list) {
    T top = std::move(list.at(0));
    list.erase(list.begin());
    return top;
}

// The action may remove the element that it was given.
template <class T, class Action>
void ForEachReverse(const std::vector<T>& list, Action action) {
    for (size_t i = list.size(); i-- > 0;) action(T(list.at(i)));
}

template <class T>
T ElementAtOrDefault(const std::vector<T>& list, int index, std::type_identity_t<T> fallback = T()) {
    return index >= 0 && index < std::ssize(list) ? list[index] : fallback;
}

// Does nothing when `indexB` is outside the list.
template <class T>
std::vector<T>& Swap(std::vector<T>& list, int indexA, int indexB) {
    if (indexB >= 0 && indexB < std::ssize(list)) std::swap(list.at(indexA), list[indexB]);
    return list;
}

template <class T>
bool IsEmpty(const std::vector<T>* list) {
    return !list || list->empty();
}

// The repeats: every element that equals an earlier one.
template <class T>
std::vector<T> GetDistinct(const std::vector<T>& list) {
    std::vector<T> repeats;
    for (auto element = list.begin(); element != list.end(); ++element) {
        if (std::find(list.begin(), element, *element) != element) repeats.push_back(*element);
    }
    return repeats;
}

}  // namespace ListExtensionMethods

namespace DictionaryExtensionMethods {

template <class Map>
void AddOrReplace(Map& dictionary, const typename Map::key_type& key, typename Map::mapped_type value) {
    dictionary.insert_or_assign(key, std::move(value));
}

}  // namespace DictionaryExtensionMethods

namespace GenericExtensionMethods {

// True when `value` is one of `values`: ContainsAny(kind, {kCastle, kBuilding}).
template <class T>
constexpr bool ContainsAny(const T& value, std::initializer_list<std::type_identity_t<T>> values) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

}  // namespace GenericExtensionMethods

namespace SwapExt {

// Both indices must be valid.
template <class Array>
constexpr void Swap(Array& array, size_t index1, size_t index2) {
    std::swap(array[index1], array[index2]);
}

}  // namespace SwapExt
