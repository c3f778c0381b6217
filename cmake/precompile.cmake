# Precompiled headers. Each build folder makes its own, and no two have the same bytes, so ccache is given a digest of
# what went into one instead (the ".sum" file beside it). That lets checkouts share the objects compiled with them.
# CMake would also name the header by its full path, which ccache does not make relative.
set(CMAKE_CXX_COMPILE_OPTIONS_USE_PCH -Xclang -include-pch -Xclang <PCH_FILE>)

set(common_headers
    <algorithm> <any> <array> <cmath> <coroutine> <cstdint> <deque> <filesystem> <functional> <list> <map> <memory>
    <optional> <set> <span> <string> <unordered_map> <unordered_set> <utility> <variant> <vector>
    <fmt/format.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp> <tsl/ordered_map.h>)
set(protocol_headers <proto/GameModel.pb.h> <proto/LoginModel.pb.h>)

execute_process(COMMAND dpkg-query -W libstdc++-*-dev libfmt-dev libglm-dev libtsl-ordered-map-dev libprotobuf-dev
    libgmock-dev OUTPUT_VARIABLE precompiled_inputs ERROR_QUIET)
file(GLOB schema_files CONFIGURE_DEPENDS src/proto/*.proto)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${schema_files})
foreach(schema IN LISTS schema_files)
    file(SHA256 ${schema} digest)
    string(APPEND precompiled_inputs ${digest})
endforeach()

function(precompile target)
    target_precompile_headers(${target} PRIVATE ${common_headers} ${ARGN})
    string(SHA256 digest "${common_headers} ${ARGN} ${precompiled_inputs}")
    file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${target}.dir/cmake_pch.hxx.pch.sum ${digest})
endfunction()
