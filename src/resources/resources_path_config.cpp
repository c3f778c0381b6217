/*
 * Resolves the loose table folder to a sibling of the data root.
 */
#include "resources/resources_path_config.hpp"

#include "engine/io/data_folder.hpp"

std::filesystem::path Orv::ResourcesPathConfig::StandaloneJsonRoot() {
    return Engine::DataFolder::Root() / "../json/";
}
