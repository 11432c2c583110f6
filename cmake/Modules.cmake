# Boundaries. No target sees the source root: each library gets an include root of its own under
# the build folder that holds links to its public headers at their usual paths (engine/core/...),
# and those roots reach only the targets that link the library. So a target that links engine_core
# alone cannot include engine/render headers, and nothing outside a module can include the
# module's detail/ folders: those are linked into a second root that only the module itself sees.

# shardpaws_header_roots(NAME DIRS dir...): makes the two roots of NAME and returns their paths in
# NAME_PUBLIC_ROOT and NAME_PRIVATE_ROOT.
function(shardpaws_header_roots name)
  cmake_parse_arguments(ARG "" "" "DIRS" ${ARGN})
  set(pub ${CMAKE_BINARY_DIR}/include/${name})
  set(priv ${CMAKE_BINARY_DIR}/include-private/${name})
  file(REMOVE_RECURSE ${pub} ${priv})
  file(MAKE_DIRECTORY ${pub} ${priv})
  foreach(d ${ARG_DIRS})
    file(GLOB_RECURSE hs CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/${d}/*.h)
    foreach(h ${hs})
      if(h MATCHES "/detail/")
        set(root ${priv})
      else()
        set(root ${pub})
      endif()
      get_filename_component(dir ${root}/${h} DIRECTORY)
      file(MAKE_DIRECTORY ${dir})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${h} ${root}/${h} SYMBOLIC)
    endforeach()
  endforeach()
  set(${name}_PUBLIC_ROOT ${pub} PARENT_SCOPE)
  set(${name}_PRIVATE_ROOT ${priv} PARENT_SCOPE)
endfunction()

# shardpaws_tree_root(NAME DIR): an include root where DIR (tests, bench) appears whole, for the
# programs made of that folder.
function(shardpaws_tree_root name dir)
  set(root ${CMAKE_BINARY_DIR}/include/${name})
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${dir} ${root}/${dir} SYMBOLIC)
  set(${name}_ROOT ${root} PARENT_SCOPE)
endfunction()

# shardpaws_library(NAME DIRS dir... DEPS target... [INCLUDES dir...] [DEFINES def...])
# A static library made of every .cpp under the given folders. DEPS are the only modules (and
# outside libraries) it may include; they pass on to whoever links it. A library without sources
# yet becomes an INTERFACE library so the build stays green while a module is being written.
function(shardpaws_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS;INCLUDES;DEFINES" ${ARGN})
  set(srcs "")
  foreach(d ${ARG_DIRS})
    file(GLOB_RECURSE s CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${d}/*.cpp)
    list(APPEND srcs ${s})
  endforeach()
  shardpaws_header_roots(${name} DIRS ${ARG_DIRS})
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${${name}_PUBLIC_ROOT} PRIVATE ${${name}_PRIVATE_ROOT})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    target_include_directories(${name} PUBLIC ${ARG_INCLUDES})
    target_compile_definitions(${name} PUBLIC ${ARG_DEFINES})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${${name}_PUBLIC_ROOT})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    target_include_directories(${name} INTERFACE ${ARG_INCLUDES})
    target_compile_definitions(${name} INTERFACE ${ARG_DEFINES})
  endif()
endfunction()

# shardpaws_test(NAME DIR dir LIBS target...)
# One GoogleTest executable of every .cpp under tests/DIR.
function(shardpaws_test name)
  cmake_parse_arguments(ARG "" "DIR" "LIBS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${ARG_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  # Tests see what they link, plus the shared test helpers under tests/ (as "tests/game/..." or,
  # from inside tests/, as "game/..."; the tests folder holds no source headers).
  target_include_directories(${name} PRIVATE ${CMAKE_BINARY_DIR}/include/tests-root ${CMAKE_SOURCE_DIR}/tests)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=offscreen")
endfunction()

# shardpaws_art_hash(SOURCE file FILES file...)
# Compiles SOURCE with SHARDPAWS_ART_HASH set to a hash of FILES (the code that paints an atlas), so a
# cached atlas made by other code is never used. Editing one of FILES re-runs the configure step.
function(shardpaws_art_hash)
  cmake_parse_arguments(ARG "" "SOURCE" "FILES" ${ARGN})
  set(all "")
  foreach(f ${ARG_FILES})
    file(SHA256 ${CMAKE_SOURCE_DIR}/${f} h)
    string(APPEND all ${h})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${f})
  endforeach()
  string(SHA256 h "${all}")
  string(SUBSTRING ${h} 0 15 h)
  set_source_files_properties(${CMAKE_SOURCE_DIR}/${ARG_SOURCE} PROPERTIES COMPILE_DEFINITIONS SHARDPAWS_ART_HASH=0x${h}ull)
endfunction()
