/*
 * Opens the unsaved world as soon as the component is created.
 */
#include "ai/stages/unsaved_world.hpp"

#include "simserver/database/simulate_db_manager.hpp"

void UnsavedWorld::OnCreate() {
    Orv::Data::Database().OpenUnsavedWorld();
}
