#pragma once

#include "engine/scene/component.hpp"

// Lets its object survive scene loads, and removes itself.
class DontDestroyMark final : public Engine::Component {
public:
    void OnCreate() override;
};

// Caps the frame rate in place of waiting for the screen, and removes itself.
class LockFrameRate final : public Engine::Component {
public:
    void Describe(Engine::Fields& fields) override;
    void OnCreate() override;

private:
    int targetFrameRate = 60;
};

// Fills the screen with a picture of one height and the screen's own shape, and removes itself.
class LockResulotion final : public Engine::Component {
public:
    void Describe(Engine::Fields& fields) override;
    void OnCreate() override;

private:
    int LockHeight = 720;
};

// Gives the camera on its object one shape, between bars.
class FixedScreenResulotion final : public Engine::Component {
public:
    void Describe(Engine::Fields& fields) override;
    void OnCreate() override;

private:
    float aspectW = 16;
    float aspectH = 9;
    bool isUICamera = false;
};

// Sets the window's size, and the shape of the camera on its object.
class ScreenResulotion final : public Engine::Component {
public:
    void Describe(Engine::Fields& fields) override;
    void OnStart() override;

private:
    int width = 1024;
    int height = 768;
    bool fullScreen = false;
};
