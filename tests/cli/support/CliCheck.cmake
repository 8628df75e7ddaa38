# Helpers for the end-to-end runs of quorvel-cli; the including script is run with -DCLI=<path>.

if(NOT CLI)
  message(FATAL_ERROR "run with -DCLI=<path to quorvel-cli>")
endif()

# cli_run(<result prefix> <args>...): runs the tool with the arguments exactly as given, empty
# ones included, and sets <prefix>_OUT, <prefix>_ERR and <prefix>_RC in the caller. An unquoted
# list expansion would drop the empty arguments, so the command is written out quoted and run
# through EVAL; callers forward their own ARGN the same way, through cli_run_list.
function(cli_run prefix)
  cli_run_list(${prefix} "${ARGN}")
  set(${prefix}_OUT "${${prefix}_OUT}" PARENT_SCOPE)
  set(${prefix}_ERR "${${prefix}_ERR}" PARENT_SCOPE)
  set(${prefix}_RC "${${prefix}_RC}" PARENT_SCOPE)
endfunction()

function(cli_run_list prefix args)
  set(code "execute_process(COMMAND \"${CLI}\"")
  foreach(arg IN LISTS args)
    string(REPLACE "\\" "\\\\" arg "${arg}")
    string(REPLACE "\"" "\\\"" arg "${arg}")
    string(REPLACE "$" "\\$" arg "${arg}")
    string(APPEND code " \"${arg}\"")
  endforeach()
  string(APPEND code " OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)")
  cmake_language(EVAL CODE "${code}")
  set(${prefix}_OUT "${out}" PARENT_SCOPE)
  set(${prefix}_ERR "${err}" PARENT_SCOPE)
  set(${prefix}_RC "${rc}" PARENT_SCOPE)
endfunction()

# cli_expect(<exit code> <stdout> <stderr> <args>...): runs the tool and fails on any difference.
function(cli_expect rc out err)
  cli_run_list(got "${ARGN}")
  string(REPLACE ";" " " shown "${ARGN}")
  if(NOT got_RC STREQUAL rc)
    message(FATAL_ERROR "quorvel-cli ${shown}: exit ${got_RC}, expected ${rc}\n"
                        "stdout:\n${got_OUT}\nstderr:\n${got_ERR}")
  endif()
  if(NOT got_OUT STREQUAL out)
    message(FATAL_ERROR "quorvel-cli ${shown}: stdout\n[${got_OUT}]\nexpected\n[${out}]")
  endif()
  if(NOT got_ERR STREQUAL err)
    message(FATAL_ERROR "quorvel-cli ${shown}: stderr\n[${got_ERR}]\nexpected\n[${err}]")
  endif()
endfunction()
