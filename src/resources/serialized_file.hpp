#pragma once

#include "engine/base/text.hpp"
#include "engine/io/record_file.hpp"
#include "resources/res_mgr.hpp"

// A binary object file holds one record (see engine/io/records.hpp) of a stated kind: the class's
// `static constexpr Engine::RecordFile::Format kFileFormat`, or else its name.

namespace Orv {

template <class T>
Engine::RecordFile::Format FileFormatOf() {
    if constexpr (requires { T::kFileFormat; }) {
        return T::kFileFormat;
    } else if constexpr (std::is_same_v<T, ResMgr::AssetMapping>) {
        return {"AssetMapping"};
    } else {
        static const std::string name = Engine::ShortTypeName(typeid(T));
        return {name};
    }
}

}  // namespace Orv

// Makes the folder when it is missing. Throws Engine::FileError, and the old file then stays as it was.
template <class T>
void ResMgr::SaveSerializedFile(const std::filesystem::path& file, const T& object) {
    Engine::RecordFile::Save(file, Orv::FileFormatOf<T>(), object);
}

// None when there is no file. Throws Engine::DataError when it is damaged or of another kind, and Engine::FileError
// when it cannot be read.
template <class T>
std::optional<T> ResMgr::LoadSerializedFile(const std::filesystem::path& file) {
    return Engine::RecordFile::Load<T>(file, Orv::FileFormatOf<T>());
}
