# vlsm --format qplan: the result as a plan file that show and check read back.
if(NOT CLI)
  message(FATAL_ERROR "run with -DCLI=<path to quorvel-cli>")
endif()
find_program(PYTHON3 python3 REQUIRED)
execute_process(COMMAND ${PYTHON3} ${CMAKE_CURRENT_LIST_DIR}/support/vlsm_plan_cases.py ${CLI}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "vlsm plan cases failed (exit ${rc}):\n${out}\n${err}")
endif()
message(STATUS "${out}")
