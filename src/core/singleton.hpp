#pragma once

namespace Orv::Utils {

// Gives a plain class one instance, made on first use from any thread and never released:
//
//     class Clock : public Orv::Utils::Singleton<Clock> { ... };
template <class T>
class Singleton {
public:
    static T& Instance() {
        // The language takes a lock for this initialisation and checks again inside it.
        static T* const instance = new T();
        return *instance;
    }
};

}  // namespace Orv::Utils
