/*
 * Puts sprites, portraits and models on widgets by name, shows numbers in labels, and compares,
 * measures and animates scene objects. The sprite loaders all end in SpriteOf, which loads a
 * template and takes the sprite from the AssetPackage on its root. No state is kept here between
 * calls; what runs on after a call is handed back as a tween or a routine.
 */
#include "ui/ui_utility.hpp"

#include <fmt/format.h>

#include "core/util/strings.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/template.hpp"
#include "engine/ui/graphics/label.hpp"
#include "engine/ui/graphics/model_view.hpp"
#include "resources/asset_package.hpp"
#include "resources/res_mgr.hpp"
#include "terrain/agent_config.hpp"
#include "ui/atlas_config.hpp"
#include "ui/color_config.hpp"
#include "ui/effects/image_effects.hpp"
#include "ui/objec_3d_icon_setting.hpp"
#include "ui/ui_config.hpp"

namespace Orv::UIUtility {

using namespace Engine;
using StringExtensionMethods::GeneralFormat;

namespace {

constexpr std::string_view kMissingIcon = "[LoadSprite] 無法取得 spriteName:{0}";
constexpr std::string_view kMissingSprite = "無法取得 sprite = {0}";
constexpr std::string_view kMissingPortrait = "無法取得英雄Icon sprite = {0}";

// In the order of SpriteType, whose value is the index here. A new shape needs its name at the
// same place in both lists.
constexpr std::array kShapeNames{"CharIcon_Rectangle",
                                 "CharIcon_Capsule",
                                 "CharIcon_HalfCapsule",
                                 "CharIcon_Circle",
                                 "CharIcon_LongCube",
                                 "CharIcon_SwordFlag",
                                 "CharIcon_SwordFlag2",
                                 "CharIcon_HighCube",
                                 "CharIcon_StoryCube",
                                 "CharIcon_Oval",
                                 "CutMax"};

// Folder and name are joined as they are, so the folder must end with a slash.
std::shared_ptr<Sprite> SpriteOf(std::string_view folder, std::string_view name, std::string_view whenMissing,
                                 std::string_view tag = {}) {
    const std::shared_ptr<Template> carrier = loadSpriteTemplate(folder, name);
    if (const auto* package = carrier ? carrier->Root().GetComponent<AssetPackage>() : nullptr) {
        return package->Resource;
    }
    const std::string path = std::string(folder).append(name);
    // A template that is not found is reported in the caller's own wording, filled with the path.
    // One without an AssetPackage gets the text that carries the tag.
    ResMgr::Log(
        carrier ? fmt::format("[LoadSprite] {} has no AssetPackage, tag:{}", path, tag) : Format(whenMissing, path),
        ResMgr::kWarning);
    return nullptr;
}

template <class Number>
void ShowChange(Ui::Label* text, Number add) {
    if (!text) return;
    // Also switches the label on again when a later change is not zero. At zero the hidden label
    // keeps its old text and colour.
    text->Object().SetActive(add != 0);
    if (add == 0) return;
    // Only the plus is added here; the sign of a loss is left to GeneralFormat.
    text->SetText(add > 0 ? "+" + GeneralFormat(add) : GeneralFormat(add));
    text->SetColor(add > 0 ? ColorConfig::attributeEnhance : ColorConfig::attributeDecrease);
}

// Needs only the less-than operator, so it serves numbers and names alike and cannot overflow as a
// subtraction could. Compare(2, 5) is 0 - 1 = -1, and equal values give 0.
int Compare(const auto& a, const auto& b) {
    return (b < a) - (a < b);
}

}  // namespace

std::shared_ptr<Template> loadSpriteTemplate(std::string_view spritePath, std::string_view spriteName) {
    return ResMgr::LoadAsset<Template>(std::string(spritePath).append(spriteName));
}

void LoadSprite(Ui::Image* image, std::string_view spriteName) {
    LoadSprite(image, "", spriteName);
}

void LoadSprite(Ui::Image* image, std::string_view tag, std::string_view spriteName) {
    if (image) image->SetSprite(SpriteOf(UIConfig::ResourceSpriteAtlasRoot, spriteName, kMissingIcon, tag));
}

void LoadSprite(Ui::Image* image, std::string_view tag, std::string_view spriteName, std::string_view spritePath) {
    if (image) image->SetSprite(SpriteOf(spritePath, spriteName, kMissingSprite, tag));
}

void LoadSprite(SpriteRenderer* spriteRenderer, std::string_view spriteName, std::string_view spritePath) {
    if (spriteRenderer) spriteRenderer->SetSprite(SpriteOf(spritePath, spriteName, kMissingSprite));
}

void LoadSprite(Ui::Image* image, Resource resource) {
    const std::string_view name = AtlasConfig::GetSpriteName(resource);
    if (!name.empty()) LoadSprite(image, name);
}

void LoadHeroSprite(CutImage* image, std::string_view spriteName, SpriteType spriteType) {
    if (!image) return;
    // A value beyond the list falls back to the last name, CutMax.
    const size_t shape = std::min(static_cast<size_t>(spriteType), kShapeNames.size() - 1);
    // The name "knight" with CharIcon_Circle becomes "knight_CharIcon_Circle".
    const std::string name = fmt::format("{}_{}", spriteName, kShapeNames[shape]);
    image->SetSprite(SpriteOf(UIConfig::DynamicHeroIconPath, name, kMissingPortrait));
}

void LoadModel(Ui::ModelView* target, std::string_view path) {
    if (!target) return;
    // The model is set before the pose is looked up, so one that is not listed is shown all the
    // same.
    target->SetModel(AgentConfig::LoadResources<Template>(path));

    const auto setting = ResMgr::LoadAsset<Objec3DIconSetting>("Objec3DIconSetting");
    if (!setting) return;
    // Key and Value are parallel lists. A key that is not found gives Key.size(), which the next
    // line rejects.
    const auto index = static_cast<size_t>(std::ranges::find(setting->Key, GetPathKey(path)) - setting->Key.begin());
    // The second check covers a Value list that is shorter than Key.
    if (index >= setting->Key.size() || index >= setting->Value.size()) return;
    const Objec3DIconSetting::Object3DData& pose = setting->Value[index];
    target->SetTargetRotation(pose.Rotation);
    target->SetCameraDistance(pose.CameraDistance);
    target->SetTargetOffset(pose.Offset);
}

std::string GetPathKey(std::string_view path) {
    // Without a slash rfind gives npos, and adding 1 wraps to 0, so the whole path counts as the
    // file name. "Models/tower.v2.prefab" gives "tower".
    const std::string_view file = path.substr(path.rfind('/') + 1);
    return std::string(file.substr(0, file.find('.')));
}

Tween Counting(Ui::Label* text, int64_t curValue, int64_t endValue, float duration) {
    return CountingFormat(text, curValue, endValue, duration, "{0}");
}

Tween CountingFormat(Ui::Label* text, int64_t curValue, int64_t endValue, float duration, std::string format) {
    if (!text) return {};
    // The lambda owns the format string, because it is called long after this function has
    // returned.
    const auto show = [text, format = std::move(format)](int64_t value) {
        text->SetText(Format(format, GeneralFormat(value)));
    };
    // OutCubic runs fast at first and slows down towards the end value.
    return Tweens::Between(text, curValue, endValue, duration, show).Eased(Ease::OutCubic);
}

void AdjustAttributeAddTextFormat(Ui::Label* text, int add) {
    ShowChange(text, add);
}

void AdjustAttributeAddTextFormat(Ui::Label* text, float add) {
    ShowChange(text, add);
}

int GetLength(std::string_view text) {
    constexpr char32_t kLastAscii = 0x7F;
    int length = 0;
    // Counts decoded characters and not bytes: "HP值" is 1 + 1 + 2 = 4, though it takes five bytes.
    for (const char32_t character : DecodeUtf8(text)) length += character <= kLastAscii ? 1 : 2;
    return length;
}

float GetWordWidth(Ui::Label* text) {
    return text ? text->TextBounds().width : 0;
}

int SortHorizontal(const SceneObject& a, const SceneObject& b) {
    // Local positions compare meaningfully only between objects under the same parent.
    return Compare(a.LocalPosition().x, b.LocalPosition().x);
}

int SortVertical(const SceneObject& a, const SceneObject& b) {
    // The operands are swapped so that the greater y comes first: heights 100 and 40 give
    // Compare(40, 100) = -1.
    return Compare(b.LocalPosition().y, a.LocalPosition().y);
}

int SortByName(const SceneObject& a, const SceneObject& b) {
    return Compare(a.Name(), b.Name());
}

int GetDepth(const Ui::Graphic& graphic) {
    return graphic.Depth();
}

void SetDepth(Ui::Graphic& graphic, int depth) {
    graphic.Object().SetSiblingIndex(depth);
}

Tween PunchScale(SceneObject& rect, float duration, Vec3 originScale) {
    // Starting from the given scale keeps a punch that interrupts another from building on a
    // half-finished one.
    rect.SetLocalScale(originScale);
    // The punch is a quarter of the original scale, so a scale of 2 is punched by 0.5.
    return Tweens::PunchScale(rect, originScale * 0.25f, duration);
}

Routine delayRefresh(Ref<SceneObject> object) {
    co_await Seconds(0.05f);
    // The object may be destroyed during the wait, which is why a Ref is held and tested.
    if (object) object->SetActive(!object->ActiveSelf());
    // Tested again, since the first toggle may run code that destroys the object. The second
    // toggle restores the earlier state, whether that was on or off.
    if (object) object->SetActive(!object->ActiveSelf());
}

}  // namespace Orv::UIUtility
