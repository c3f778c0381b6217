#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/scene_object.hpp"
#include "engine/time/tween.hpp"

class CutImage;

namespace Engine {
class SpriteRenderer;
class Template;
namespace Ui {
class Graphic;
class Image;
class Label;
class ModelView;
}  // namespace Ui
}  // namespace Engine

// The shapes that a hero's portrait is cut to. A member's name ends the name of the portrait's template.
enum class SpriteType {
    CharIcon_Rectangle,
    CharIcon_Capsule,
    CharIcon_HalfCapsule,
    CharIcon_Circle,
    CharIcon_LongCube,
    CharIcon_SwordFlag,
    CharIcon_SwordFlag2,
    CharIcon_HighCube,
    CharIcon_StoryCube,
    CharIcon_Oval,
    CutMax,
};

namespace Orv {
enum class Resource;
}

// Small services for screens and widgets. Each does nothing for a target that is none.
namespace Orv::UIUtility {

// Icons by name, from UIConfig::ResourceSpriteAtlasRoot unless a folder is given. A missing one is a warning and clears
// the sprite. The tag only tells the log who asked.
std::shared_ptr<Engine::Template> loadSpriteTemplate(std::string_view spritePath, std::string_view spriteName);
void LoadSprite(Engine::Ui::Image* image, std::string_view spriteName);
void LoadSprite(Engine::Ui::Image* image, std::string_view tag, std::string_view spriteName);
void LoadSprite(Engine::Ui::Image* image, std::string_view tag, std::string_view spriteName,
                std::string_view spritePath);
void LoadSprite(Engine::SpriteRenderer* spriteRenderer, std::string_view spriteName, std::string_view spritePath);
// A kind without an icon leaves the image as it is.
void LoadSprite(Engine::Ui::Image* image, Resource resource);
void LoadHeroSprite(CutImage* image, std::string_view spriteName, SpriteType spriteType);

// Posed as Objec3DIconSetting says for the model's file name, if it is listed there.
void LoadModel(Engine::Ui::ModelView* target, std::string_view path);
// The file name, up to its first dot.
std::string GetPathKey(std::string_view path);

// Counts up or down in the general number format; `format` holds the number as {0}.
Engine::Tween Counting(Engine::Ui::Label* text, int64_t curValue, int64_t endValue, float duration);
Engine::Tween CountingFormat(Engine::Ui::Label* text, int64_t curValue, int64_t endValue, float duration,
                             std::string format);

// A gain with its plus in green, a loss in red, and no change not at all.
void AdjustAttributeAddTextFormat(Engine::Ui::Label* text, int add);
void AdjustAttributeAddTextFormat(Engine::Ui::Label* text, float add);

// Every character beyond ASCII counts as two.
int GetLength(std::string_view text);
float GetWordWidth(Engine::Ui::Label* text);

// Negative when `a` comes first: from the left, from the top, or by name.
int SortHorizontal(const Engine::SceneObject& a, const Engine::SceneObject& b);
int SortVertical(const Engine::SceneObject& a, const Engine::SceneObject& b);
int SortByName(const Engine::SceneObject& a, const Engine::SceneObject& b);

// Its place in the last frame's drawing order; setting moves it among its siblings.
int GetDepth(const Engine::Ui::Graphic& graphic);
void SetDepth(Engine::Ui::Graphic& graphic, int depth);

Engine::Tween PunchScale(Engine::SceneObject& rect, float duration, Engine::Vec3 originScale);

// Switches the object over and back after a moment, which lays it out afresh.
Engine::Routine delayRefresh(Engine::Ref<Engine::SceneObject> object);

template <class T>
T* FindInParents(const Engine::SceneObject* object) {
    return object ? object->GetComponentInParent<T>() : nullptr;
}

}  // namespace Orv::UIUtility
