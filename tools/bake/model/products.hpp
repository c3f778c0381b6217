#pragma once

#include "bake/model/models.hpp"
#include "bake/model/renderer.hpp"

// What the baker makes of a part; models.hpp describes each.
namespace Bake::Model {

void BakeFigure(const Library& library, const DataNode& part, JobContext& job);
void BakeMesh(const Library& library, const DataNode& part, JobContext& job);
void BakeCard(const Library& library, const DataNode& part, JobContext& job);
// The part's portraits of the shapes that are not paged.
void BakePortraits(const Library& library, const DataNode& part, JobContext& job);
// The shapes of portraits that every hero's share a page of.
std::vector<std::string> PagedPortraitShapes();
// The page of that shape, with every part's portrait.
void BakePortraitPage(const Library& library, std::string_view shape, JobContext& job);
void BakeDiorama(const Library& library, const DataNode& part, JobContext& job);

// The pose that a figure's motions start from; empty for any other part.
Pose StanceOf(const DataNode& part);

inline constexpr char kDefaultTeam[] = "force_blue";

// The colour that a picture's settings give the team's cloth.
Vec3 TeamColor(const Library& library, const DataNode& settings);

}  // namespace Bake::Model
