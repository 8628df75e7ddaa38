cmake_policy(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/support/CliCheck.cmake)

# info colours its text only when asked to or when standard output is a terminal, never for
# NO_COLOR (unless --color=always), and never in csv or json. The bits keep their "|" in both.
string(ASCII 27 esc)
set(bold "${esc}[1mNetwork${esc}[0m")
set(bits "${esc}[38;5;32m11000000.10101000.00000001.01${esc}[0m|${esc}[38;5;172m001101${esc}[0m")

# <environment>|<arguments, "," between them>|coloured or plain
foreach(case
    "|--color=always|coloured" "NO_COLOR=1|--color,always|coloured" "|--color=never|plain"
    "|-|plain" "NO_COLOR=1|-|plain" "|--color=auto|plain")
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 environment)
  list(GET parts 1 options)
  list(GET parts 2 want)
  if(options STREQUAL "-")
    set(options "")
  endif()
  set(options_shown "${options}")
  string(REPLACE "," ";" options "${options}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=NO_COLOR ${environment}
                          ${CLI} info 192.168.1.77/26 ${options}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  string(FIND "${out}" "${esc}" at)
  if(NOT rc EQUAL 0 OR NOT err STREQUAL "")
    message(FATAL_ERROR "[${environment}] info ${options_shown}: exit ${rc}\n${err}")
  endif()
  if(want STREQUAL "coloured")
    string(FIND "${out}" "${bits}" bits_at)
    string(FIND "${out}" "${bold}" bold_at)
    if(bits_at EQUAL -1 OR bold_at EQUAL -1)
      message(FATAL_ERROR "[${environment}] info ${options_shown}: no colours in\n${out}")
    endif()
  elseif(NOT at EQUAL -1 OR NOT out MATCHES "\nNetwork +192\\.168\\.1\\.64/26\n"
         OR NOT out MATCHES "11000000\\.10101000\\.00000001\\.01\\|001101\n")
    message(FATAL_ERROR "[${environment}] info ${options_shown}: not plain text\n${out}")
  endif()
endforeach()

# Machine formats stay clean whatever is asked.
foreach(format csv json)
  cli_run(machine info 10.0.0.1/8 --format ${format} --color=always)
  string(FIND "${machine_OUT}" "${esc}" at)
  if(NOT machine_RC EQUAL 0 OR NOT at EQUAL -1)
    message(FATAL_ERROR "info --format ${format} --color=always:\n${machine_OUT}")
  endif()
endforeach()

cli_run(bad info 10.0.0.1/8 --color=sometimes)
if(NOT bad_RC EQUAL 2 OR NOT bad_OUT STREQUAL "")
  message(FATAL_ERROR "--color=sometimes: exit ${bad_RC}\n${bad_ERR}")
endif()

# On a terminal (a pseudo-terminal here) auto colours, unless NO_COLOR holds a value.
find_program(PYTHON3 python3 REQUIRED)
set(on_terminal [=[
import os, pty, subprocess, sys
cli, no_colour = sys.argv[1], sys.argv[2]
env = {k: v for k, v in os.environ.items() if k != "NO_COLOR"}
if no_colour != "unset":
    env["NO_COLOR"] = "" if no_colour == "empty" else no_colour
main, side = pty.openpty()
done = subprocess.run([cli, "info", "192.168.1.77/26"], stdout=side, env=env, timeout=60)
os.close(side)
out = b""
while True:
    try:
        chunk = os.read(main, 65536)
    except OSError:
        break
    if not chunk:
        break
    out += chunk
sys.stdout.write("coloured" if b"\x1b[38;5;172m" in out else "plain")
sys.exit(done.returncode)
]=])
foreach(case "unset|coloured" "empty|coloured" "1|plain")
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 no_colour)
  list(GET parts 1 want)
  execute_process(COMMAND ${PYTHON3} -c "${on_terminal}" ${CLI} ${no_colour}
                  OUTPUT_VARIABLE got ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR NOT got STREQUAL want)
    message(FATAL_ERROR "info on a terminal, NO_COLOR ${no_colour}: ${got}, expected ${want}"
                        " (exit ${rc})\n${err}")
  endif()
endforeach()
