# allocate, free, ula, --reserve and check's warnings end to end.
if(NOT CLI)
  message(FATAL_ERROR "run with -DCLI=<path to quorvel-cli>")
endif()
find_program(PYTHON3 python3 REQUIRED)
execute_process(COMMAND ${PYTHON3} ${CMAKE_CURRENT_LIST_DIR}/support/aids_cases.py ${CLI}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "planning aid cases failed (exit ${rc}):\n${out}\n${err}")
endif()
message(STATUS "${out}")
