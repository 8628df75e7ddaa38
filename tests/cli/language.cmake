cmake_policy(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/support/CliCheck.cmake)

# The tool speaks the language of the locale, as gettext reads LANGUAGE, LC_ALL, LC_MESSAGES and
# LANG: Chinese in zh_CN.UTF-8, English in C and every other locale. The classful reports and
# the windows' own texts are the same in both.
set(work ${CMAKE_CURRENT_BINARY_DIR}/cli_language)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work}/locales)
execute_process(COMMAND localedef -i zh_CN -f UTF-8 ${work}/locales/zh_CN.UTF-8
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cannot build the zh_CN.UTF-8 locale (localedef from libc-bin and the "
                      "locale sources from the locales package are needed): ${err}")
endif()

# run_env(<prefix> <environment> <program> <args>...): the environment is a list of NAME=VALUE.
function(run_env prefix environment program)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=LANGUAGE --unset=LC_ALL
                          --unset=LC_MESSAGES --unset=LANG LOCPATH=${work}/locales ${environment}
                          ${program} ${ARGN}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  set(${prefix}_OUT "${out}" PARENT_SCOPE)
  set(${prefix}_ERR "${err}" PARENT_SCOPE)
  set(${prefix}_RC "${rc}" PARENT_SCOPE)
endfunction()

# Environments are written with "," between their variables. One command line, its English and
# its Chinese: "args|English text|Chinese text", each text
# found in stdout and stderr together.
foreach(case
    "info;192.168.1.77/26|Netmask                255.255.255.192|子网掩码          255.255.255.192"
    "info;192.168.1.77/26|Use                    private address (RFC 1918)|用途              私有地址（RFC 1918）"
    "info;10.1.1.1/8|\nClass                  A\n|\n类别              A\n"
    "info;10.1.1.1/8|Wildcard mask          0.255.255.255|反掩码            0.255.255.255"
    "split;10.0.0.0/30;--prefix;31|No.  Subnet|序号  子网"
    "vlsm;10.0.0.0/24;a=126;b=126|Space left: none|剩余空间：无"
    "summarize;10.0.0.0/24;10.0.1.0/24;--supernet|Supernet|超网"
    "vlsm;10.0.0.0/24;a=10;20|\nsubnet2  20 |\n子网2  20 "
    "vlsm;10.0.0.0/24;#a=5|\"#a=5\": a comment (#) is allowed only in lines read from standard input|\"#a=5\": 注释（#）只能写在从标准输入读取的行中"
    "info;--bogus|quorvel-cli: unknown option: \"--bogus\"\nTry 'quorvel-cli info --help'.\n|quorvel-cli: 未知选项：\"--bogus\"\n请运行“quorvel-cli info --help”查看用法。\n"
    "summarize;listA.txt|\"listA.txt\": no such file, and not an address|\"listA.txt\": 没有这个文件，也不是地址"
    "overlaps;10.0.0.0/8;10.1.0.0/16|10.0.0.0/8 (argument 1) overlaps 10.1.0.0/16 (argument 2)|10.0.0.0/8（第 1 个参数）与 10.1.0.0/16（第 2 个参数）重叠"
    "summarize;--template;{cidr};10.0.0.0/8;::/0|the IPv6 networks are left out: --template6 gives their line|未输出 IPv6 网络：它们的行由 --template6 给出"
    "number;12x|is not a whole decimal number, only the digits 0 to 9|不是十进制整数，只能含数字 0 到 9"
    "vlsm;192.168.1.0/25;a=100;b=100|requirement b (100 hosts) finds no room|需求“b”（100 台主机）放不下"
    "--help|Prints only the subnet list|只输出子网列表，每行一个网络地址。"
    "--help|listing every subnet|列出全部子网"
    "--help|json is one array|json 为一个数组"
    "split;--help|Options:\n  --count N|选项：\n  --count N"
    "info;192.168.1.0/24 extra|unexpected text \"extra\" after \"192.168.1.0/24\"|“192.168.1.0/24”之后还有多余的文字“extra”"
    "info;this is garbage|\"this is garbage\" is not an IP address|“this is garbage”不是 IP 地址")
  string(REPLACE "|" ";" parts "${case}")
  list(POP_BACK parts zh)
  list(POP_BACK parts en)
  foreach(language en zh)
    if(language STREQUAL "en")
      set(environments "LC_ALL=C" "LANG=en_US.UTF-8" "LC_ALL=C,LANGUAGE=zh_CN"
                       "LANG=zh_CN.UTF-8,LC_MESSAGES=C" "LC_ALL=xx_XX.UTF-8")
    else()
      set(environments "LC_ALL=zh_CN.UTF-8" "LANG=zh_CN.UTF-8" "LANG=C.UTF-8,LANGUAGE=zh_CN"
                       "LANG=zh_CN.UTF-8,LANGUAGE=fr:zh_CN")
    endif()
    foreach(environment IN LISTS environments)
      string(REPLACE "," ";" environment "${environment}")
      run_env(got "${environment}" ${CLI} ${parts})
      string(FIND "${got_OUT}${got_ERR}" "${${language}}" at)
      if(at EQUAL -1)
        message(FATAL_ERROR "[${parts}] with ${environment}: no [${${language}}] in\n"
                            "${got_OUT}${got_ERR}")
      endif()
    endforeach()
  endforeach()
endforeach()

# The classful commands print the results report and the windows' texts exactly as before, in
# any language; their refusals by the window too.
foreach(args "plan;192;168;1;5" "reverse;192.168.1.77/26" "mask;0;0;0;0" "number;10"
             "list;172;16;0;4" "plan;224;1;1;5" "number;0000000001")
  run_env(english "LC_ALL=C" ${CLI} ${args})
  run_env(chinese "LC_ALL=zh_CN.UTF-8" ${CLI} ${args})
  if(NOT english_OUT STREQUAL chinese_OUT OR NOT english_ERR STREQUAL chinese_ERR
     OR NOT english_RC EQUAL chinese_RC)
    message(FATAL_ERROR "[${args}] differs by language:\n${english_OUT}${english_ERR}\n"
                        "${chinese_OUT}${chinese_ERR}")
  endif()
endforeach()

# Installed, the tool finds its catalogue in ../share/locale beside its bin directory.
get_filename_component(build ${CLI} DIRECTORY)
file(GLOB catalogue ${build}/../locale/zh_CN/LC_MESSAGES/quorvel-cli.mo)
if(NOT catalogue)
  message(FATAL_ERROR "no zh_CN catalogue in the build tree next to ${CLI}")
endif()
file(MAKE_DIRECTORY ${work}/prefix/bin ${work}/prefix/share/locale/zh_CN/LC_MESSAGES)
file(COPY ${CLI} DESTINATION ${work}/prefix/bin)
file(COPY ${catalogue} DESTINATION ${work}/prefix/share/locale/zh_CN/LC_MESSAGES)
run_env(installed "LC_ALL=zh_CN.UTF-8" ${work}/prefix/bin/quorvel-cli info 10.1.1.1/8)
if(NOT installed_OUT MATCHES "\n反掩码 +0\\.255\\.255\\.255\n")
  message(FATAL_ERROR "installed copy without its Chinese:\n${installed_OUT}${installed_ERR}")
endif()

file(REMOVE_RECURSE ${work})
