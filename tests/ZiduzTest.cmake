# ziduz_add_test: one test program, built and registered the same way in every folder.
#
#   ziduz_add_test(NAME <name> SOURCES <files...> [LIBRARIES <libraries...>]
#                  GTEST | QT | MANUAL
#                  [DEFINITIONS <definitions...>] [DEPENDS <targets...>]
#                  [RUNS_ZIDUZ] [BUILT_MODULES] [LAUNCHER <command...>]
#                  [ENVIRONMENT <VAR=value...>] [WORKING_DIRECTORY <folder>]
#                  [TIMEOUT <seconds>] [LABELS <labels...>] [SKIP_RETURN_CODE <code>])
#
# GTEST   links GoogleTest's main and registers every case as <folder>.<Suite>.<Case>.
# QT      links Qt Test and registers the program as <folder>.<name>, headless.
# MANUAL  builds <name> without registering it: pictures and helpers run by hand or by a test.
# <folder> is the test's folder below tests/ with dots, e.g. view.logic.
# RUNS_ZIDUZ     the test runs the built `ziduz` program, named by ZIDUZ_PROGRAM.
# BUILT_MODULES  the test registers the built modules with the registration program; their paths
#                and the install files are named by macros.
# LAUNCHER       a command that runs the test program, which it takes as its last argument.
# GoogleTest programs are built without moc: none of them has a Q_OBJECT, and then they need
# not wait for the Qt libraries' generated sources.
function(ziduz_add_test)
  cmake_parse_arguments(PARSE_ARGV 0 arg "GTEST;QT;MANUAL;RUNS_ZIDUZ;BUILT_MODULES"
    "NAME;WORKING_DIRECTORY;TIMEOUT;SKIP_RETURN_CODE"
    "SOURCES;LIBRARIES;DEFINITIONS;DEPENDS;LAUNCHER;ENVIRONMENT;LABELS")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "ziduz_add_test(${arg_NAME}): unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT arg_NAME OR NOT arg_SOURCES)
    message(FATAL_ERROR "ziduz_add_test needs NAME and SOURCES")
  endif()
  set(kinds 0)
  foreach(kind GTEST QT MANUAL)
    if(arg_${kind})
      math(EXPR kinds "${kinds} + 1")
    endif()
  endforeach()
  if(NOT kinds EQUAL 1)
    message(FATAL_ERROR "ziduz_add_test(${arg_NAME}): say one of GTEST, QT or MANUAL")
  endif()

  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "." prefix "${folder}")

  if(arg_MANUAL)
    set(target ${arg_NAME})
  else()
    set(target test_${arg_NAME})
  endif()
  add_executable(${target} ${arg_SOURCES})
  target_link_libraries(${target} PRIVATE ${arg_LIBRARIES} ziduz_test_support)
  if(arg_GTEST)
    target_link_libraries(${target} PRIVATE GTest::gtest_main)
    set_target_properties(${target} PROPERTIES AUTOMOC OFF)
  elseif(arg_QT)
    target_link_libraries(${target} PRIVATE Qt6::Test)
  endif()

  if(arg_DEFINITIONS)
    target_compile_definitions(${target} PRIVATE ${arg_DEFINITIONS})
  endif()
  set(depends ${arg_DEPENDS})
  if(arg_RUNS_ZIDUZ)
    target_compile_definitions(${target} PRIVATE ZIDUZ_PROGRAM="$<TARGET_FILE:ziduz>")
    list(APPEND depends ziduz)
  endif()
  if(arg_BUILT_MODULES)
    target_compile_definitions(${target} PRIVATE
      ZIDUZ_REGSVR="$<TARGET_FILE:ziduz-regsvr>"
      KAVEL_MODULE="$<TARGET_FILE:Kavel>"
      DESKTOP_HOST_MODULE="$<TARGET_FILE:ZiduzDesktopHost>"
      INSTALL_FILES="${PROJECT_SOURCE_DIR}/desktop/install"
      HOST_INSTALL_FILES="${PROJECT_SOURCE_DIR}/host/install")
    list(APPEND depends Kavel ZiduzDesktopHost ziduz-regsvr)
  endif()
  if(depends)
    add_dependencies(${target} ${depends})
  endif()

  if(arg_MANUAL)
    return()
  endif()

  set(environment ${arg_ENVIRONMENT})
  if(arg_QT)
    list(PREPEND environment QT_QPA_PLATFORM=offscreen)
  endif()

  if(arg_GTEST)
    if(arg_LAUNCHER)
      message(FATAL_ERROR "ziduz_add_test(${arg_NAME}): LAUNCHER runs Qt Test programs only")
    endif()
    set(options)
    if(arg_WORKING_DIRECTORY)
      list(APPEND options WORKING_DIRECTORY ${arg_WORKING_DIRECTORY})
    endif()
    # Each case becomes a test of its own; lists inside a property keep their semicolons escaped.
    set(properties)
    foreach(property ENVIRONMENT LABELS)
      if(property STREQUAL "ENVIRONMENT")
        set(value "${environment}")
      else()
        set(value "${arg_${property}}")
      endif()
      if(value)
        string(REPLACE ";" "\\;" value "${value}")
        list(APPEND properties ${property} "${value}")
      endif()
    endforeach()
    foreach(property TIMEOUT SKIP_RETURN_CODE)
      if(DEFINED arg_${property})
        list(APPEND properties ${property} ${arg_${property}})
      endif()
    endforeach()
    if(properties)
      list(APPEND options PROPERTIES ${properties})
    endif()
    gtest_discover_tests(${target} TEST_PREFIX ${prefix}. DISCOVERY_TIMEOUT 120 ${options})
    return()
  endif()

  set(test ${prefix}.${arg_NAME})
  if(arg_WORKING_DIRECTORY)
    add_test(NAME ${test} WORKING_DIRECTORY ${arg_WORKING_DIRECTORY}
             COMMAND ${arg_LAUNCHER} $<TARGET_FILE:${target}>)
  else()
    add_test(NAME ${test} COMMAND ${arg_LAUNCHER} $<TARGET_FILE:${target}>)
  endif()
  set_tests_properties(${test} PROPERTIES ENVIRONMENT "${environment}")
  if(arg_LABELS)
    set_tests_properties(${test} PROPERTIES LABELS "${arg_LABELS}")
  endif()
  foreach(property TIMEOUT SKIP_RETURN_CODE)
    if(DEFINED arg_${property})
      set_tests_properties(${test} PROPERTIES ${property} ${arg_${property}})
    endif()
  endforeach()
endfunction()
