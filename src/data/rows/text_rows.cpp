/*
 * Picks a text column by type, builds the placeholder for an absent string row and gathers the
 * filled columns of a forbidden word.
 */
#include "data/rows/text_rows.hpp"

namespace Orv::Data {

std::string StringJsonData::Column(UIConfig::StringType type) const {
    switch (type) {
        case UIConfig::StringType::Text1:
            return Text1();
        case UIConfig::StringType::Text2:
            return Text2();
        case UIConfig::StringType::Text3:
            return Text3();
        default:
            return Words();
    }
}

// Id 42 gives "缺字串表:42".
std::string StringJsonData::MissingText(int id) {
    return Engine::Format("缺字串表:{0}", id);
}

// Only empty columns are erased; a word that two languages share stays in twice.
std::vector<std::string> DirtyJsonData::ToRange() const {
    std::vector<std::string> words{CN_EN(), DE1(), DE2(), FR(), RU(), TH(), VN(), ARB(), ES(), IT(), TR()};
    std::erase(words, "");
    return words;
}

}  // namespace Orv::Data
