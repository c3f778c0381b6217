#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/scene/references.hpp"

namespace Engine::Ui {

// The components of one kind that a frame left behind while nothing was drawn, to be brought up to date at the next
// look at the interface. Each says by a flag of its own whether it still waits; one that has caught up since stays
// listed until the list is swept, which happens only once the list has doubled and never while it is walked, so that
// falling behind costs the same however often it happens.
template <class T>
class WaitingList {
public:
    static WaitingList& Shared() {
        static auto* list = new WaitingList;
        return *list;
    }

    // Sets the flag, and lists the component unless the flag was set already.
    void Add(T& one, bool T::* waiting) {
        if (std::exchange(one.*waiting, true)) return;
        // A sweep in the middle of a walk would move those still to come below the walk's place; the list is emptied
        // once the walk is over in any case.
        constexpr size_t kFew = 64;
        if (!walking_ && listed_.size() >= std::max(2 * keptAfterSweep_, kFew)) {
            std::erase_if(listed_, [waiting](const Ref<T>& other) { return !other || !((*other).*waiting); });
            keptAfterSweep_ = listed_.size();
        }
        listed_.emplace_back(&one);
    }

    // Calls `bring` for each one still waiting, in the order listed, with its flag cleared first; those listed
    // meanwhile come in turn. The list is emptied only after a whole walk: one that throws leaves those after it
    // listed for the next look, rather than marked as waiting but no longer listed.
    template <class Bring>
    void BringUpToDate(bool T::* waiting, Bring bring) {
        walking_ = true;
        struct Walk {
            bool& walking;
            ~Walk() { walking = false; }
        } walk{walking_};
        for (size_t next = 0; next < listed_.size(); ++next) {
            const Ref<T> one = listed_[next];
            if (one && std::exchange((*one).*waiting, false)) bring(*one);
        }
        listed_.clear();
        keptAfterSweep_ = 0;
    }

private:
    std::vector<Ref<T>> listed_;
    size_t keptAfterSweep_ = 0;
    bool walking_ = false;
};

}  // namespace Engine::Ui
