/*
 * Plans one job for each figure that writes its prefab as YAML text. The text has a SpriteAnimator
 * for each animation, which lists sprite paths by direction, layer and frame. Those paths come
 * from Figure::SpritePath, which shares its naming with the drawing code, so no picture has to
 * exist when the text is made.
 */
#include <fmt/format.h>

#include "army/sprite/sprite_animation.hpp"
#include "bake/model/models.hpp"

namespace Bake::Model {
namespace {

// Figures strike once in this many seconds, as the battle effects do, and stand at ease between the blows.
constexpr float kAttackCycle = 1;

// Soldier is the fallback for any name without one of the two prefixes.
std::string_view FolderOf(const Figure& figure) {
    if (figure.name.starts_with("hero_")) return "Hero";
    return figure.name.starts_with("tower_") ? "Tower" : "Soldier";
}

DataNode RunOf(const Figure& figure, const Figure::Animation& animation, int direction, std::string_view layer) {
    DataNode run = DataNode::List();
    for (int frame = 0; frame < std::ssize(animation.motion.frames); ++frame) {
        run.Append(DataNode::Text(figure.SpritePath(animation.name, direction, frame, layer)));
    }
    return run;
}

float PauseAfter(const Figure::Animation& animation) {
    // This comes before the test for "attack", so an attack that plays once gets this delay as
    // well.
    if (animation.motion.once) return OrvExtensions::Qv2D::CommonValue::NoLoopDelayTime;
    // An attack of 0.6 seconds is followed by a pause of 0.4. One of 1.3 seconds gets 0 and not a
    // negative pause.
    return animation.name == "attack" ? std::max(kAttackCycle - animation.motion.seconds, 0.0f) : 0;
}

std::string AnimatorOf(const Figure& figure, const Figure::Animation& animation) {
    // The quotes keep an empty idle name a string, where a bare empty value would be null in YAML.
    // Only looping motions fall back to "idle".
    std::string text = fmt::format(
        "  use: FigureLayers\n  m_AnimationName: {}\n  m_IdleAnimationName: \"{}\"\n  m_AnimationDuration: {}\n"
        "  m_NextAnimationDelay: {}\n  directionSprites:\n",
        animation.name, animation.motion.once ? "" : "idle", animation.motion.seconds, PauseAfter(animation));
    for (int direction = 0; direction < kFigureDirections; ++direction) {
        const auto run = [&](std::string_view layer) { return RunOf(figure, animation, direction, layer).ToJson(); };
        // The runs are JSON lists, which YAML accepts within a line. The doubled braces come out
        // as single ones, and the keys differ from the layer names: "shadows" holds the layer
        // "shadow" and "colors" the layer "team".
        text += fmt::format("    - {{body: {}, shadows: {}, colors: {}}}\n", run("body"), run("shadow"), run("team"));
    }
    return text;
}

// Components start in the order of the file, and each of these needs those before it.
std::string TemplateOf(const Figure& figure) {
    std::string text = "include: Prefab/Character/FigureCard\n";
    for (size_t index = 0; index < figure.animations.size(); ++index) {
        // Keys of a map have to differ, so three animations give SpriteAnimator, SpriteAnimator#2
        // and SpriteAnimator#3.
        text += index == 0 ? "SpriteAnimator:\n" : fmt::format("SpriteAnimator#{}:\n", index + 1);
        text += AnimatorOf(figure, figure.animations[index]);
    }
    return text + "SpriteAnimatorController: {}\nQv2DController: {}\n";
}

}  // namespace

void PlanFigureTemplates(const Library& library, std::vector<Job>& jobs) {
    for (const Figure& figure : ListFigures(library)) {
        const std::string path = fmt::format("Prefab/Character/{}/{}.yaml", FolderOf(figure), figure.name);
        const std::string text = TemplateOf(figure);
        // The whole text is the job's parameters, so any change to it changes them. The job holds
        // copies of the path and the text because it may run after this loop's variables are gone.
        jobs.push_back({.name = path,
                        .parameters = text,
                        .usesPalette = false,
                        .worthCaching = false,
                        .run = [path, text](JobContext& job) { job.Write(path, text); }});
    }
}

}  // namespace Bake::Model
