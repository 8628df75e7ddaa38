include(${CMAKE_CURRENT_LIST_DIR}/support/CliCheck.cmake)

# Everything the tool writes is in the terminal's character set: GBK in a GBK locale, UTF-8
# otherwise (the C locale included, as for the results file). The GBK bytes expected are glibc's
# iconv of the UTF-8 output in the same language (Chinese, zh_CN.UTF-8), so the two encoders are
# checked against each other; the C locale and a missing one speak English, as en_US.UTF-8 does.

set(work ${CMAKE_CURRENT_BINARY_DIR}/cli_charset)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work}/locales)
foreach(locale zh_CN.GBK zh_CN.UTF-8 en_US.UTF-8)
  string(REGEX MATCH "^[^.]+" source ${locale})
  string(REGEX REPLACE "^[^.]+\\." "" charset ${locale})
  execute_process(COMMAND localedef -i ${source} -f ${charset} ${work}/locales/${locale}
                  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cannot build the ${locale} locale (localedef from libc-bin and the "
                        "locale sources from the locales package are needed): ${err}")
  endif()
endforeach()

# run_in(<prefix> <locale> <args>...): the tool in that locale; <prefix>_OUT and <prefix>_ERR
# are the bytes in hex, <prefix>_RC the exit status.
function(run_in prefix locale)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LOCPATH=${work}/locales LC_ALL=${locale}
                          ${CLI} ${ARGN}
                  OUTPUT_FILE ${work}/out ERROR_FILE ${work}/err RESULT_VARIABLE rc)
  file(READ ${work}/out out HEX)
  file(READ ${work}/err err HEX)
  set(${prefix}_OUT "${out}" PARENT_SCOPE)
  set(${prefix}_ERR "${err}" PARENT_SCOPE)
  set(${prefix}_RC "${rc}" PARENT_SCOPE)
endfunction()

# The UTF-8 bytes as hex, turned into GBK by the iconv program.
function(gbk_of hex result)
  if(hex STREQUAL "")
    set(${result} "" PARENT_SCOPE)
    return()
  endif()
  string(REGEX REPLACE "(..)" "\\\\x\\1" escaped "${hex}")
  execute_process(COMMAND printf "${escaped}" OUTPUT_FILE ${work}/utf8)
  execute_process(COMMAND iconv -f UTF-8 -t GBK ${work}/utf8 OUTPUT_FILE ${work}/gbk
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "iconv cannot write this output in GBK")
  endif()
  file(READ ${work}/gbk gbk HEX)
  set(${result} "${gbk}" PARENT_SCOPE)
endfunction()

# "一" as a GBK terminal types it, and as UTF-8.
string(ASCII 210 187 yiGbk)
foreach(case "plan;192;168;1;5" "--help" "plan;224;1;1;5" "mask;--prefix;33" "frobnicate"
             "number;@yi@" "info;192.168.1.77/26" "info;2001:db8::1/64" "split;10.0.0.0/24;--count;4"
             "vlsm;10.0.0.0/24;@yi@=5;lab=20" "vlsm;10.0.0.0/24;a=126;@yi@=127"
             "summarize;10.0.0.0/24;10.0.1.0/24" "summarize;10.0.0.0/24;2001:db8::/32")
  string(REPLACE "@yi@" "一" utf8Args "${case}")
  string(REPLACE "@yi@" "${yiGbk}" gbkArgs "${case}")
  run_in(utf8 zh_CN.UTF-8 ${utf8Args})
  run_in(gbk zh_CN.GBK ${gbkArgs})
  run_in(english en_US.UTF-8 ${utf8Args})
  run_in(c C ${utf8Args})
  run_in(missing xx_XX.GBK ${utf8Args})
  gbk_of("${utf8_OUT}" expectedOut)
  gbk_of("${utf8_ERR}" expectedErr)
  if(NOT gbk_RC EQUAL utf8_RC OR NOT gbk_OUT STREQUAL expectedOut OR NOT gbk_ERR STREQUAL expectedErr)
    message(FATAL_ERROR "[${case}] in zh_CN.GBK: exit ${gbk_RC} (${utf8_RC} in UTF-8)\n"
                        "stdout ${gbk_OUT}\nexpected ${expectedOut}\n"
                        "stderr ${gbk_ERR}\nexpected ${expectedErr}")
  endif()
  # The C locale and a locale the system lacks keep UTF-8.
  foreach(other c missing)
    if(NOT ${other}_OUT STREQUAL english_OUT OR NOT ${other}_ERR STREQUAL english_ERR)
      message(FATAL_ERROR "[${case}] in the ${other} locale differs from en_US.UTF-8")
    endif()
  endforeach()
