# The bash completion offers every subcommand the usage names, each command's options, and the
# format names after --format and --format=, the colour choices after --color and --color=.
cmake_policy(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/support/CliCheck.cmake)
set(completion ${CMAKE_CURRENT_LIST_DIR}/../../packaging/quorvel-cli.bash-completion)
find_program(BASH bash REQUIRED)

# complete(<result variable> <command line as typed, the word being completed last>)
function(complete result line)
  execute_process(
    COMMAND ${BASH} -c [=[
      source "$1"
      read -ra COMP_WORDS <<<"$2"
      [[ "$2" == *" " ]] && COMP_WORDS+=("")
      COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
      _quorvel_cli
      echo "${COMPREPLY[*]}"]=] bash ${completion} "${line}"
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT rc EQUAL 0 OR NOT err STREQUAL "")
    message(FATAL_ERROR "completing [${line}]: exit ${rc}\n${err}")
  endif()
  set(${result} "${out}" PARENT_SCOPE)
endfunction()

foreach(case
    "quorvel-cli s|split summarize show"
    "quorvel-cli split 10.0.0.0/8 --|--count --prefix --hosts --format --reserve"
    "quorvel-cli info 10.0.0.0/24 --reserve |aws azure gcp oci none"
    "quorvel-cli allocate p.qplan --l|--like"
    "quorvel-cli check p.qplan --|--strict"
    "quorvel-cli info 1.2.3.4 --format |text csv json"
    "quorvel-cli summarize --format c|csv"
    "quorvel-cli vlsm 10.0.0.0/8 --|--format --reserve"
    "quorvel-cli info 1.2.3.4 --|--format --color --reserve"
    "quorvel-cli info 1.2.3.4 --color |auto always never"
    "quorvel-cli info 1.2.3.4 --color=a|auto always"
    "quorvel-cli info 1.2.3.4 --color = n|never"
    "quorvel-cli mask --|--binary --prefix"
    "quorvel-cli number --|--binary"
    "quorvel-cli split 10.0.0.0/8 --count |"
    # After --format= as after --format, both as bash splits the word at "=" and as one word.
    "quorvel-cli info 1.2.3.4 --format =|text csv json"
    "quorvel-cli split 10.0.0.0/8 --format = j|json"
    "quorvel-cli info 1.2.3.4 --format=|text csv json"
    "quorvel-cli summarize --format=c|csv"
    "quorvel-cli split 10.0.0.0/8 --count=|"
    "quorvel-cli e|exclude"
    "quorvel-cli sh|show"
    "quorvel-cli exclude 0.0.0.0/0 --format |text csv json ranges wireguard"
    "quorvel-cli summarize --family |4 6"
    "quorvel-cli vlsm 10.0.0.0/8 a=5 --format |text csv json qplan"
    "quorvel-cli vlsm 10.0.0.0/8 --format=q|qplan"
    "quorvel-cli overlaps 10.0.0.0/8 --w|--with --with-file"
    # Each command its own options, summarize's beside those of plan, list and vlsm.
    "quorvel-cli summarize 10.0.0.0/8 --|--format --template --supernet --country --family --strict"
    "quorvel-cli summarize --s|--supernet --strict"
    "quorvel-cli plan 192 168 1 5 --|--format"
    "quorvel-cli list 192.168.1 5 --|--format")
  string(FIND "${case}" "|" bar)
  string(SUBSTRING "${case}" 0 ${bar} line)
  math(EXPR bar "${bar} + 1")
  string(SUBSTRING "${case}" ${bar} -1 expected)
  complete(got "${line}")
  if(NOT got STREQUAL expected)
    message(FATAL_ERROR "completing [${line}] gave [${got}], expected [${expected}]")
  endif()
endforeach()

# Every subcommand of the usage text is offered as the first word.
cli_run(usage)
string(REGEX MATCHALL "quorvel-cli [a-z-]+" named "${usage_ERR}")
complete(offered "quorvel-cli ")
string(REPLACE " " ";" offered "${offered}")
foreach(entry ${named})
  string(REPLACE "quorvel-cli " "" command "${entry}")
  if(NOT command IN_LIST offered)
    message(FATAL_ERROR "the completion does not offer [${command}]; it offers [${offered}]")
  endif()
endforeach()
