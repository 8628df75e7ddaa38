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

# if(IN_LIST) below; a function keeps the policies in force where it is defined.
cmake_policy(SET CMP0057 NEW)

# The commands whose own --help a malformed command line points to.
set(CLI_COMMANDS plan list reverse mask number info split vlsm summarize exclude intersect overlaps
    show check)

# cli_usage_error(<args> <problem>): a malformed command line. Exit 2, nothing on stdout, and on
# stderr exactly two lines: "quorvel-cli: " and the problem (any one line when <problem> is
# empty), then GNU tools' hint to the help of the command named first ("Try 'quorvel-cli plan
# --help'."), or to the whole help when no command was named. Never the whole usage.
function(cli_usage_error args problem)
  cli_run_list(got "${args}")
  set(hint "quorvel-cli --help")
  list(LENGTH args count)
  if(count GREATER 0)
    list(GET args 0 first)
    if(first IN_LIST CLI_COMMANDS)
      set(hint "quorvel-cli ${first} --help")
    elseif(first MATCHES "^[0-9a-fA-F.:/]*[.:][0-9a-fA-F.:/]*$")
      set(hint "quorvel-cli info --help") # an address stands for info
    endif()
  endif()
  if(problem STREQUAL "")
    string(REGEX MATCH "^quorvel-cli: [^\n]+\n" line "${got_ERR}")
    set(expected "${line}Try '${hint}'.\n")
  else()
    set(expected "quorvel-cli: ${problem}\nTry '${hint}'.\n")
  endif()
  if(NOT got_RC EQUAL 2 OR NOT got_OUT STREQUAL "" OR NOT got_ERR STREQUAL expected
     OR expected STREQUAL "Try '${hint}'.\n")
    message(FATAL_ERROR "[${args}]: exit ${got_RC}, expected 2 and stderr\n[${expected}]\n"
                        "stdout:\n${got_OUT}\nstderr:\n[${got_ERR}]")
  endif()
endfunction()
