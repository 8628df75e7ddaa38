# diff and merge on address plan files end to end, and both as git's driver and text filter in a
# real repository.
if(NOT CLI)
  message(FATAL_ERROR "run with -DCLI=<path to quorvel-cli>")
endif()
find_program(PYTHON3 python3 REQUIRED)
find_program(GIT git REQUIRED)
execute_process(COMMAND ${PYTHON3} ${CMAKE_CURRENT_LIST_DIR}/support/plan_git_cases.py ${CLI} ${GIT}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "plan diff and merge cases failed (exit ${rc}):\n${out}\n${err}")
endif()
message(STATUS "${out}")
