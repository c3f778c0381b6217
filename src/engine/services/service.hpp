#pragma once

#include <memory>

namespace Engine {

// An outside service. The class itself is the local implementation; a deployment installs a subclass that calls the
// real one.
template <class T>
class Service {
public:
    virtual ~Service() = default;

    static T& Current() { return *Slot(); }

    // None brings the local implementation back.
    static void Install(std::shared_ptr<T> service) { Slot() = service ? std::move(service) : std::make_shared<T>(); }

private:
    static std::shared_ptr<T>& Slot() {
        static std::shared_ptr<T> service = std::make_shared<T>();
        return service;
    }
};

}  // namespace Engine
