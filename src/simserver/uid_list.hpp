#pragma once

#include <algorithm>
#include <list>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Orv {

// Values in the order in which they were added, each filed under a unit's uid, which several may share. Finding and
// erasing take the same time however long the list is, and leave references to the other values good.
template <class T>
class UidList {
public:
    using Entry = std::pair<const int, T>;

    UidList() = default;
    UidList(UidList&&) = default;
    UidList& operator=(UidList&&) = default;

    T& Add(int uid, T value) {
        const Position added = entries_.emplace(entries_.end(), uid, std::move(value));
        index_[uid].push_back(added);
        return added->second;
    }

    // The first value of that uid.
    const T* Find(int uid) const {
        const auto found = index_.find(uid);
        return found == index_.end() ? nullptr : &found->second.front()->second;
    }
    T* Find(int uid) { return const_cast<T*>(std::as_const(*this).Find(uid)); }

    T& FindOrAdd(int uid) {
        T* found = Find(uid);
        return found ? *found : Add(uid, T{});
    }

    bool Contains(int uid, const T& value) const {
        const auto found = index_.find(uid);
        return found != index_.end() &&
               std::ranges::any_of(found->second, [&](Position entry) { return entry->second == value; });
    }

    template <class Predicate>
    void EraseIf(int uid, Predicate doomed) {
        const auto found = index_.find(uid);
        if (found == index_.end()) return;
        std::erase_if(found->second, [&](Position entry) {
            if (!doomed(entry->second)) return false;
            entries_.erase(entry);
            return true;
        });
        if (found->second.empty()) index_.erase(found);
    }

    // Every value of that uid.
    void Erase(int uid) {
        EraseIf(uid, [](const T&) { return true; });
    }

    void Clear() { *this = {}; }

    size_t size() const { return entries_.size(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    using Position = typename std::list<Entry>::iterator;

    std::list<Entry> entries_;
    std::unordered_map<int, std::vector<Position>> index_;
};

}  // namespace Orv
