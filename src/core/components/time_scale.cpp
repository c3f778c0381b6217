/*
 * Stores the wanted time scale and writes it back to the engine on any frame where the two differ
 * noticeably.
 */
#include "core/components/time_scale.hpp"

#include "engine/io/fields.hpp"
#include "engine/time/time.hpp"

using namespace Engine;

void TimeScale::setTimeScale(float value) {
    scale = value;
    Time::SetScale(value);
}

void TimeScale::Describe(Fields& fields) {
    fields.Add("scale", scale);
}

void TimeScale::OnFrame() {
    if (!Approximately(scale, Time::Scale())) Time::SetScale(scale);
}
