#include "bake/bake.hpp"

namespace Bake {

void Run(const std::filesystem::path& content, const std::filesystem::path& out) {
    using std::filesystem::copy_options;
    std::filesystem::copy(content, out, copy_options::recursive | copy_options::update_existing);
}

}  // namespace Bake
