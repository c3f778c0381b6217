#pragma once

#include <string>
#include <vector>

#include "engine/io/fields.hpp"

// How each model is posed in a model view. `Key` holds the models' file names, and `Value` their poses in that order.
struct Objec3DIconSetting final : Engine::SettingsAsset<Objec3DIconSetting> {
    struct Object3DData {
        void Describe(Engine::Fields& fields) {
            fields.Add("Rotation", Rotation);
            fields.Add("CameraDistance", CameraDistance);
            fields.Add("Offset", Offset);
        }

        Engine::Vec3 Rotation;
        float CameraDistance = 0;
        Engine::Vec2 Offset;
    };

    void Describe(Engine::Fields& fields) {
        fields.Add("Key", Key);
        fields.Add("Value", Value);
    }

    std::vector<std::string> Key;
    std::vector<Object3DData> Value;
};