endforeach()

# The Chinese really was converted: the plan's class label "类IP地址" is C0E0 4950 B5D8 D6B7 in GBK.
run_in(gbk zh_CN.GBK plan 192 168 1 5)
string(FIND "${gbk_OUT}" "c0e04950b5d8d6b7" classLabel)
if(classLabel EQUAL -1)
  message(FATAL_ERROR "no GBK 类IP地址 in the GBK plan:\n${gbk_OUT}")
endif()

# Standard input is read in the locale's character set too: requirements with Chinese names
# written in GBK give a GBK locale the plan a UTF-8 locale gets from the same lines in UTF-8. The
# text table comes out in GBK, csv and json in UTF-8 as in any locale; a line that is not GBK is
# refused with its number.
function(run_with_input prefix locale input)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LOCPATH=${work}/locales LC_ALL=${locale}
                          ${CLI} ${ARGN}
                  INPUT_FILE ${input} OUTPUT_FILE ${work}/out ERROR_FILE ${work}/err
                  RESULT_VARIABLE rc)
  file(READ ${work}/out out HEX)
  file(READ ${work}/err err HEX)
  set(${prefix}_OUT "${out}" PARENT_SCOPE)
  set(${prefix}_ERR "${err}" PARENT_SCOPE)
  set(${prefix}_RC "${rc}" PARENT_SCOPE)
endfunction()

file(WRITE ${work}/requirements.utf8 "# 办公楼\n销售部 50\n实验室\t20\n一=5\n")
execute_process(COMMAND iconv -f UTF-8 -t GBK ${work}/requirements.utf8
                OUTPUT_FILE ${work}/requirements.gbk RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "iconv cannot write the requirements in GBK")
endif()
foreach(format text csv json)
  run_with_input(utf8 zh_CN.UTF-8 ${work}/requirements.utf8 vlsm 10.0.0.0/24 --format ${format})
  run_with_input(gbk zh_CN.GBK ${work}/requirements.gbk vlsm 10.0.0.0/24 --format ${format})
  if(NOT utf8_RC EQUAL 0 OR NOT gbk_RC EQUAL 0)
    message(FATAL_ERROR "vlsm --format ${format} from standard input: exit ${utf8_RC} in "
                        "UTF-8, ${gbk_RC} in GBK; stderr ${gbk_ERR}")
  endif()
  if(format STREQUAL "text")
    gbk_of("${utf8_OUT}" expectedOut)
  else()
    set(expectedOut "${utf8_OUT}")
  endif()
  if(NOT gbk_OUT STREQUAL expectedOut)
    message(FATAL_ERROR "vlsm --format ${format} of GBK lines in zh_CN.GBK:\n${gbk_OUT}\n"
                        "expected\n${expectedOut}")
  endif()
endforeach()
# 销售部 in UTF-8 in the csv: e99480 e594ae e983a8.
string(FIND "${utf8_OUT}" "e99480e594aee983a8" salesName)
if(salesName EQUAL -1)
  message(FATAL_ERROR "no UTF-8 销售部 in the plan read from GBK lines:\n${utf8_OUT}")
endif()

# A line whose bytes are not GBK (a lead byte cut off by the line end) stops the reading there.
file(WRITE ${work}/broken "a 5\n")
file(APPEND ${work}/broken "b${yiGbk}c 5\n")
string(ASCII 129 lead)
file(APPEND ${work}/broken "c${lead}\n")
run_with_input(gbk zh_CN.GBK ${work}/broken vlsm 10.0.0.0/24)
if(NOT gbk_RC EQUAL 1 OR NOT gbk_OUT STREQUAL "")
  message(FATAL_ERROR "a line that is not GBK: exit ${gbk_RC}, stdout ${gbk_OUT}")
endif()
# "第 3 行" and "GBK" in the GBK message.
gbk_of("e7acac2033" line3)
if(NOT gbk_ERR MATCHES "${line3}" OR NOT gbk_ERR MATCHES "47424b")
  message(FATAL_ERROR "a line that is not GBK: stderr ${gbk_ERR}")
endif()

file(REMOVE_RECURSE ${work})
