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
    "quorvel-cli export a.qplan --to k|kea4 kea6"
    "quorvel-cli import --from |auto csv netbox phpipam"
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
    "quorvel-cli e|exclude export"
    "quorvel-cli sh|show"
    "quorvel-cli diff a.qplan b.qplan --format |text json"
    "quorvel-cli merge base.qplan ours.qplan theirs.qplan -|-o"
    "quorvel-cli exclude 0.0.0.0/0 --format |text csv json ranges wireguard"
    "quorvel-cli summarize --family |4 6"
    "quorvel-cli vlsm 10.0.0.0/8 a=5 --format |text csv json qplan"
    "quorvel-cli vlsm 10.0.0.0/8 --format=q|qplan"
    "quorvel-cli overlaps 10.0.0.0/8 --w|--with --with-file"
    # Each command its own options, summarize's beside those of plan, list and vlsm.
    "quorvel-cli summarize 10.0.0.0/8 --|--format --template --template6 --supernet --country --family --strict"
    "quorvel-cli exclude 0.0.0.0/0 --t|--template --template6"
    "quorvel-cli summarize --template6 |"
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

# Plan files after show and check, with the folders that may hold them; any file for the lists.
set(files ${CMAKE_CURRENT_BINARY_DIR}/completion-files)
file(REMOVE_RECURSE ${files})
file(MAKE_DIRECTORY ${files}/sites.d)
file(TOUCH ${files}/campus.qplan ${files}/campus.csv ${files}/list.txt)
foreach(case "show ${files}/|${files}/sites.d ${files}/campus.qplan"
             "check ${files}/c|${files}/campus.qplan"
             "check --format json ${files}/c|${files}/campus.qplan"
             "summarize ${files}/l|${files}/list.txt"
             "overlaps ${files}/c|${files}/campus.csv ${files}/campus.qplan")
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 line)
  list(GET case 1 expected)
  complete(got "quorvel-cli ${line}")
  string(REPLACE " " ";" got "${got}")
  list(SORT got)
  string(REPLACE " " ";" expected "${expected}")
  list(SORT expected)
  if(NOT got STREQUAL expected)
    message(FATAL_ERROR "completing [${line}] gave [${got}], expected [${expected}]")
  endif()
endforeach()
file(REMOVE_RECURSE ${files})

# Every subcommand the help names in its synopses is offered as the first word.
cli_run(usage --help)
string(REGEX MATCHALL "\n  [a-z]+ [^\n]*\n      " synopses "${usage_OUT}")
string(REGEX MATCHALL "\n  [a-z]+" named "${synopses}")
list(TRANSFORM named REPLACE "\n  " "quorvel-cli ")
list(LENGTH named count)
if(count LESS 14)
  message(FATAL_ERROR "found only [${named}] in --help:\n${usage_OUT}")
endif()
complete(offered "quorvel-cli ")
string(REPLACE " " ";" offered "${offered}")
foreach(entry ${named})
  string(REPLACE "quorvel-cli " "" command "${entry}")
  if(NOT command IN_LIST offered)
    message(FATAL_ERROR "the completion does not offer [${command}]; it offers [${offered}]")
  endif()
endforeach()
