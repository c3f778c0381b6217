#pragma once

#include <algorithm>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "data/json/px_base_class.hpp"
#include "engine/base/color.hpp"

namespace Pellix::CoreClasses {

class PxJsonArrayBase;
class PxJsonDictionary;
class PxJsonNode;

// A type chosen at run time. There is one for each class, so they compare by address.
struct PxType {
    template <class T>
    static const PxType& Of();

    std::string FullName() const;

    const std::type_info& info;
    bool isNode;
    bool isDictionary;
    bool isArray;

    // None for a type that is abstract, needs arguments or is not a class of this library.
    std::shared_ptr<PxBaseClass> (*create)();

    // A class that wants its methods found by name lists them, beside `using MethodsOf = <the class itself>;`, in
    // `static constexpr std::string_view kMethods[]`.
    std::span<const std::string_view> methods;
};

class PxTypes : public PxBaseClass {
public:
    // None, and the failure is logged, when no instance can be made.
    static std::shared_ptr<PxBaseClass> TryNewByType(const PxType& type);

    template <class T>
    static std::shared_ptr<T> TryNewByType() {
        return std::static_pointer_cast<T>(TryNewByType(PxType::Of<T>()));
    }

    // Whether the type itself, and not a base, lists the method.
    static bool ImplementsMethod(const PxType* type, std::string_view name);

    // "RRGGBBAA", without a number sign. Reading takes "RRGGBB" too, and throws FormatError.
    static std::string ColorToHex(Engine::Color32 color);
    static Engine::Color HexToColor(std::string_view text);

    // "(x,y)" and "(x,y,z)". Reading throws FormatError.
    static std::string Vector2ToString(Engine::Vec2 vector);
    static std::string Vector3ToString(Engine::Vec3 vector);
    static Engine::Vec2 StringToVector2(std::string_view text);
    static Engine::Vec3 StringToVector3(std::string_view text);
};

template <class T>
const PxType& PxType::Of() {
    static constexpr PxType type = [] {
        PxType made{typeid(T),
                    std::is_convertible_v<T*, PxJsonNode*>,
                    std::is_convertible_v<T*, PxJsonDictionary*>,
                    std::is_convertible_v<T*, PxJsonArrayBase*>,
                    nullptr,
                    {}};
        if constexpr (std::is_base_of_v<PxBaseClass, T> && std::is_default_constructible_v<T>) {
            made.create = []() -> std::shared_ptr<PxBaseClass> { return std::make_shared<T>(); };
        }
        if constexpr (requires { requires std::is_same_v<typename T::MethodsOf, T>; }) made.methods = T::kMethods;
        return made;
    }();
    return type;
}

}  // namespace Pellix::CoreClasses
